/*
 * Runs a hint as a list of step actions. The trigger checks that the hint may show, rebuilds the
 * list and runs its first action; each advance then runs the next, until the final step clears the
 * active flag and later advances are ignored.
 */
#include "ui/TutorialControllerBase.h"

#include "ui/TutorialProgress.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantorra::UI {

void TutorialControllerBase::TriggerTutorial() {
    if (!CanRun()) return;
    if (!TutorialProgress::MayShow(TutorialId())) {
        if (engine::CanvasGroup* canvas = tutorialCanvas.Get()) canvas->gameObject()->SetActive(false);
        return;
    }
    StartTutorial();
}

void TutorialControllerBase::StartTutorial() {
    // Set before the first action runs, so a step that advances at once is not ignored.
    isActive = true;
    steps = InitializeSteps();
    stepIndex = 0;
    if (!steps.empty() && steps.front()) steps.front()();
}

void TutorialControllerBase::NextStep() {
    if (!isActive) return;
    // With the base's two steps the index goes from 0 to 1 and stops there, because FinalStep
    // clears the flag.
    ++stepIndex;
    if (stepIndex < static_cast<int>(steps.size()) && steps[static_cast<std::size_t>(stepIndex)])
        steps[static_cast<std::size_t>(stepIndex)]();
}

std::vector<TutorialControllerBase::StepAction> TutorialControllerBase::InitializeSteps() {
    // The steps are virtual, so a subclass can replace one and keep this list.
    return {[this] { FirstStep(); }, [this] { FinalStep(); }};
}

void TutorialControllerBase::FirstStep() {
    engine::CanvasGroup* canvas = tutorialCanvas.Get();
    if (canvas == nullptr) return;
    canvas->gameObject()->SetActive(true);
    canvas->SetInteractable(true);
    canvas->SetBlocksRaycasts(true);
    // A fade-out still pending here would work against the fade-in and deactivate the object at
    // its end.
    engine::DOTween::Kill(canvas);
    canvas->SetAlpha(0.0f);
    engine::DOFade(canvas, 1.0f, fadeInOutTime)->SetDelay(fadeInDelay);
}

void TutorialControllerBase::FadeOutAndDeactivate(engine::CanvasGroup* canvas, float duration, float delay) {
    if (canvas == nullptr) return;
    canvas->SetInteractable(false);
    // An invisible canvas must not keep eating touches while it fades.
    canvas->SetBlocksRaycasts(false);
    engine::DOTween::Kill(canvas);
    // The canvas may be destroyed before the fade ends, so the callback keeps a checked handle,
    // not the raw pointer.
    engine::Ref<engine::CanvasGroup> group(canvas);
    engine::DOFade(canvas, 0.0f, duration)->SetDelay(delay)->OnComplete([group] {
        if (engine::CanvasGroup* done = group.Get()) done->gameObject()->SetActive(false);
    });
}

void TutorialControllerBase::FinalStep() {
    FadeOutAndDeactivate(tutorialCanvas.Get(), fadeInOutTime, fadeOutDelay);
    isActive = false;
}

} // namespace Vantorra::UI
