#pragma once
// The shoe progress pop-up as the scene holds it: a dimmed full-screen panel with a card carrying the
// title (or the new shoe's name), the next shoe's silhouette, the progress bar, the claim button, the
// continue button and the rewarded speed-up button, plus confetti and an unlock burst. Laid out for
// the 1080 x 1920 reference canvas.

#include <string>

namespace engine {
class Transform;
}

namespace Vantorra::UI {
class UIManager;
}

namespace Vantorra::Content {

class ShoeProgressLayout {
public:
    ShoeProgressLayout() = delete;

    /// Prefab name of the screen.
    static inline const std::string ShoeProgressPrefab = "UI/ShoeProgressScreen";
    /// Animator controller of the screen (assets/animators/<name>.json).
    static inline const std::string ControllerName = "ShoeProgressScreen";

    /// Registers the builder with the prefab registry; calling it again replaces it.
    static void Register();
    /// Builds the screen under `screenParent` (the screen manager's rectangle) and hands it to the
    /// registry. Registers the prefab first when it is not there yet.
    static void BuildInto(UI::UIManager& registry, engine::Transform* screenParent);
};

} // namespace Vantorra::Content
