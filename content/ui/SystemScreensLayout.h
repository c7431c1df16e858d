#pragma once
// The screens that serve the game rather than play it, as the scene holds them: settings, consent,
// game complete (each a dimmed full-screen panel with a card), the no-internet panel (an
// always-active holder whose panel child blocks the store while offline) and, in debug builds, the
// developer menu. Laid out for the 1080 x 1920 reference canvas.

#include <string>

namespace engine {
class Transform;
}

namespace Vantorra::UI {
class UIManager;
}

namespace Vantorra::Content {

class SystemScreensLayout {
public:
    SystemScreensLayout() = delete;

    /// Prefab names.
    static inline const std::string SettingsPrefab = "UI/SettingsScreen";
    static inline const std::string ConsentPrefab = "UI/ConsentScreen";
    static inline const std::string GameCompletePrefab = "UI/GameCompleteScreen";
    static inline const std::string NoInternetPrefab = "UI/NoInternetScreen";
    static inline const std::string DebugMenuPrefab = "UI/DebugMenuScreen";

    /// The publisher's consent prompts, each on its own canvas above every screen and ad view.
    static constexpr int ConsentSortingOrder = 1100;
    static constexpr const char* PrivacyPanelName = "~Pellora.PLGDPR";
    static constexpr const char* TrackingPromptName = "TrackingPromptView";
    /// Paths under the privacy panel's root: the two versions, their toggles (Toggle0..2 under each
    /// version's card), the shared accept button and the second version's settings page.
    static constexpr const char* PrivacyV1Path = "GDPR";
    static constexpr const char* PrivacyV2Path = "GDPRV2";
    static constexpr const char* PrivacyPlayPath = "PlayButton";
    static constexpr const char* PrivacySettingsButtonPath = "GDPRV2/Card/PrivacySettingsButton";
    static constexpr const char* PrivacySettingsPanelPath = "SettingsPanel";
    static constexpr const char* PrivacyBackPath = "SettingsPanel/Card/BackButton";
    /// Paths under the tracking dialog's root.
    static constexpr const char* TrackingAllowPath = "Dim/Card/AllowButton";
    static constexpr const char* TrackingDenyPath = "Dim/Card/DenyButton";

    /// Builds the privacy panel (hidden) with its PLGDPR module and installs the tracking dialog as the
    /// tracking prompt's view. Call inside the scene's build scope, so the module wakes wired.
    static void BuildConsentPrompts();

    /// Registers the builders with the prefab registry; calling it again replaces them.
    static void Register();
    /// Builds the screens under `screenParent` (the screen manager's rectangle) and hands them to the
    /// registry; the developer menu only when `withDebugMenu`. The no-internet panel goes last so it
    /// covers every screen. Registers the prefabs first when they are not there yet.
    static void BuildInto(UI::UIManager& registry, engine::Transform* screenParent, bool withDebugMenu);
};

} // namespace Vantorra::Content
