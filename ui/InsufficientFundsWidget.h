#pragma once
// The "not enough money" notice: fades in, and out again after a while. A new timed show restarts
// the timer.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantorra::UI {

class InsufficientFundsWidget : public engine::Behaviour {
public:
    /// Seconds of each fade.
    float fadeTime = 0.2f;
    /// Hide at once whenever the notice is enabled.
    bool shouldStartHidden = true;

    /// The canvas group on the notice's own object (found on first use; nullptr when there is none).
    engine::CanvasGroup* canvasGroup();

    void OnEnable() override;
    /// Fades in over fadeTime, replacing any running fade.
    void Show();
    /// Fades out over fadeTime, replacing any running fade.
    void Hide();
    /// Shows, waits `delay` seconds (game time), hides; a call while one runs starts over.
    void ShowAndHideWithDelay(float delay);

private:
    engine::Routine CR_ShowAndHide(float delay);
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::RoutineHandle showAndHideRoutine;
};

} // namespace Vantorra::UI
