#pragma once
// The store's heads-up display, shown whenever the player is in the store and no pop-up covers it:
// the design-progress bar, the bar toward the next special shoe, the buttons to the accessories, the
// settings and the shoe progress, the challenge and idle-bonus buttons (shown only while their remote
// flags are on), a hint pop-up for the store, and the "designs to unlock" hint of a locked shelf. It
// also gates shelf taps: they count only a moment after the store was shown or uncovered.

#include "framework/UI/UIView.h"
#include "game/state/ShopPopupData.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Vantorra::UI {

class ChallengeButton;

class Header;
class LevelProgressBar;
class RewardedVideoButton;
class SpecialUnlockProgressBar;

class MainMenuScreen : public Kestrion::UI::UIScreen<> {
public:
    /// Seconds after a load or a refocus before shelf taps count.
    static constexpr float Refocus_Unlocked_Shoe_Timer = 0.5f;
    /// Seconds after a refocus before the locked-shelf hint may show again.
    static constexpr float Refocus_Locked_Shoe_Timer = 1.5f;
    /// Seconds of each fade of the locked-shelf hint, and how long it stays.
    static constexpr float Locked_Shoe_Fade_Time = 0.5f;
    static constexpr float Locked_Shoe_Hold_Time = 1.0f;

    // Set by the layout.
    engine::Ref<Header> header;
    engine::Ref<SpecialUnlockProgressBar> giftProgressBar;
    engine::Ref<engine::Button> accessoriesButton;
    engine::Ref<engine::CanvasGroup> lockedShoeCanvas;
    engine::Ref<engine::Text> lockedShoeLabel;
    engine::Ref<engine::CanvasGroup> screenCanvas;
    engine::Ref<LevelProgressBar> levelProgressBar;
    /// The challenge buttons' objects; the daily one shows while the Challenges flag is on, the
    /// weekly one never.
    engine::Ref<engine::GameObject> dailyChallengeButton;
    engine::Ref<engine::GameObject> weeklyChallengeButon;
    engine::Ref<RewardedVideoButton> idleMultiplierButton;
    /// The cross-promotion thumbnail (the cross-promotion provider's panel); hidden until
    /// cross-promotion runs, then shown while this menu is the top view.
    engine::Ref<engine::GameObject> crossPromoThumbnail;
    engine::Ref<engine::RectTransform> popUpContainer;
    engine::Ref<engine::Text> popUpTitle;
    engine::Ref<engine::Text> popUpDescription;

    /// Shelf taps count only while this is true (and the main menu is the active view).
    bool CanEditUnlockedShoe() const { return canEditUnlockedShoe; }
    void SetCanEditUnlockedShoe(bool value) { canEditUnlockedShoe = value; }
    /// Whether the locked-shelf hint may show now.
    bool CanShowLockedShoe() const { return canShowLockedShoe; }
    /// The challenge buttons' objects.
    engine::GameObject* DailyChallengeButton() const { return dailyChallengeButton.Get(); }
    engine::GameObject* ChallengesButton() const { return dailyChallengeButton.Get(); }
    /// The daily challenge button's widget (its badge), or nullptr.
    ChallengeButton* DailyChallengeButtonWidget() const;
    engine::GameObject* WeeklyChallengeButton() const { return weeklyChallengeButon.Get(); }
    /// The store hint pop-ups of the last load.
    const std::vector<Data::ShopPopupData>& PopUps() const { return popUps; }

    /// The main menu replaces the whole screen stack.
    bool OpenOnTopDefault() const override { return false; }
    /// Throws MissingReferenceError for the first missing one of giftProgressBar, lockedShoeLabel,
    /// header, levelProgressBar.
    void Init() override;
    using UIScreen::Load;
    /// Refreshes the bars, buttons and hint pop-up, opens the screen, uncovers the scene and starts
    /// the shelf-tap delay.
    void Load(bool openOnTop) override;
    void Enter() override;
    void Exit() override;
    /// Another screen opened on top: shelf taps and the locked-shelf hint stop at once.
    void Defocus(Kestrion::UI::IViewState* toState) override;
    /// The screen on top closed: shelf taps count again after 0.5 s, the locked hint after 1.5 s.
    void Refocus(Kestrion::UI::IViewState* fromState) override;
    /// Keeps the idle-bonus button's interactivity in step with the ad and the running bonus.
    void Update() override;
    /// Keeps the cross-promotion thumbnail shown while this menu is the top view, hidden otherwise.
    void LateUpdate() override;

    /// A locked shelf was tapped: fades in "n designs to unlock" (or the placeholder text) briefly,
    /// with a failure buzz and sound. Only while the main menu is the active, fully open view and the
    /// hint is allowed.
    void ShowLockedShoeContainer(bool isReal, int designsToUnlock);
    /// Shows the first hint entry for `completedLevels` when its design condition holds, else hides it.
    void LoadPopUp(int completedLevels, int completedDesigns);

    void OnPressOpenAccessoriesScreen();
    void OnPressOpenSettings();
    /// Forces the shoe progress pop-up unless every shoe is unlocked.
    void OnPressShoeProgress();
    /// Starts the idle-earnings bonus for a rewarded video.
    void OnPressIdleMultiplierBonus();

    /// The hint text for a locked shelf (the localised terms put together).
    static std::string LockedShoeText(bool isReal, int designsToUnlock);

private:
    // The cross-promotion thumbnail: shown and played once cross-promotion runs, hidden otherwise.
    void ShowCrossPromo();
    void HideCrossPromo();
    engine::Routine CR_WaitForABTestingManager();
    void StopDelays();
    void SetScreenInteractable(bool isInteractive);

    std::vector<Data::ShopPopupData> popUps;
    bool canShowLockedShoe = false;
    bool canEditUnlockedShoe = false;
    engine::RoutineHandle unlockedShoeCR;
    engine::RoutineHandle lockedShoeCR;
    engine::RoutineHandle abRoutine;
};

} // namespace Vantorra::UI
