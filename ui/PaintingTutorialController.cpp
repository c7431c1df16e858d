/*
 * Walks the player through a painting tutorial in four steps: two pop-up pages with a video, a
 * pulsing match image over the live painting, and a fade-out. InitializeSteps hands the steps to
 * the base class, and OnPressConfirm advances through NextStep. The two pages share ShowStep,
 * which restarts one coroutine for the video and one for the delayed continue button; their
 * handles are kept so that a later step can stop them. The brush is locked from the first step to
 * the third, and submitting a painting or disabling the object ends the tutorial early and unlocks
 * it.
 */
#include "ui/PaintingTutorialController.h"

#include "ui/MissingReferenceError.h"
#include "ui/TutorialProgress.h"
#include "ui/TutorialStepIndicator.h"
#include "ui/UIExtensions.h"

#include "game/play/LevelManager.h"
#include "game/play/PaintManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"
#include "game/state/TutorialLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace Vantorra::UI {

namespace {

// Null when the content manager or its library is absent; the pages then pass an empty text key.
const Data::TutorialConstants* Constants() {
    auto* content = Data::ContentManager::Instance();
    Data::TutorialLibrary* library = content != nullptr ? content->TutorialLibrary() : nullptr;
    return library != nullptr ? &library->GetConstants() : nullptr;
}

} // namespace

void PaintingTutorialController::Awake() {
    constexpr const char* owner = "PaintingTutorialController";
    // A missing reference throws before the subscription is made, so the steps can use these
    // without testing them. tutorialCanvas and the step indicators are not required here, which is
    // why they are tested at each use.
    MissingReferenceError::Require(static_cast<bool>(popupCanvas), "popupCanvas", owner);
    MissingReferenceError::Require(static_cast<bool>(currentStepLabel), "currentStepLabel", owner);
    MissingReferenceError::Require(static_cast<bool>(matchImage), "matchImage", owner);
    MissingReferenceError::Require(static_cast<bool>(continueButton), "continueButton", owner);
    MissingReferenceError::Require(static_cast<bool>(videoPlayer), "videoPlayer", owner);
    MissingReferenceError::Require(static_cast<bool>(videoRenderer), "videoRenderer", owner);
    MissingReferenceError::Require(firstStepVideo != nullptr, "firstStepVideo", owner);
    MissingReferenceError::Require(secondStepVideo != nullptr, "secondStepVideo", owner);
    MissingReferenceError::Require(static_cast<bool>(tutorialText), "tutorialText", owner);
    finishPainting = engine::Subscription(Game::LevelManager::OnFinishPainting,
                                          [this](Data::LevelData* level, Data::DesignData* design) {
                                              OnPaintingSubmitted(level, design);
                                          });
    awake = true;
}

void PaintingTutorialController::OnDestroy() { finishPainting.Reset(); }

void PaintingTutorialController::OnDisable() {
    // The flag is set at the end of Awake, so an object whose Awake threw skips this clean-up.
    if (!awake) return;
    SetBrushControls(true);
    KillMatchImageTweens();
    if (videoRoutine) StopCoroutine(videoRoutine);
    if (continueRoutine) StopCoroutine(continueRoutine);
    videoRoutine = {};
    continueRoutine = {};
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->Stop();
    // The grow tween outlives the coroutine that starts it, so stopping the routine alone would
    // not end it.
    if (engine::Button* button = continueButton.Get()) engine::DOTween::Kill(button->transform());
    // Already false after FinalStep or a submitted painting, in which case the canvas is left as
    // they set it.
    if (isActive) {
        isActive = false;
        if (engine::CanvasGroup* canvas = tutorialCanvas.Get()) {
            engine::DOTween::Kill(canvas);
            canvas->gameObject()->SetActive(false);
        }
    }
}

std::vector<TutorialControllerBase::StepAction> PaintingTutorialController::InitializeSteps() {
    return {[this] { FirstStep(); }, [this] { SecondStep(); }, [this] { ThirdStep(); }, [this] { FinalStep(); }};
}

// Enabling works once per lock: after FirstStep disables the brush, the first of ThirdStep,
// OnPaintingSubmitted or OnDisable switches it back on, and later calls return early.
void PaintingTutorialController::SetBrushControls(bool isEnabled) {
    // Only what this hint switched off is switched back on.
    if (isEnabled && !holdsBrushControls) return;
    holdsBrushControls = !isEnabled;
    Game::LevelManager* level = Game::LevelManager::Instance();
    if (Game::PaintManager* paint = level != nullptr ? level->GetPaintManager() : nullptr)
        paint->SetBrushControls(isEnabled);
}

