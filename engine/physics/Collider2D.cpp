/*
 * Keeps the shared list of enabled 2D colliders, which All returns by reference, so enabling or
 * disabling one while looping over it invalidates the iteration.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Collider2D*>& Enabled() {
    static std::vector<Collider2D*> list;
    return list;
}
} // namespace

Collider2D::~Collider2D() {
    std::erase(Enabled(), this);
}

const std::vector<Collider2D*>& Collider2D::All() {
    return Enabled();
}

void Collider2D::OnEnable() {
    auto& list = Enabled();
    // Enabling twice must not list a collider twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Collider2D::OnDisable() {
    std::erase(Enabled(), this);
}

} // namespace engine
