/*
 * Drives the in-level HUD from loading a design to submitting the painting. Load resets the
 * buttons, fills the trays, opens the view and hands the trays to the tab controller; a coroutine
 * then reveals the reference and tray through animator flags. While enabled, the screen listens to
 * the level manager's painting events, which unlock discard and submit and advance the tutorials.
 * A submit locks the HUD down and passes the finishing of the painting on as a callback. Managers
 * are looked up at each use and may be null, whereas Load relies on Init having checked the scene
 * references.
 */
#include "ui/InGameScreen.h"
#include "ui/DebugMenuScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/UIManager.h"

#include "ui/BoxTray.h"
#include "ui/BoxingTutorialController.h"
#include "ui/BrushTray.h"
#include "ui/ColorTray.h"
#include "ui/CustomShoeTutorialController.h"
#include "ui/EnvironmentUnlockButton.h"
#include "ui/Header.h"
#include "ui/InGameTabController.h"
#include "ui/InsufficientFundsWidget.h"
#include "ui/LaceUpScreen.h"
#include "ui/LacesTray.h"
#include "ui/MissingReferenceError.h"
#include "ui/PaintingTutorialController.h"
#include "ui/PremiumPaintTray.h"
#include "ui/ReferenceDesignImage.h"
#include "ui/TutorialProgress.h"
#include "ui/UIExtensions.h"

#include "framework/Generated/SoundClipNames.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "game/play/HapticManager.h"
#include "game/play/LevelManager.h"
#include "game/play/SoundManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignData.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"

#include "engine/animation/Animator.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <set>

