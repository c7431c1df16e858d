#pragma once
// Base of the hit components: each frame they find where paint should land (a ray against the paint
// meshes) and hand that point and normal to the emitters on their object and its children. Every
// Paintable stops the ray, but only the enabled ones within an emitter's reach take paint.

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/paint/Paintable.h"

#include <vector>

namespace engine {

class PaintEmitter;

class PaintHit : public Behaviour {
public:
    /// Emitters to drive; empty means the active ones on this object and its children.
    std::vector<Ref<PaintEmitter>> emitters;
    /// Longest ray, world units.
    float maxDistance = 100.0f;
    /// With a positive spacing, consecutive frames' hits closer than `connectDistance` are joined by
    /// extra stamps every `spacing` world units, so a fast stroke leaves no gaps.
    float spacing = 0.0f;
    float connectDistance = 0.5f;

    /// The latest frame's hit (paintable null when the ray hit nothing).
    const Paintable::Hit& lastHit() const { return hit; }

    /// Paints at a point with the emitters; returns the number of texels changed.
    int PaintAt(const Vector3& point, const Vector3& normal);
    /// Casts `ray` against the paint meshes and paints at the first contact (joining the stroke
    /// when spacing is set); returns the number of texels changed.
    int PaintAlong(const Ray& ray, float distance);
    /// Forgets the previous hit, so the next one starts a new stroke.
    void BreakStroke() { hadHit = false; }

    void OnDisable() override { BreakStroke(); }

protected:
    PaintHit() = default;

private:
    Paintable::Hit hit;
    bool hadHit = false;
    Vector3 previousPoint;
    Vector3 previousNormal;
};

} // namespace engine
