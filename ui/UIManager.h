#pragma once
// The screen registry: the one scene component through which the rest of the game reaches a screen.
// It holds one reference per screen (set by the scene builder), the screen stack, the
// section-selection widget, its own canvas and the opaque overlay that hides the scene until the
// store's screen first loads. Screens are opened by calling their own Load; the registry only hands
// them out.
//
// The screen references are checked handles: a screen that was never built (or was destroyed) reads
// nullptr, so callers test what they get.

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/UI/ScreenManager.h"
#include "framework/Utils/MonoSingleton.h"

namespace Vantorra {
class LaceUpScreen;
} // namespace Vantorra

namespace Vantorra::UI {

class MainMenuScreen;
class InGameScreen;
class LevelCompleteScreen;
class LevelDetailsScreen;
class AccessoriesScreen;
class AccessoryUnlockedScreen;
class VIPLevelScreen;
class DesignCompleteScreen;
class GameCompleteScreen;
class DesignDetailsScreen;
class SettingsScreen;
class ShoeProgressScreen;
class ConsentScreen;
class DebugMenuScreen;
class DailyGiftScreen;
class OfflineRewardScreen;
class ChallengeParentScreen;
class ChallengeScreen;
class NoInternetScreen;
class SectionSelectWidget;

class UIManager : public Kestrion::Utils::MonoSingleton<UIManager> {
public:
    /// Seconds the start-up overlay takes to fade out.
    static constexpr float Hide_Scene_Object_Fade_Time = 2.0f;

    // Scene-builder references, in the order the scene lists them. Unset ones read nullptr.
    engine::Ref<Kestrion::UI::ScreenManager> screenManager;
    engine::Ref<Vantorra::UI::MainMenuScreen> mainMenuScreen;
    engine::Ref<Vantorra::UI::InGameScreen> inGameScreen;
    engine::Ref<Vantorra::UI::LevelCompleteScreen> levelCompleteScreen;
    engine::Ref<Vantorra::UI::LevelDetailsScreen> levelDetailsScreen;
    engine::Ref<Vantorra::UI::AccessoriesScreen> accessoriesScreen;
    engine::Ref<Vantorra::UI::AccessoryUnlockedScreen> accessoryUnlockedScreen;
    engine::Ref<Vantorra::UI::VIPLevelScreen> vipLevelScreen;
    engine::Ref<Vantorra::LaceUpScreen> laceUpScreen;
    engine::Ref<Vantorra::UI::DesignCompleteScreen> designCompleteScreen;
    engine::Ref<Vantorra::UI::GameCompleteScreen> gameCompleteScreen;
    engine::Ref<Vantorra::UI::DesignDetailsScreen> designDetailsScreen;
    engine::Ref<Vantorra::UI::SettingsScreen> settingsScreen;
    engine::Ref<Vantorra::UI::ShoeProgressScreen> shoeProgressScreen;
    engine::Ref<Vantorra::UI::ConsentScreen> consentScreen;
    engine::Ref<Vantorra::UI::DebugMenuScreen> debugMenuScreen;
    engine::Ref<Vantorra::UI::DailyGiftScreen> dailyGiftScreen;
    engine::Ref<Vantorra::UI::OfflineRewardScreen> offlineRewardScreen;
    engine::Ref<Vantorra::UI::ChallengeParentScreen> challengesScreen;
    engine::Ref<Vantorra::UI::ChallengeScreen> dailyChallengeScreen;
    engine::Ref<Vantorra::UI::ChallengeScreen> weeklyChallengeScreen;
    engine::Ref<Vantorra::UI::NoInternetScreen> noInternetScreen;
    engine::Ref<Vantorra::UI::SectionSelectWidget> sectionSelectWidget;
    /// The overlay that covers the scene during start-up; without one Init and ShowScene skip it.
    engine::Ref<engine::CanvasGroup> hideSceneCanvas;

    /// The stack every screen of the game lives on.
    Kestrion::UI::ScreenManager* ScreenManager() const { return screenManager.Get(); }
    Vantorra::UI::MainMenuScreen* MainMenuScreen() const { return mainMenuScreen.Get(); }
    Vantorra::UI::InGameScreen* InGameScreen() const { return inGameScreen.Get(); }
    Vantorra::UI::LevelCompleteScreen* LevelCompleteScreen() const { return levelCompleteScreen.Get(); }
    Vantorra::UI::LevelDetailsScreen* LevelDetailsScreen() const { return levelDetailsScreen.Get(); }
    Vantorra::UI::AccessoriesScreen* AccessoriesScreen() const { return accessoriesScreen.Get(); }
    Vantorra::UI::AccessoryUnlockedScreen* AccessoryUnlockedScreen() const {
        return accessoryUnlockedScreen.Get();
    }
    Vantorra::UI::VIPLevelScreen* VIPLevelScreen() const { return vipLevelScreen.Get(); }
    Vantorra::LaceUpScreen* LaceUpScreen() const { return laceUpScreen.Get(); }
    Vantorra::UI::DesignCompleteScreen* DesignCompleteScreen() const { return designCompleteScreen.Get(); }
    Vantorra::UI::GameCompleteScreen* GameCompleteScreen() const { return gameCompleteScreen.Get(); }
    Vantorra::UI::DesignDetailsScreen* DesignDetailsScreen() const { return designDetailsScreen.Get(); }
    Vantorra::UI::SettingsScreen* SettingsScreen() const { return settingsScreen.Get(); }
    Vantorra::UI::ShoeProgressScreen* ShoeProgressScreen() const { return shoeProgressScreen.Get(); }
    Vantorra::UI::ConsentScreen* ConsentScreen() const { return consentScreen.Get(); }
    Vantorra::UI::DebugMenuScreen* DebugMenuScreen() const { return debugMenuScreen.Get(); }
    Vantorra::UI::DailyGiftScreen* DailyGiftScreen() const { return dailyGiftScreen.Get(); }
    Vantorra::UI::OfflineRewardScreen* OfflineRewardScreen() const { return offlineRewardScreen.Get(); }
    /// The challenges parent screen (daily and weekly panels below it).
    Vantorra::UI::ChallengeParentScreen* ChallengesScreen() const { return challengesScreen.Get(); }
    Vantorra::UI::ChallengeScreen* DailyChallengeScreen() const { return dailyChallengeScreen.Get(); }
    Vantorra::UI::ChallengeScreen* WeeklyChallengeScreen() const { return weeklyChallengeScreen.Get(); }
    Vantorra::UI::NoInternetScreen* NoInternetScreen() const { return noInternetScreen.Get(); }
    /// The press-and-hold progress widget; shown in the level, hidden in the store by the game manager.
    Vantorra::UI::SectionSelectWidget* SectionSelectWidget() const { return sectionSelectWidget.Get(); }
    /// The canvas on the registry's own object, taken in Init (nullptr before, or when there is none).
    engine::Canvas* Canvas() const { return canvas.Get(); }

    /// True once the overlay has started to fade out; never reset for the rest of the run.
    bool HasLoadedScene() const { return hasLoadedScene; }

    /// Runs once, right after this component became the instance (when it wakes): takes the canvas
    /// and makes the overlay opaque and active so start-up happens behind it.
    void Init() override;
    /// Fades the overlay out over Hide_Scene_Object_Fade_Time and deactivates it at the end; only the
    /// first call of the run does anything. Called every time the store's screen loads.
    void ShowScene();

private:
    engine::Ref<engine::Canvas> canvas;
    bool hasLoadedScene = false;
};

} // namespace Vantorra::UI
