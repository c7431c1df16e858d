/*
 * Turns the stretch between two points into a ray and a length for PaintAlong.
 */
#include "engine/paint/HitBetween.h"

#include "engine/core/Transform.h"

namespace engine {

int HitBetween::HitNow() {
    Transform* a = pointA ? pointA.Get() : transform();
    const Vector3 start = a->position();
    const Vector3 end = pointB ? pointB->position() : start + a->forward() * length;
    const Vector3 along = end - start;
    const float distance = along.magnitude();
    // Coinciding points give no ray direction; the negated test catches a NaN length too.
    if (!(distance > 0.0f)) {
        BreakStroke();
        return 0;
    }
    return PaintAlong(Ray(start, along), distance);
}

} // namespace engine
