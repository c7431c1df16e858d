#pragma once
// The first level's painting hint: a popup with a looping clip and a text per step (step 1 and 2,
// each closed by a continue button that pops up after a pause), then a pulsing ring on the
// reference picture until the first paint lands (step 3), then a fade out (final step). The brush
// and the section selection are off while the popup shows, so the popup cannot be painted past.
//
// The hint ends early when its painting is submitted (the canvas goes at once), and when the
// in-game screen closes while it runs (leaving the level): the brush and selection come back on,
// the clip stops and the ring's endless tweens are killed, so the next level paints normally.

#include "ui/TutorialControllerBase.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class RawImage;
class Text;
class VideoClip;
class VideoPlayer;
} // namespace engine

namespace Vantorra::Data {
class DesignData;
class LevelData;
} // namespace Vantorra::Data

namespace Vantorra::UI {

class TutorialStepIndicator;

class PaintingTutorialController : public TutorialControllerBase {
public:
    static inline const std::string PaintingTutorialId = "PaintingTutorial";
    /// Seconds the clip's first frames stay hidden while it loads.
    static constexpr float Video_Load_Time = 0.5f;
    /// Seconds of the continue button's pop.
    static constexpr float ContinueButton_Scale_Speed = 0.1f;

    engine::Ref<engine::CanvasGroup> popupCanvas;
    engine::Ref<engine::Text> currentStepLabel;
    engine::Ref<engine::Text> tutorialText;
    /// Canvas group of the ring over the reference picture.
    engine::Ref<engine::CanvasGroup> matchImage;
    engine::Ref<engine::Button> continueButton;
    std::vector<engine::Ref<TutorialStepIndicator>> stepIndicators;
    engine::Ref<engine::RawImage> videoRenderer;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    std::shared_ptr<engine::VideoClip> firstStepVideo;
    std::shared_ptr<engine::VideoClip> secondStepVideo;
    /// Seconds before the continue button pops up on each popup step.
    float continueButtonPopUpTime = 2.0f;

    std::string TutorialId() const override { return PaintingTutorialId; }

    /// Throws MissingReferenceError ("No <field> assigned to PaintingTutorialController object.") for
    /// the first missing reference; then listens for the painting's submission.
    void Awake() override;
    void OnDestroy() override;
    /// Leaving the level mid-hint: see the file comment.
    void OnDisable() override;

    /// The continue button's press.
    void OnPressConfirm();
    /// The painting was submitted: recorded as seen, canvas off, whatever step showed.
    void OnPaintingSubmitted(Data::LevelData* levelData, Data::DesignData* designData);

    /// True while the popup steps hold the brush and selection off.
    bool HoldsBrushControls() const { return holdsBrushControls; }

protected:
    std::vector<StepAction> InitializeSteps() override;
    void FirstStep() override;
    void FinalStep() override;
    bool CanRun() const override { return awake; }

private:
    void SecondStep();
    void ThirdStep();
    void ShowStep(const std::shared_ptr<engine::VideoClip>& clip, const std::string& textKey);
    void SetBrushControls(bool isEnabled);
    void KillMatchImageTweens();
    engine::Routine CR_PlayVideo(std::shared_ptr<engine::VideoClip> clip);
    engine::Routine CR_ContinueButton();

    engine::Subscription finishPainting;
    engine::RoutineHandle videoRoutine;
    engine::RoutineHandle continueRoutine;
    bool awake = false;
    bool holdsBrushControls = false;
};

} // namespace Vantorra::UI
