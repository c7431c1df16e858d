#pragma once
// The easing formulas (the classic Penner set) behind engine::Ease.

#include "engine/tween/Ease.h"

namespace engine {

class EaseFunction {
public:
    /// Overshoot of the Back eases (about 10% past the end).
    static constexpr float kBackOvershoot = 1.70158f;

    /// Eased progress for linear progress `t` (expected in [0, 1]; not clamped, so callers get the
    /// formula's value outside too). `Unset` evaluates as OutQuad, the runner's default.
    static float Evaluate(Ease ease, float t);
};

} // namespace engine