// The fade targets the canvas group and the scale targets its transform, so both must be killed.
// Killing the fade before it ends also keeps its completion from starting the pulse.
void PaintingTutorialController::KillMatchImageTweens() {
    if (engine::CanvasGroup* match = matchImage.Get()) {
        engine::DOTween::Kill(match);
        engine::DOTween::Kill(match->transform());
    }
}

void PaintingTutorialController::ShowStep(const std::shared_ptr<engine::VideoClip>& clip, const std::string& textKey) {
    // An older routine left running would go on changing the player and the image's alpha under
    // the new clip.
    if (videoRoutine) StopCoroutine(videoRoutine);
    videoRoutine = StartCoroutine(CR_PlayVideo(clip));
    tutorialText->SetText(Data::GameLibrary::GetLocalizedString(textKey));
    // stepIndex counts from zero while the label and the indicators count from one, so index 0 is
    // shown as step 1.
    const int currentStep = stepIndex + 1;
    for (const auto& indicator : stepIndicators)
        if (TutorialStepIndicator* dot = indicator.Get()) dot->ToggleIndicator(currentStep);
    if (continueRoutine) StopCoroutine(continueRoutine);
    continueRoutine = StartCoroutine(CR_ContinueButton());
    currentStepLabel->SetText(std::to_string(currentStep));
}

void PaintingTutorialController::FirstStep() {
    engine::CanvasGroup* match = matchImage.Get();
    // An earlier run may have left the image shrunk to zero by FinalStep or still pulsing, so the
    // tweens go first and the scale is restored after them.
    KillMatchImageTweens();
    match->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    TutorialControllerBase::FirstStep();
    const Data::TutorialConstants* constants = Constants();
    ShowStep(firstStepVideo, constants != nullptr ? constants->FirstStepTitle() : std::string());
    engine::CanvasGroup* popup = popupCanvas.Get();
    popup->gameObject()->SetActive(true);
    popup->SetInteractable(true);
    popup->SetBlocksRaycasts(true);
    // A fade-out still running from ThirdStep would pull the alpha back down and then deactivate
    // the popup.
    engine::DOTween::Kill(popup);
    popup->SetAlpha(0.0f);
    engine::DOFade(popup, 1.0f, fadeInOutTime)->SetDelay(fadeInDelay);
    match->gameObject()->SetActive(false);
    SetBrushControls(false);
}

void PaintingTutorialController::SecondStep() {
    const Data::TutorialConstants* constants = Constants();
    ShowStep(secondStepVideo, constants != nullptr ? constants->SecondStepTitle() : std::string());
}

