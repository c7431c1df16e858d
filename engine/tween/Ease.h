#pragma once
// Easing curves of the tween runner: each maps a tween's linear progress t in [0, 1] to the eased
// progress (0 at t = 0 and 1 at t = 1; the Back and Elastic families overshoot in between).

namespace engine {

/// The shape of a tween's progress. `Unset` means "the runner's default" (DOTween::defaultEaseType).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

} // namespace engine
