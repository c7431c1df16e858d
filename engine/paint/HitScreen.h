#pragma once
// Paints each frame under the pointer while it is held: a ray from the camera through the pointer
// position (raised by touchOffset pixels, so a finger does not hide the paint).

#include "engine/paint/PaintHit.h"

namespace engine {

class Camera;

class HitScreen : public PaintHit {
public:
    HitScreen() = default;

    /// The camera rays come from; the main camera when unset.
    Ref<Camera> camera;
    /// Pixels added to the pointer's y before casting.
    float touchOffset = 0.0f;

    /// Casts through a screen point (pixels from the bottom left) and paints; returns the number of
    /// texels changed (0 without a camera).
    int HitAt(float x, float y);

    /// While the primary pointer is held, HitAt the pointer; otherwise the stroke ends.
    void Update() override;
};

} // namespace engine