namespace Vantorra::UI {

namespace {

using GameState = Game::LevelManager::GameState;
using Sfx = Kestrion::Generated::SoundClipNames::SFX;

// The settings screen is not part of the game yet; each skipped call is named once per run.
void LogSkipped(const std::string& what) {
    // The set lives as long as the process, so a repeated name fails to insert and returns before
    // the warning.
    static std::set<std::string> named;
    if (!named.insert(what).second) return;
    engine::Log::Warning("[InGameScreen]:: " + what + " not available; skipped");
}

// Screen object names of the views the HUD stays focused under besides the lace-up screen.
const char* const SettingsScreenName = "SettingsScreen";
const char* const DebugMenuScreenName = "DebugMenuScreen";

// Null when the content manager or the library is absent. Load then leaves the environment button
// where it is, and OnPaintUpdated falls back to its own minimum.
const Data::LevelConstants* LevelConstants() {
    auto* content = Data::ContentManager::Instance();
    Data::LevelLibrary* library = content != nullptr ? content->LevelLibrary() : nullptr;
    return library != nullptr ? &library->GetConstants() : nullptr;
}

void PlaySound(std::string_view name) {
    if (auto* sounds = Managers::SoundManager::Instance()) sounds->PlaySound(std::string(name));
}

// A free function that captures nothing, so it can be handed over as a callback and run later
// without depending on the screen. It looks the level manager up when it runs, not when it is
// queued.
void FinishPaintingNow() {
    if (Game::LevelManager* level = Game::LevelManager::Instance()) level->FinishPainting();
}

} // namespace

void InGameScreen::Init() {
    // Load calls Init every time, so later loads return here. On the first, a missing reference
    // throws before the base Init is reached.
    if (isInitialized) return;
    constexpr const char* owner = "InGameScreen";
    MissingReferenceError::Require(static_cast<bool>(header), "header", owner);
    MissingReferenceError::Require(static_cast<bool>(referenceImage), "referenceImage", owner);
    MissingReferenceError::Require(static_cast<bool>(referenceDesign), "referenceDesign", owner);
    MissingReferenceError::Require(static_cast<bool>(submitButton), "submitButton", owner);
    MissingReferenceError::Require(static_cast<bool>(discardButton), "discardButton", owner);
    MissingReferenceError::Require(static_cast<bool>(confettiParticles), "confettiParticles", owner);
    MissingReferenceError::Require(static_cast<bool>(screenCanvas), "screenCanvas", owner);
    MissingReferenceError::Require(static_cast<bool>(tabController), "tabController", owner);
    MissingReferenceError::Require(static_cast<bool>(colorTray), "colorTray", owner);
    MissingReferenceError::Require(static_cast<bool>(premiumPaintTray), "premiumPaintTray", owner);
    MissingReferenceError::Require(static_cast<bool>(boxTray), "boxTray", owner);
    MissingReferenceError::Require(static_cast<bool>(lacesTray), "lacesTray", owner);
    MissingReferenceError::Require(static_cast<bool>(brushTray), "brushTray", owner);
    MissingReferenceError::Require(static_cast<bool>(paintingTutorial), "paintingTutorial", owner);
    MissingReferenceError::Require(static_cast<bool>(boxingTutorial), "boxingTutorial", owner);
    MissingReferenceError::Require(static_cast<bool>(referenceDesignImage), "referenceDesignImage", owner);
    MissingReferenceError::Require(static_cast<bool>(insufficientFundsWidget), "insufficientFundsWidget", owner);
    MissingReferenceError::Require(static_cast<bool>(environmentUnlockButton), "environmentUnlockButton", owner);
    MissingReferenceError::Require(static_cast<bool>(environmentUnlockTransform), "environmentUnlockTransform",
                                   owner);
    UIView::Init();
}

void InGameScreen::OnEnable() {
    UIScreen::OnEnable();
    // Old subscriptions go first, so that enabling twice does not handle an event twice.
    subscriptions.clear();
    subscriptions.emplace_back(Game::LevelManager::OnStartPainting, [this] { OnStartPainting(); });
    subscriptions.emplace_back(Game::LevelManager::OnPaintUpdated, [this](float painted) { OnPaintUpdated(painted); });
    // The level events above are static, but this one and the next belong to scene objects; an
    // unset reference just leaves its event unheard.
    if (ReferenceDesignImage* reference = referenceDesignImage.Get())
        subscriptions.emplace_back(reference->OnReferenceZoomStateChanged,
                                   [this](bool zoomed) { ToggleReferenceZoom(zoomed); });
    if (EnvironmentUnlockButton* environment = environmentUnlockButton.Get())
        subscriptions.emplace_back(environment->OnPurchaseFailed, [this] { PurchaseFailed(); });
}

void InGameScreen::OnDisable() { subscriptions.clear(); }

// The lace-up screen is recognised by type, the other two by object name, so renaming either
// object changes how focus behaves. A null view, or one that is not a UIView, counts as an
// ordinary view and takes the focus.
bool InGameScreen::KeepsFocusUnder(Kestrion::UI::IViewState* view) const {
    auto* uiView = dynamic_cast<Kestrion::UI::UIView*>(view);
    if (uiView == nullptr) return false;
    if (dynamic_cast<LaceUpScreen*>(uiView) != nullptr) return true;
    const std::string name = uiView->Name();
    return name == SettingsScreenName || name == DebugMenuScreenName;
}

void InGameScreen::Defocus(Kestrion::UI::IViewState* toState) {
    if (KeepsFocusUnder(toState)) return;
    UIScreen::Defocus(toState);
}

void InGameScreen::Refocus(Kestrion::UI::IViewState* fromState) {
    // This must use the same test as Defocus, or the base would see a refocus with no defocus
    // before it. The early return also leaves the canvas as it was, so touches switched off by
    // SetShoePosition stay off when the lace-up screen closes.
    if (KeepsFocusUnder(fromState)) return;
    UIScreen::Refocus(fromState);
    ToggleScreenCanvas(true);
}

void InGameScreen::Load(InGameScreenData data, bool openOnTop) {
    // Init has to come first: the code below uses the header, the reference image and the trays
    // without null checks.
    Init();
    screenData = data;
    hasSubmitted = false;
    ToggleScreenCanvas(true);

    const Data::LevelConstants* constants = LevelConstants();
    Data::DesignData* design = data.DesignData;
    // A null design and a free-style design both have nothing to copy, so the panel is hidden for
    // them.
    const bool hasReference = design != nullptr && design->designType != Data::DesignType::FreeStyle;
    const bool showReference = hasReference && !DebugMenuScreen::HideReferenceImage();
    if (engine::GameObject* panel = referenceDesign.Get()) panel->SetActive(showReference);
    if (showReference) {
        const std::string& picture = design->ReferenceImage();
        // When the picture does not exist, the panel is still shown and the image keeps the sprite
        // it already had.
        if (engine::SpriteAssets::Exists(picture))
            referenceImage->SetSprite(engine::SpriteAssets::Load(picture));
        else
            engine::Log::Warning("[InGameScreen]:: no reference picture '" + picture + "'");
    }
    // The button has two heights, one for when the reference panel is showing and one for when it
    // is not; x stays as laid out.
    if (engine::RectTransform* environment = environmentUnlockTransform.Get(); environment != nullptr && constants) {
        const float y = showReference ? constants->unlockEnvironmentButtonReferenceYPos
                                      : constants->unlockEnvironmentButtonDefaultYPos;
        environment->SetAnchoredPosition({environment->anchoredPosition().x, y});
    }
    header->ToggleHeader(false);

    // A submit in the previous level shrank both buttons to scale zero, so they are grown back
    // here.
    ToggleSubmitButton(true);
    ToggleDiscardButton(true);
    // Both buttons start disabled until OnPaintUpdated enables them. The debug switches only make
    // the graphic transparent; the object stays active and can still become interactable.
    for (engine::Button* button : {submitButton.Get(), discardButton.Get()}) {
        button->SetInteractable(false);
        const bool hidden = button == submitButton.Get() ? DebugMenuScreen::HideSubmit() : DebugMenuScreen::HideDiscard();
        UIExtensions::SetAlpha(button->targetGraphic(), hidden ? 0.0f : 1.0f);
    }

    // The trays load before the tab controller does, because its first Load may open the first
    // tab's tray at once.
    colorTray->Load();
    premiumPaintTray->Load();
    boxTray->Load();
    lacesTray->Load();
    brushTray->Load();

    header->HideLevelProgressBar();
    environmentUnlockButton->Load();

    UIScreen::Load(std::move(data), openOnTop);
    tabController->Load(colorTray.Get(), premiumPaintTray.Get(), boxTray.Get(), lacesTray.Get());
    // The reveal runs as a coroutine, so it is started only on an active, enabled screen.
    if (isActiveAndEnabled()) StartCoroutine(CR_Open());
}

engine::Routine InGameScreen::CR_Open() {
    // The animator flags wait for the opening to finish, so the reference and tray come in after
    // the view itself.
    co_yield engine::Wait::Until([this] { return HasFinishedOpening(); });
    ToggleReference(true);
    ToggleTray(true);
    if (ColorTray* tray = colorTray.Get()) tray->Open(false);
}

void InGameScreen::OnPaintUpdated(float percentPainted) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // ratios.
    if (!(percentPainted > 0.0f)) return;
    if (engine::Button* discard = discardButton.Get()) discard->SetInteractable(true);
    const Data::LevelConstants* constants = LevelConstants();
    // With a minimum of 0.2, a ratio of 0.1 enables discard alone, exactly 0.2 still does not
    // enable submit, and 0.25 does.
    const float minimum = constants != nullptr ? constants->minLevelCompletion : 0.2f;
    if (percentPainted > minimum) {
        if (engine::Button* submit = submitButton.Get()) {
            // Checked before the button is enabled, so the sound marks the moment the minimum is
            // passed and does not repeat on later updates.
            if (!submit->interactable()) PlaySound(Sfx::Painting_Complete);
            submit->SetInteractable(true);
        }
    }
    if (PaintingTutorialController* tutorial = paintingTutorial.Get()) tutorial->NextStep();
}

