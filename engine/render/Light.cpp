/*
 * Keeps one shared list of enabled lights: enabling appends a light unless already present, and
 * both disabling and destruction remove it, leaving the others in order.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

Light::~Light() {
    std::erase(Enabled(), this);
}

const std::vector<Light*>& Light::allLights() {
    return Enabled();
}

void Light::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}

} // namespace engine
