#pragma once
// The level details screen (designer artwork, name plate, description, earnings, pips and a 2 x 2 grid
// of design tiles) and the design details screen (the spinning shoe, its box and the display, edit,
// share and back buttons), laid out for the 1080 x 1920 reference canvas.

#include <string>

namespace engine {
class Transform;
}

namespace Vantorra::UI {
class UIManager;
}

namespace Vantorra::Content {

class DetailsScreensLayout {
public:
    DetailsScreensLayout() = delete;

    /// Prefab names.
    static inline const std::string LevelDetailsPrefab = "UI/LevelDetailsScreen";
    static inline const std::string DesignDetailsPrefab = "UI/DesignDetailsScreen";
    /// Design tiles of the level details grid.
    static constexpr int DesignTiles = 4;

    /// Registers the builders with the prefab registry; calling it again replaces them.
    static void Register();
    /// Builds both screens under `screenParent` (the screen manager's rectangle) and hands them to the
    /// registry. Registers the prefabs first when they are not there yet.
    static void BuildInto(UI::UIManager& registry, engine::Transform* screenParent);
};

} // namespace Vantorra::Content
