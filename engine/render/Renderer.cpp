/*
 * Keeps material slots beside a parallel list of ownership flags, and computes world bounds. The
 * shared setters clear the flags, so the next material() or materials() call copies what was
 * assigned. Both lists must keep the same length, which is why each setter updates them together.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return slots.empty() ? nullptr : slots.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (slots.empty()) {
        slots.push_back(std::move(value));
        owned.push_back(false);
    } else {
        slots[0] = std::move(value);
        owned[0] = false;
    }
}

// The slot must exist. The copy replaces the shared pointer in the slot, so sharedMaterial()
// returns the instance from then on, and later calls make no further copy.
std::shared_ptr<Material> Renderer::InstanceOf(std::size_t slot) {
    if (!slots[slot]) return nullptr;
    if (!owned[slot]) {
        auto copy = std::make_shared<Material>(*slots[slot]);
        copy->name = slots[slot]->name + " (Instance)";
        slots[slot] = std::move(copy);
        owned[slot] = true;
    }
    return slots[slot];
}

std::shared_ptr<Material> Renderer::material() {
    if (slots.empty()) return nullptr;
    return InstanceOf(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    // Read before the move below, which leaves value null.
    const bool has = value != nullptr;
    if (slots.empty()) {
        slots.push_back(std::move(value));
        owned.push_back(has);
    } else {
        slots[0] = std::move(value);
        owned[0] = has;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> values) {
    slots = std::move(values);
    owned.assign(slots.size(), false);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        out.push_back(InstanceOf(i));
    return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> values) {
    slots = std::move(values);
    // Null entries are flagged as owned too; InstanceOf tests for null first, so the flag has no
    // effect there.
    owned.assign(slots.size(), true);
}

// Transforms all eight corners of the local box, because under rotation the two extreme corners
// alone would not enclose it. The box starts at corner 0 with zero size, and the bits of corner
// pick the others: 5 (binary 101) takes hi.x, lo.y, hi.z.
Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds world(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(m.MultiplyPoint3x4(p));
    }
    return world;
}

} // namespace engine
