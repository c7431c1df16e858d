/*
 * Changes the alpha of one canvas group by tween, killing the running tween first so that two
 * fades do not compete. The timed show is a coroutine that puts a wait between the same two fades.
 */
#include "ui/InsufficientFundsWidget.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"

namespace Vantorra::UI {

engine::CanvasGroup* InsufficientFundsWidget::canvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    return _canvasGroup.Get();
}

void InsufficientFundsWidget::OnEnable() {
    if (!shouldStartHidden) return;
    if (engine::CanvasGroup* group = canvasGroup()) {
        engine::DOTween::Kill(group);
        group->SetAlpha(0.0f);
    }
}

void InsufficientFundsWidget::Show() {
    if (engine::CanvasGroup* group = canvasGroup()) {
        engine::DOTween::Kill(group);
        engine::DOFade(group, 1.0f, fadeTime);
    }
}

void InsufficientFundsWidget::Hide() {
    if (engine::CanvasGroup* group = canvasGroup()) {
        engine::DOTween::Kill(group);
        engine::DOFade(group, 0.0f, fadeTime);
    }
}

void InsufficientFundsWidget::ShowAndHideWithDelay(float delay) {
    // Without the stop, the earlier wait would run out first and hide the notice too soon.
    if (showAndHideRoutine) StopCoroutine(showAndHideRoutine);
    showAndHideRoutine = StartCoroutine(CR_ShowAndHide(delay));
}

engine::Routine InsufficientFundsWidget::CR_ShowAndHide(float delay) {
    Show();
    // The wait starts together with the fade-in: a delay of 2 with a fadeTime of 0.2 leaves about
    // 1.8 seconds at full alpha.
    co_yield engine::Wait::Seconds(delay);
    Hide();
}

} // namespace Vantorra::UI