void InGameScreen::OnStartPainting() {
    // The tutorial is marked as seen even if its controller is unset. The free-style one below
    // works the same way, but is reached only when the current design is free-style.
    if (PaintingTutorialController* tutorial = paintingTutorial.Get()) tutorial->TriggerTutorial();
    TutorialProgress::MarkSeen(PaintingTutorialController::PaintingTutorialId);
    Game::LevelManager* level = Game::LevelManager::Instance();
    const Data::DesignData* design = level != nullptr ? level->CurrentDesignData() : nullptr;
    if (design != nullptr && design->designType == Data::DesignType::FreeStyle) {
        if (CustomShoeTutorialController* tutorial = customShoeTutorial.Get()) tutorial->TriggerTutorial();
        TutorialProgress::MarkSeen(CustomShoeTutorialController::TUTORIAL_ID);
    }
}

void InGameScreen::OnPressSubmit() {
    Game::LevelManager* level = Game::LevelManager::Instance();
    // Presses outside the painting stage do nothing, and hasSubmitted keeps its value.
    if (level == nullptr || !level->IsActiveState(GameState::Painting)) return;
    hasSubmitted = true;
    ToggleSubmitButton(false);
    ToggleDiscardButton(false);
    ToggleReference(false);
    if (BrushTray* tray = brushTray.Get()) tray->SetTrayInactive();
    if (EnvironmentUnlockButton* environment = environmentUnlockButton.Get()) environment->Hide();
    // The HUD is already put away at this point. FinishPainting follows separately, through one of
    // the three routes below.
    level->PreFinishPainting();

    Game::GameManager* game = Game::GameManager::Instance();
    if (game != nullptr) {
        const Game::UserData* user = game->UserData();
        // The count includes the design being submitted: with 4 completed designs the call gets 5,
        // and with no user data it gets 1. FinishPaintingNow goes along as the callback that ends
        // the stage.
        game->TryShowAd((user != nullptr ? user->GetCompletedDesignCount() : 0) + 1, FinishPaintingNow);
    } else if (auto* dispatcher = Kestrion::Utils::MainThreadDispatcher::Instance()) {
        dispatcher->QueueAction(FinishPaintingNow);
    } else {
        engine::Log::Warning("[InGameScreen]:: no game manager or dispatcher; painting finishes at once");
        FinishPaintingNow();
    }
}

