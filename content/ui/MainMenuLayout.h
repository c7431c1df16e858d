#pragma once
// The store's main menu as the scene holds it: header, design-progress bar, special-shoe bar, the
// accessories / settings / shoe-progress buttons, the challenge, idle-bonus and cross-promotion
// elements (hidden until their flags allow them), the store hint pop-up and the locked-shelf hint.
// Laid out for the 1080 x 1920 reference canvas.

#include <string>

namespace engine {
class Transform;
}

namespace Vantorra::UI {
class MainMenuScreen;
class UIManager;
} // namespace Vantorra::UI

namespace Vantorra::Content {

class MainMenuLayout {
public:
    MainMenuLayout() = delete;

    /// Prefab name.
    static inline const std::string ScreenPrefab = "UI/MainMenuScreen";

    /// Registers the builder with the prefab registry; calling it again replaces it.
    static void Register();
    /// Builds the screen under `screenParent` (the screen manager's rectangle) and hands it to the
    /// registry as its main menu. Registers the prefab first when it is not there yet.
    static UI::MainMenuScreen* BuildInto(UI::UIManager& registry, engine::Transform* screenParent);
};

} // namespace Vantorra::Content
