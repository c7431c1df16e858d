#pragma once
// The challenges screen (header, title, daily / weekly tabs, each tab's panel with its countdown,
// mission rows and big reward) and the badge on the store's daily challenge button, laid out for the
// 1080 x 1920 reference canvas. Mission rows are a prefab the panels instantiate.

#include <string>

namespace engine {
class Transform;
}

namespace Vantorra::UI {
class UIManager;
}

namespace Vantorra::Content {

class ChallengeScreensLayout {
public:
    ChallengeScreensLayout() = delete;

    static inline const std::string ScreenPrefab = "UI/ChallengeParentScreen";
    static inline const std::string RowPrefab = "UI/ChallengeRow";
    /// Pitch of the mission rows (reference pixels).
    static constexpr float RowHeight = 210.0f;

    static void Register();
    /// Builds the screen under `screenParent`, hands it and its two panels to the registry, and gives
    /// the main menu's daily challenge button (when the registry has a main menu) its badge and
    /// handler. Registers first.
    static void BuildInto(UI::UIManager& registry, engine::Transform* screenParent);
};

} // namespace Vantorra::Content
