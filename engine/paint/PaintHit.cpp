/*
 * Casts a ray at the paint meshes and hands the contact to the emitters, first filling the gap
 * from the previous contact with interpolated stamps. The previous point and normal count only
 * while hadHit is set; a miss clears it, so no join crosses empty space.
 */
#include "engine/paint/PaintHit.h"

#include "engine/paint/PaintEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bounds the work of one join; longer gaps get stamps spread wider than spacing.
constexpr int kMaxJoinStamps = 32;
}

int PaintHit::PaintAt(const Vector3& point, const Vector3& normal) {
    int changed = 0;
    if (!emitters.empty()) {
        for (const auto& emitter : emitters)
            if (emitter && emitter->isActiveAndEnabled()) changed += emitter->Paint(point, normal);
        return changed;
    }
    for (PaintEmitter* emitter : GetComponentsInChildren<PaintEmitter>())
        if (emitter->isActiveAndEnabled()) changed += emitter->Paint(point, normal);
    return changed;
}

int PaintHit::PaintAlong(const Ray& ray, float distance) {
    if (!Paintable::RaycastAll(ray, distance, hit)) {
        hadHit = false;
        return 0;
    }
    int changed = 0;
    const float gap = Vector3::Distance(previousPoint, hit.point);
    if (hadHit && spacing > 0.0f && gap > spacing && gap <= connectDistance) {
        // A gap of 0.35 at spacing 0.1 gives 3 stamps, at t = 0.25, 0.5 and 0.75.
        const int steps = std::min(kMaxJoinStamps, static_cast<int>(std::floor(gap / spacing)));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps + 1);
            changed += PaintAt(Vector3::Lerp(previousPoint, hit.point, t),
                               Vector3::Lerp(previousNormal, hit.normal, t).normalized());
        }
    }
    changed += PaintAt(hit.point, hit.normal);
    hadHit = true;
    previousPoint = hit.point;
    previousNormal = hit.normal;
    return changed;
}

} // namespace engine
