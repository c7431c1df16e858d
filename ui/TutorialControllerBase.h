#pragma once
// The shared shape of a step-by-step hint: a list of step actions, a step index and an active flag.
// TriggerTutorial starts the hint unless the player has seen it; NextStep runs the next action. The
// base's own steps fade the tutorial canvas in (first) and out (final). A hint is recorded as seen
// by its caller as soon as it starts, so it is shown at most once in the player's life.
// Main thread only; every timing is a tween or a frame-stepped routine.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
}

namespace Vantorra::UI {

class TutorialControllerBase : public engine::Behaviour {
public:
    using StepAction = std::function<void()>;

    /// The whole hint's canvas group.
    engine::Ref<engine::CanvasGroup> tutorialCanvas;
    /// Seconds of the canvas fades.
    float fadeInOutTime = 0.66f;
    /// Seconds before the fade in and the fade out start.
    float fadeInDelay = 0.0f;
    float fadeOutDelay = 0.0f;

    bool IsActive() const { return isActive; }
    /// Index of the step shown (0 for the first).
    int StepIndex() const { return stepIndex; }
    /// The id the player state records the hint under.
    virtual std::string TutorialId() const { return "Tutorial"; }

    /// Starts the hint, or (when the player has seen it, or nothing can remember it) deactivates
    /// the tutorial canvas and does nothing else.
    void TriggerTutorial();
    /// Runs the next step; ignored unless active or past the last step.
    void NextStep();

    /// Makes `canvas` stop taking touches and fade to 0 over `duration` seconds after `delay`, then
    /// deactivates its object; nothing for a null canvas. Shared by the hints that end that way.
    static void FadeOutAndDeactivate(engine::CanvasGroup* canvas, float duration, float delay);

protected:
    void StartTutorial();
    virtual std::vector<StepAction> InitializeSteps();
    virtual void FirstStep();
    virtual void FinalStep();
    /// False when the hint cannot run (a reference was missing at wake); TriggerTutorial then does
    /// nothing.
    virtual bool CanRun() const { return static_cast<bool>(tutorialCanvas); }

    bool isActive = false;
    int stepIndex = 0;
    std::vector<StepAction> steps;
};

} // namespace Vantorra::UI
