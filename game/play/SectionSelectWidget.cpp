/*
 * Shows the hold progress, colour and visibility that its callers push in. It stores none of these
 * values itself, and an unset image or canvas group is skipped.
 */
#include "game/play/SectionSelectWidget.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vantorra::UI {

void SectionSelectWidget::SetProgress(float progress) {
    for (const auto& image : fillProgressImages)
        if (image) image->SetFillAmount(progress);
}

void SectionSelectWidget::SetColour(const engine::Color& selectedColor) {
    if (setColourToSelected && colourImage) colourImage->SetColor(selectedColor);
}

void SectionSelectWidget::FadeIn() {
    if (!canvasGroup) return;
    // Without this, a fade out still running would pull the alpha down against the new fade.
    engine::DOTween::Kill(canvasGroup.Get());
    engine::DOFade(canvasGroup.Get(), 1.0f, FadeTime);
}

void SectionSelectWidget::FadeOut() {
    if (!canvasGroup) return;
    engine::DOTween::Kill(canvasGroup.Get());
    engine::DOFade(canvasGroup.Get(), 0.0f, FadeTime);
}

} // namespace Vantorra::UI