void InGameScreen::OnPressDiscard() {
    Game::LevelManager* level = Game::LevelManager::Instance();
    if (level == nullptr || !level->IsActiveState(GameState::Painting)) return;
    level->DiscardAllPaint();
    // Submit has to be earned again: the next update above the minimum enables it and replays the
    // completion sound.
    if (engine::Button* submit = submitButton.Get()) submit->SetInteractable(false);
    if (auto* haptics = Managers::HapticManager::Instance()) haptics->TriggerFeedback(Managers::HapticTypes::Success);
}

void InGameScreen::OnPressOpenSettings() {
    if (!IsActiveOrCovered()) return;
    UIManager* ui = UIManager::Instance();
    if (SettingsScreen* settings = ui ? ui->SettingsScreen() : nullptr)
        settings->Load(SettingsScreenData{true});
    else
        LogSkipped("SettingsScreen.Load");
}

void InGameScreen::ToggleScreenCanvas(bool interactable) {
    // Only interactability changes; the HUD stays as visible as it was.
    if (engine::CanvasGroup* group = screenCanvas.Get()) group->SetInteractable(interactable);
}

void InGameScreen::ToggleButton(engine::Transform* target, bool isOn) {
    if (target == nullptr) return;
    // A tween still running on this button is stopped first. Otherwise, hiding it right after
    // showing it would leave two tweens writing the same scale.
    engine::DOTween::Kill(target);
    engine::DOScale(target, isOn ? 1.0f : 0.0f, ButtonToggleTime);
}

void InGameScreen::ToggleSubmitButton(bool isOn) {
    if (engine::Button* button = submitButton.Get()) ToggleButton(button->transform(), isOn);
}

void InGameScreen::ToggleDiscardButton(bool isOn) {
    if (engine::Button* button = discardButton.Get()) ToggleButton(button->transform(), isOn);
}

void InGameScreen::ToggleTray(bool shouldShow) {
    // This and the two toggles below only set an animator flag, and do nothing without an
    // animator. The flags are independent, so changing one leaves the others as they were.
    if (animator) animator->SetBool(Bool_ShowTray, shouldShow);
}

void InGameScreen::ToggleReference(bool shouldShow) {
    if (animator) animator->SetBool(Bool_ShowReference, shouldShow);
}

void InGameScreen::ToggleReferenceZoom(bool isZoomed) {
    if (animator) animator->SetBool(Bool_ZoomReference, isZoomed);
}

void InGameScreen::PlayConfetti() {
    if (engine::ParticleSystem* particles = confettiParticles.Get()) particles->Play();
}

void InGameScreen::StartBoxing() {
    ToggleTray(true);
    if (BoxingTutorialController* tutorial = boxingTutorial.Get()) tutorial->StartBoxing();
}

void InGameScreen::SetShoePosition(const engine::Vector3& leftShoePos) {
    // Within this class, touches come back with the next Load, or with a Refocus from a view that
    // really took the focus.
    ToggleScreenCanvas(false);
    if (BoxingTutorialController* tutorial = boxingTutorial.Get()) tutorial->SetShoePosition(leftShoePos);
}

void InGameScreen::NextBoxingTutorialStep() {
    if (BoxingTutorialController* tutorial = boxingTutorial.Get()) tutorial->NextStep();
}

void InGameScreen::PurchaseFailed() {
    InsufficientFundsWidget* widget = insufficientFundsWidget.Get();
    if (widget == nullptr) return;
    // The widget's object may be inactive, so it is activated before it is asked to show itself.
    if (!widget->gameObject()->activeSelf()) widget->gameObject()->SetActive(true);
    widget->ShowAndHideWithDelay(1.0f);
}

} // namespace Vantorra::UI
