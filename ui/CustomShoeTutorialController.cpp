/*
 * Shows a one-time hint popup and takes it away again. TriggerTutorial checks whether the hint may
 * appear, fills in the translated texts and fades the popup in; the continue button marks it as
 * seen and fades the whole canvas out. The methods after Awake do nothing until Awake has found
 * its references.
 */
#include "ui/CustomShoeTutorialController.h"

#include "ui/MissingReferenceError.h"
#include "ui/TutorialControllerBase.h"
#include "ui/TutorialProgress.h"

#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/TutorialLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

void CustomShoeTutorialController::Awake() {
    constexpr const char* owner = "CustomShoeTutorialController";
    MissingReferenceError::Require(static_cast<bool>(tutorialCanvas), "tutorialCanvas", owner);
    MissingReferenceError::Require(static_cast<bool>(popupCanvas), "popupCanvas", owner);
    MissingReferenceError::Require(static_cast<bool>(tutorialTitleText), "tutorialTitleText", owner);
    MissingReferenceError::Require(static_cast<bool>(tutorialDescText), "tutorialDescText", owner);
    // Reached only if none of the four checks threw, which is why the later methods may use these
    // references without testing them.
    awake = true;
}

void CustomShoeTutorialController::TriggerTutorial() {
    if (!awake) return;
    const Game::GameManager* game = Game::GameManager::Instance();
    const bool ftue = game != nullptr && game->FtueScreens();
    // A missing game manager counts as first-time screens off. The canvas is then hidden, in case
    // the layout left it active.
    if (!ftue || !TutorialProgress::MayShow(TUTORIAL_ID)) {
        tutorialCanvas->gameObject()->SetActive(false);
        return;
    }
    isActive = true;
    tutorialCanvas->gameObject()->SetActive(true);
    auto* content = Data::ContentManager::Instance();
    Data::TutorialLibrary* library = content != nullptr ? content->TutorialLibrary() : nullptr;
    const std::string titleKey = library != nullptr ? library->GetConstants().CustomShoeTitle() : std::string();
    const std::string descKey = library != nullptr ? library->GetConstants().CustomShoeDesc() : std::string();
    tutorialTitleText->SetText(TitleColourOpen + Data::GameLibrary::GetLocalizedString(titleKey) + TitleColourClose);
    tutorialDescText->SetText(Data::GameLibrary::GetLocalizedString(descKey));
    engine::CanvasGroup* canvas = tutorialCanvas.Get();
    // A fade left over from an earlier showing would go on changing the alpha, so it is stopped
    // before the canvas is made fully visible.
    engine::DOTween::Kill(canvas);
    canvas->SetInteractable(true);
    canvas->SetBlocksRaycasts(true);
    canvas->SetAlpha(1.0f);
    engine::CanvasGroup* popup = popupCanvas.Get();
    popup->gameObject()->SetActive(true);
    engine::DOTween::Kill(popup);
    // The popup starts invisible and fades in on its own, over 0.66 seconds with the default
    // settings, while the tutorial canvas is at full alpha from the start.
    popup->SetAlpha(0.0f);
    engine::DOFade(popup, 1.0f, fadeInOutTime)->SetDelay(fadeInDelay);
}

void CustomShoeTutorialController::OnContinueButtonPressed() {
    if (!awake) return;
    // Recorded before the fade, so closing the screen halfway through does not bring the hint
    // back.
    TutorialProgress::MarkSeen(TUTORIAL_ID);
    isActive = false;
    TutorialControllerBase::FadeOutAndDeactivate(tutorialCanvas.Get(), fadeInOutTime, fadeOutDelay);
}

void CustomShoeTutorialController::OnDisable() {
    if (!awake) return;
    if (engine::CanvasGroup* canvas = tutorialCanvas.Get()) engine::DOTween::Kill(canvas);
    if (engine::CanvasGroup* popup = popupCanvas.Get()) engine::DOTween::Kill(popup);
    if (isActive) tutorialCanvas->gameObject()->SetActive(false);
    isActive = false;
}

} // namespace Vantorra::UI
