#pragma once
// The accessories screen (header, title, laces / boxes / paints tabs, the list of rows, the free-cash
// button) and the accessory-unlocked pop-up, laid out for the 1080 x 1920 reference canvas. The
// list's rows are a prefab the screen spawns from the UI pool.

#include <string>

namespace engine {
class Transform;
}

namespace Vantorra::UI {
class UIManager;
}

namespace Vantorra::Content {

class AccessoriesScreensLayout {
public:
    AccessoriesScreensLayout() = delete;

    static inline const std::string ScreenPrefab = "UI/AccessoriesScreen";
    static inline const std::string RowPrefab = "UI/AccessoryListItem";
    static inline const std::string UnlockedPrefab = "UI/AccessoryUnlockedScreen";
    /// Pitch of the list's rows (reference pixels).
    static constexpr float RowHeight = 170.0f;

    /// Registers the three builders (again when already registered).
    static void Register();
    /// Builds both screens under `screenParent` and hands them to the registry; registers first.
    static void BuildInto(UI::UIManager& registry, engine::Transform* screenParent);
};

} // namespace Vantorra::Content