void PaintingTutorialController::ThirdStep() {
    if (videoRoutine) StopCoroutine(videoRoutine);
    videoRoutine = {};
    videoPlayer->Pause();
    videoRenderer->SetEnabled(false);
    engine::CanvasGroup* popup = popupCanvas.Get();
    engine::DOTween::Kill(popup);
    // A second press while the popup fades would skip the ring.
    if (continueRoutine) StopCoroutine(continueRoutine);
    continueRoutine = {};
    // The button was interactable for the press that led here, so stopping its coroutine would not
    // lock it.
    continueButton->SetInteractable(false);
    popup->SetInteractable(false);
    // Released at once rather than after the fade, so the fading popup does not catch strokes
    // meant for the painting.
    popup->SetBlocksRaycasts(false);
    engine::Ref<engine::CanvasGroup> popupRef(popup);
    engine::DOFade(popup, 0.0f, fadeInOutTime)->OnComplete([popupRef] {
        if (engine::CanvasGroup* done = popupRef.Get()) done->gameObject()->SetActive(false);
    });
    SetBrushControls(true);

    engine::CanvasGroup* match = matchImage.Get();
    match->gameObject()->SetActive(true);
    KillMatchImageTweens();
    match->SetAlpha(0.0f);
    engine::Ref<engine::CanvasGroup> matchRef(match);
    engine::DOFade(match, 1.0f, 0.5f)->OnComplete([matchRef] {
        engine::CanvasGroup* ring = matchRef.Get();
        if (ring == nullptr) return;
        // The pulse waits for the fade-in to end. It grows from 1 to 1.08 and shrinks back, 0.9
        // seconds each way, so a full beat takes 1.8 seconds and repeats until the tween is
        // killed.
        engine::DOScale(ring->transform(), 1.08f, 0.9f)
            ->SetEase(engine::Ease::InOutSine)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void PaintingTutorialController::FinalStep() {
    if (engine::CanvasGroup* match = matchImage.Get()) {
        // The endless pulse goes first, so the shrink is not fought by it.
        KillMatchImageTweens();
        engine::Transform* ring = match->transform();
        // Uses the same delay as the canvas fade below, so both start together; the shrink lasts
        // 0.5 seconds and the fade lasts fadeInOutTime.
        engine::DOScale(ring, 0.0f, 0.5f)->SetDelay(fadeOutDelay)->OnComplete([ring = engine::Ref<engine::Transform>(ring)] {
            if (engine::Transform* done = ring.Get()) engine::DOTween::Kill(done);
        });
    }
    if (engine::CanvasGroup* canvas = tutorialCanvas.Get()) {
        // Input is released immediately, although the canvas stays visible through the delay and
        // the fade.
        canvas->SetInteractable(false);
        canvas->SetBlocksRaycasts(false);
        engine::DOTween::Kill(canvas);
        engine::DOFade(canvas, 0.0f, fadeInOutTime)->SetDelay(fadeOutDelay);
    }
    isActive = false;
}

void PaintingTutorialController::OnPressConfirm() { NextStep(); }

void PaintingTutorialController::OnPaintingSubmitted(Data::LevelData*, Data::DesignData*) {
    // The tutorial is marked as seen on submission, whichever step is showing; reaching FinalStep
    // does not mark it.
    TutorialProgress::MarkSeen(PaintingTutorialId);
    SetBrushControls(true);
    KillMatchImageTweens();
    if (engine::CanvasGroup* canvas = tutorialCanvas.Get()) {
        // The canvas is switched off without a fade, so a fade already under way from FinalStep is
        // dropped first.
        engine::DOTween::Kill(canvas);
        canvas->gameObject()->SetActive(false);
    }
    isActive = false;
}

// Swaps the clip while the image cannot be seen: it is switched off until the end of the frame,
// switched on at zero alpha, and made opaque after Video_Load_Time. This hides the change of
// picture while the new clip loads.
engine::Routine PaintingTutorialController::CR_PlayVideo(std::shared_ptr<engine::VideoClip> clip) {
    engine::VideoPlayer* player = videoPlayer.Get();
    engine::RawImage* renderer = videoRenderer.Get();
    if (player == nullptr || renderer == nullptr) co_return;
    player->Prepare();
    renderer->SetEnabled(false);
    co_yield engine::Wait::EndOfFrame();
    UIExtensions::SetAlpha(renderer, 0.0f);
    renderer->SetEnabled(true);
    player->SetClip(std::move(clip));
    player->SetFrame(0);
    player->ReleaseTargetTexture();
    player->Play();
    co_yield engine::Wait::Seconds(Video_Load_Time);
    UIExtensions::SetAlpha(renderer, 1.0f);
    // An empty handle tells the other methods that there is no routine left to stop.
    videoRoutine = {};
}

// Locks the button and hides it at zero scale, waits continueButtonPopUpTime, then grows it. It
// becomes interactable when the growth completes, so a page stays up for at least the wait plus
// the scale time before it can be confirmed.
engine::Routine PaintingTutorialController::CR_ContinueButton() {
    engine::Button* button = continueButton.Get();
    if (button == nullptr) co_return;
    engine::Ref<engine::Button> buttonRef(button);
    button->SetInteractable(false);
    engine::DOTween::Kill(button->transform());
    button->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    co_yield engine::Wait::Seconds(continueButtonPopUpTime);
    // The button may have been destroyed during the wait, and the raw pointer used below is valid
    // only while the Ref is.
    if (!buttonRef) co_return;
    engine::DOTween::Kill(button->transform());
    engine::DOScale(button->transform(), 1.0f, ContinueButton_Scale_Speed)->OnComplete([buttonRef] {
        if (engine::Button* ready = buttonRef.Get()) ready->SetInteractable(true);
    });
    continueRoutine = {};
}

} // namespace Vantorra::UI
