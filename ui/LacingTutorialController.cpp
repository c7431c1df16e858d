/*
 * Shows a hand that slides between two eyelets in a loop until the player moves the lace.
 * StartLacing fades the group in and starts the loop, LacesTouched fades it out and then stops the
 * hand, and disabling ends both at once. The isActive flag links these steps.
 */
#include "ui/LacingTutorialController.h"

#include "ui/MissingReferenceError.h"
#include "ui/TutorialProgress.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Vantorra::UI {

void LacingTutorialController::Awake() {
    constexpr const char* owner = "LacingTutorialController";
    MissingReferenceError::Require(static_cast<bool>(lacingGroup), "lacingGroup", owner);
    MissingReferenceError::Require(static_cast<bool>(lacingHandImage), "lacingHandImage", owner);
    // StartLacing uses both references without null checks and does nothing until this flag is
    // set.
    awake = true;
}

void LacingTutorialController::OnEnable() {
    if (engine::CanvasGroup* group = lacingGroup.Get()) group->SetAlpha(0.0f);
}

void LacingTutorialController::OnDisable() {
    KillHand();
    if (engine::CanvasGroup* group = lacingGroup.Get()) {
        engine::DOTween::Kill(group);
        group->SetAlpha(0.0f);
    }
    isActive = false;
}

void LacingTutorialController::KillHand() {
    if (handSequence) handSequence->Kill();
    handSequence.reset();
    if (engine::RectTransform* hand = lacingHandImage.Get()) engine::DOTween::Kill(hand);
}

void LacingTutorialController::StartLacing(engine::Vector2 eyeletA, engine::Vector2 eyeletB) {
    if (!awake || !TutorialProgress::MayShow(LacingTutorialId)) return;
    engine::CanvasGroup* group = lacingGroup.Get();
    engine::DOTween::Kill(group);
    engine::DOFade(group, 1.0f, FadeInTime);
    // An old loop has to end before the hand is placed, or it would go on moving it.
    KillHand();
    engine::RectTransform* hand = lacingHandImage.Get();
    hand->SetAnchoredPosition(eyeletA);
    handSequence = engine::DOTween::Sequence();
    handSequence->Append(engine::DOAnchorPos(hand, eyeletB, SlideTime));
    handSequence->AppendInterval(PauseTime);
    handSequence->SetEase(engine::Ease::InOutCubic);
    // Each round slides to the second eyelet, pauses, then jumps back to the first.
    handSequence->SetLoops(-1, engine::LoopType::Restart);
    handSequence->SetTarget(hand);
    isActive = true;
    TutorialProgress::MarkSeen(LacingTutorialId);
}

void LacingTutorialController::LacesTouched() {
    if (!isActive) return;
    // Cleared at once, so the calls from later drag frames do not restart the fade.
    isActive = false;
    engine::CanvasGroup* group = lacingGroup.Get();
    engine::DOTween::Kill(group);
    // The callback holds a reference that it checks again, because the tutorial may be destroyed
    // before the fade ends. The hand keeps sliding until then.
    engine::Ref<LacingTutorialController> self(this);
    engine::DOFade(group, 0.0f, FadeOutTime)->OnComplete([self] {
        if (LacingTutorialController* tutorial = self.Get()) tutorial->KillHand();
    });
}

} // namespace Vantorra::UI
