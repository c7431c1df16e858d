#pragma once
// A horizontal bar set to an amount out of a maximum. It shows amount / maximum clamped to 0..1 (0 for
// a maximum that is not positive), either at once or, with `animate` on, eased toward the new value.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace Vantorra::UI {

class ProgressBarView : public engine::Behaviour {
public:
    /// The filled image whose fill amount shows the value (set by the layout).
    engine::Ref<engine::Image> fillImage;
    /// Animate the next changes instead of showing them at once.
    bool animate = false;
    /// Seconds an animated change takes.
    float animationTime = 0.5f;

    /// Sets the bar to `amount` out of `maximum`.
    void SetValue(float amount, float maximum);
    /// The value the bar shows or is heading for, 0..1.
    float Value() const { return targetValue; }
    /// The value drawn right now, 0..1.
    float DisplayedValue() const;

    /// The shown fraction for `amount` out of `maximum`: clamped to 0..1, 0 when `maximum` <= 0.
    static float Fraction(float amount, float maximum);

private:
    float targetValue = 0.0f;
};

} // namespace Vantorra::UI
