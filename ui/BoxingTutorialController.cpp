/*
 * Runs the boxing hint as a list of three steps driven from outside. StartBoxing shows the first
 * step, and each NextStep call moves to the following one until the last fades the hint out and
 * makes it inactive. SetShoePosition has to run before the second step, which reads the stored
 * position once to build its drag. The tapping routine and the drag tween never end by themselves,
 * so leaving a step or disabling the object has to stop them.
 */
#include "ui/BoxingTutorialController.h"

#include "ui/LaceUpScreen.h"
#include "ui/MissingReferenceError.h"
#include "ui/ScriptLocalization.h"
#include "ui/TutorialProgress.h"
#include "ui/UIManager.h"

#include "game/play/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

void BoxingTutorialController::Awake() {
    constexpr const char* owner = "BoxingTutorialController";
    MissingReferenceError::Require(static_cast<bool>(tutorialCanvas), "tutorialCanvas", owner);
    MissingReferenceError::Require(static_cast<bool>(handRT), "handRT", owner);
    MissingReferenceError::Require(static_cast<bool>(handImage), "handImage", owner);
    MissingReferenceError::Require(static_cast<bool>(tutorialText), "tutorialText", owner);
    MissingReferenceError::Require(static_cast<bool>(tutorialTextContainer), "tutorialTextContainer", owner);
    MissingReferenceError::Require(static_cast<bool>(boxPosition), "boxPosition", owner);
    MissingReferenceError::Require(touchHandOn != nullptr, "touchHandOn", owner);
    MissingReferenceError::Require(touchHandOff != nullptr, "touchHandOff", owner);
    // Set last, so a throw above leaves it false; StartBoxing and SetShoePosition then return
    // early, and the steps can use these references without null checks.
    awake = true;
}

void BoxingTutorialController::OnEnable() {
    if (engine::CanvasGroup* group = tutorialCanvas.Get()) {
        group->SetInteractable(false);
        group->SetAlpha(0.0f);
    }
    isActive = false;
}

void BoxingTutorialController::OnDisable() {
    // Neither the tapping loop nor the repeating drag finishes on its own, and a fade cut short
    // here would not get to stop the drag.
    StopHand();
    if (engine::RectTransform* hand = handRT.Get()) engine::DOTween::Kill(hand);
    if (engine::CanvasGroup* group = tutorialCanvas.Get()) {
        engine::DOTween::Kill(group);
        group->SetAlpha(0.0f);
    }
    isActive = false;
}

void BoxingTutorialController::StartBoxing() {
    if (!awake) return;
    // Activation has to precede Step1, because OnEnable sets the alpha to zero and clears
    // isActive, which would undo a hint already started.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (!TutorialProgress::MayShow(BoxingTutorialId)) return;
    steps = {[this] { Step1(); }, [this] { Step2(); }, [this] { Step3(); }};
    stepIndex = 0;
    // Called directly because NextStep increments before it looks up a step, so index 0 is never
    // reached from there.
    Step1();
    isActive = true;
    TutorialProgress::MarkSeen(BoxingTutorialId);
}

void BoxingTutorialController::SetShoePosition(const engine::Vector3& leftShoePos) {
    if (!awake) return;
    UIManager* ui = UIManager::Instance();
    canvas = ui != nullptr ? ui->Canvas() : nullptr;
    // Falls back to the nearest canvas above this object, inactive ones included, when the UI
    // manager offers none.
    if (!canvas) canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    canvasRect = canvas ? canvas->rectTransform() : nullptr;
    engine::Transform* parent = handRT->parent();
    parentRectTransform = parent != nullptr ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;

    engine::Camera* camera = nullptr;
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) camera = cameras->CurrentMainCamera();
    if (camera == nullptr) camera = engine::Camera::main();
    // With no camera the earlier shoeSpawnPosition is kept.
    if (camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(leftShoePos);
    const engine::Canvas* c = canvas.Get();
    // A missing canvas or a scale of zero or less counts as 1, which also protects the divisions
    // below. As an example, a screen 1080 pixels wide at scale 2 is 540 canvas units.
    const float scale = c != nullptr && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    const engine::Vector2 size = canvasRect
                                     ? canvasRect->sizeDelta()
                                     : engine::Vector2(static_cast<float>(engine::CanvasScreen::width()) / scale,
                                                       static_cast<float>(engine::CanvasScreen::height()) / scale);
    const engine::Vector2 anchorMax = parentRectTransform ? parentRectTransform->anchorMax() : engine::Vector2(1, 1);
    shoeSpawnPosition = LaceUpScreen::ScreenToRect(engine::Vector2(screen.x, screen.y), scale, size, anchorMax);
}

void BoxingTutorialController::NextStep() {
    if (!isActive) return;
    // From index 0 the first call gives 1 and runs Step2, the next gives 2 and runs Step3. Step3
    // clears isActive, so later calls stop at the check above.
    ++stepIndex;
    if (stepIndex < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(stepIndex)]();
}

void BoxingTutorialController::StopHand() {
    if (handRoutine) StopCoroutine(handRoutine);
    // Clearing the handle makes a repeated stop harmless.
    handRoutine = {};
}

void BoxingTutorialController::Step1() {
    tutorialTextContainer->SetActive(false);
    handRT->SetPosition(boxPosition->position());
    handImage->SetSprite(touchHandOn);
    // Stops a routine that is still running, so two loops never swap the sprite against each
    // other.
    StopHand();
    handRoutine = StartCoroutine(CR_HandAnimation());
    engine::CanvasGroup* group = tutorialCanvas.Get();
    group->SetInteractable(false);
    engine::DOTween::Kill(group);
    engine::DOFade(group, 1.0f, FadeTime);
}

void BoxingTutorialController::Step2() {
    // The tapping loop would otherwise go on changing the sprite during the drag.
    StopHand();
    tutorialTextContainer->SetActive(true);
    tutorialText->SetText(ScriptLocalization::Tutorial::BoxingTutorial());
    const engine::Vector2 start = shoeSpawnPosition + shoeStartOffset;
    engine::RectTransform* hand = handRT.Get();
    engine::DOTween::Kill(hand);
    hand->SetAnchoredPosition(start);
    // The loop may have stopped on either sprite, so the touching hand is set again.
    handImage->SetSprite(touchHandOn);
    // The tween takes an absolute target, hence the added start. A shoe at (100, -200) with offset
    // (20, 10) and distance (300, 0) drags from (120, -190) to (420, -190) in two seconds, then
    // jumps back and repeats.
    engine::DOAnchorPos(hand, start + shoeMoveDistance, DragTime)->SetLoops(-1, engine::LoopType::Restart);
}

void BoxingTutorialController::Step3() {
    engine::CanvasGroup* group = tutorialCanvas.Get();
    engine::DOTween::Kill(group);
    engine::Ref<engine::RectTransform> hand(handRT.Get());
    // The drag is stopped when the fade completes, so the hand keeps moving for as long as it can
    // be seen.
    engine::DOFade(group, 0.0f, FadeTime)->OnComplete([hand] {
        if (engine::RectTransform* done = hand.Get()) engine::DOTween::Kill(done);
    });
    StopHand();
    isActive = false;
}

engine::Routine BoxingTutorialController::CR_HandAnimation() {
    bool on = false;
    for (;;) {
        if (engine::Image* image = handImage.Get()) image->SetSprite(on ? touchHandOn : touchHandOff);
        on = !on;
        // Each sprite stays for half a second, so a full tap takes one second. The loop has no
        // exit and relies on StopHand.
        co_yield engine::Wait::Seconds(TouchHandAnimationSpeed);
    }
}

} // namespace Vantorra::UI
