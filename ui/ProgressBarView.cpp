/*
 * Turns an amount and a maximum into an image's fill. The goal is kept in targetValue while a
 * tween moves the drawn fill, so Value and DisplayedValue can differ until it ends.
 */
#include "ui/ProgressBarView.h"

#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::UI {

float ProgressBarView::Fraction(float amount, float maximum) {
    // The negated test also catches a NaN maximum, which `maximum <= 0` would let through. 30 of
    // 40 gives 0.75; 50 of 40 is clamped to 1.
    if (!(maximum > 0.0f) || std::isnan(amount)) return 0.0f;
    return std::clamp(amount / maximum, 0.0f, 1.0f);
}

void ProgressBarView::SetValue(float amount, float maximum) {
    targetValue = Fraction(amount, maximum);
    engine::Image* image = fillImage.Get();
    if (image == nullptr) return;
    // A tween still running would keep writing its old goal over the new value.
    engine::DOTween::Kill(image);
    if (!animate || animationTime <= 0.0f) {
        image->SetFillAmount(targetValue);
        return;
    }
    engine::Ref<engine::Image> target = image;
    engine::DOTween::To([target] { return target ? target->fillAmount() : 0.0f; },
                        [target](const float& value) {
                            if (engine::Image* fill = target.Get()) fill->SetFillAmount(value);
                        },
                        targetValue, animationTime)
        ->SetTarget(image);
}

float ProgressBarView::DisplayedValue() const {
    engine::Image* image = fillImage.Get();
    return image ? image->fillAmount() : targetValue;
}

} // namespace Vantorra::UI
