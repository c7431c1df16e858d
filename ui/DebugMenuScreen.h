#pragma once
// The developer screen: buttons that unlock content, add currency, preview backgrounds and VIP
// offers, shift the day and challenge clocks, switch the option flags the game reads, unlock or take
// away each store decoration, play the debug level, and reach the ad network (its debugger panel, a
// rewarded ad nobody waits for).
//
// The option flags are static: the game reads them whether or not the screen was built, and the
// screen is built in debug builds only, so a release build always runs with the defaults. They are
// never saved.

#include "framework/UI/UIView.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::UI {

class DebugEnvironmentButton;

/// The option flags with their defaults.
struct DebugMenuFlags {
    bool justResetProgress = false;
    bool backgroundOverride = false;
    bool areShoesIllegal = false;
    bool hideReferenceImage = false;
    bool hideHeader = false;
    bool hideSubmit = false;
    bool hideDiscard = false;
    bool teleportBrush = true;
    bool isShowingUI = true;
    bool isShowingAds = true;
};

class DebugMenuScreen : public Kestrion::UI::UIScreen<> {
public:
    // ---- option flags (defaults hold until a button changes them) ----
    static bool JustResetProgress() { return flags.justResetProgress; }
    static void SetJustResetProgress(bool value) { flags.justResetProgress = value; }
    static bool BackgroundOverride() { return flags.backgroundOverride; }
    static void SetBackgroundOverride(bool value) { flags.backgroundOverride = value; }
    static bool AreShoesIllegal() { return flags.areShoesIllegal; }
    static void SetAreShoesIllegal(bool value) { flags.areShoesIllegal = value; }
    static bool HideReferenceImage() { return flags.hideReferenceImage; }
    static void SetHideReferenceImage(bool value) { flags.hideReferenceImage = value; }
    static bool HideHeader() { return flags.hideHeader; }
    static void SetHideHeader(bool value) { flags.hideHeader = value; }
    static bool HideSubmit() { return flags.hideSubmit; }
    static void SetHideSubmit(bool value) { flags.hideSubmit = value; }
    static bool HideDiscard() { return flags.hideDiscard; }
    static void SetHideDiscard(bool value) { flags.hideDiscard = value; }
    static bool TeleportBrush() { return flags.teleportBrush; }
    static void SetTeleportBrush(bool value) { flags.teleportBrush = value; }
    static bool IsShowingUI() { return flags.isShowingUI; }
    static bool IsShowingAds() { return flags.isShowingAds; }
    /// Puts every flag back to its default (tests, a new scene).
    static void ResetFlags() { flags = DebugMenuFlags{}; }

    /// Raised with the new IsShowingUI / IsShowingAds by their buttons.
    static inline engine::Event<bool> OnHideUIChanged;
    static inline engine::Event<bool> OnHideAdsChanged;

    // ---- set by the layout ----
    engine::Ref<engine::Button> adMediationButton;
    engine::Ref<engine::Button> nextVipLevelButton;
    engine::Ref<engine::Button> skipLevelButton;
    engine::Ref<engine::Text> hideAdsButtonLabel;
    engine::Ref<engine::Text> hideUIButtonLabel;
    engine::Ref<engine::Text> gameBackgroundButtonLabel;
    engine::Ref<engine::Text> toggleCopyrightedShoesButtonLabel;
    engine::Ref<engine::Text> unlockAllShoesButtonLabel;
    engine::Ref<engine::Text> unlockAllAccessoriesButtonLabel;
    engine::Ref<engine::Text> hideReferenceButtonLabel;
    engine::Ref<engine::Text> hideHeaderButtonLabel;
    engine::Ref<engine::Text> hideSubmitButtonLabel;
    engine::Ref<engine::Text> hideDiscardButtonLabel;
    engine::Ref<engine::Text> toggleBrushTeleportLabel;
    engine::Ref<engine::Text> cumulativeDaysLabel;
    /// Parent of the decoration buttons, one per catalogue decoration, built at the first Load.
    engine::Ref<engine::Transform> environmentButtonsContainer;
    /// Prefab of a decoration button (holds a DebugEnvironmentButton).
    std::string environmentButtonPrefab;

    float cashToAdd = 1000.0f;

    bool OpenOnTopDefault() const override { return true; }
    /// Base Init, then requires the references the labels need; the first one missing fails with
    /// "No <field> assigned to DebugMenuScreen object.".
    void Init() override;
    using UIScreen::Load;
    /// Fills every label from the flags and the player state, clears JustResetProgress and
    /// BackgroundOverride, then opens.
    void Load(bool openOnTop) override;

    /// "Disabled" when `shouldDisable`, else "Enabled".
    static std::string ToggleEnabledString(bool shouldDisable) { return shouldDisable ? "Disabled" : "Enabled"; }
    /// Every normal level is unlocked: by the same rule the game manager uses for "all levels".
    bool HasCompletedAllLevels() const;
    bool HasUnlockedAllAccessories() const { return true; }
    /// The designer whose sky the background button previews.
    int CurrentGameBackground() const { return currentGameBackground; }

    void OnPressHideAds();
    void OnPressHideUI();
    void OnPressResetProgress();
    /// Steps to the next designer's sky (nothing without designers) and sets BackgroundOverride.
    void OnPressToggleBackground();
    void OnPressToggleCopyrightedShoes();
    void OnPressUnlockAllShoes();
    void OnPressUnlockAllAccessories() {}
    void OnPressAddCash();
    void OnPressToggleReferenceImage();
    void OnPressToggleHeader();
    void OnPressToggleSubmit();
    void OnPressToggleDiscard();
    void OnPressToggleBrushTeleport();
    void OnPressSkipLevel();
    void OnPressClose();
    void OnPressCumulativeDaysButton();
    void OnPressNextDailyChallengeDayButton();
    void OnPressNextWeeklyChallengeWeekButton();
    void OnPressNextVIPLevel();
    /// Plays the catalogue's debug level with its first design (logged when there is none).
    void OnPressPlayDebugLevel();
    /// Opens the ad network's debugger panel through the ad mediator.
    void OnPressShowMediationDebugger();
    /// Shows a rewarded ad that nobody waits for: no close and no reward callback.
    void OnPressShowRV();

    /// Builds the decoration buttons the first time, then shows each decoration's unlock state.
    void LoadEnvironmentButtons();
    /// The decoration buttons, in catalogue order.
    const std::vector<engine::Ref<DebugEnvironmentButton>>& EnvironmentButtons() const { return environmentUnlockButtons; }

    /// Called by the level load while BackgroundOverride is set: applies the previewed designer's sky
    /// once and clears the override.
    void ShowDebugBackground();

private:
    using Flags = DebugMenuFlags;
    static inline Flags flags;

    void ApplySky(int designerIndex);
    void RefreshLabels();

    bool hasInitEnvironments = false;
    std::vector<engine::Ref<DebugEnvironmentButton>> environmentUnlockButtons;
    int currentGameBackground = 0;
    int addedCumulativeDays = 0;
    std::vector<std::string> debugOfferedVipLevelIds;
};

} // namespace Vantorra::UI
