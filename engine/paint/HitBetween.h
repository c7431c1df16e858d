#pragma once
// Paints each frame where the segment from pointA to pointB first meets a paint mesh (a brush tip
// pressed against the shoe).

#include "engine/paint/PaintHit.h"

namespace engine {

class Transform;

class HitBetween : public PaintHit {
public:
    HitBetween() = default;

    /// Start of the segment; this object's transform when unset.
    Ref<Transform> pointA;
    /// End of the segment; when unset, `length` units along pointA's forward axis.
    Ref<Transform> pointB;
    float length = 1.0f;

    /// Casts and paints once; Update calls it every frame. Returns the number of texels changed.
    int HitNow();

    void Update() override { HitNow(); }
};

} // namespace engine
