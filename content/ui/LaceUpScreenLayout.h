#pragma once
// The lacing stage's screen as the scene holds it: the screen itself (stretched over its parent, no
// graphic of its own so it never takes a touch), the eyelet marker it creates at run time, and the
// burst played at an eyelet when the lace reaches it. Laid out for the 1080 x 1920 reference canvas.

#include <string>

namespace engine {
class Transform;
} // namespace engine

namespace Vantorra {
class LaceUpScreen;
} // namespace Vantorra

namespace Vantorra::UI {
class UIManager;
} // namespace Vantorra::UI

namespace Vantorra::Content {

class LaceUpScreenLayout {
public:
    LaceUpScreenLayout() = delete;

    /// Prefab names.
    static inline const std::string ScreenPrefab = "UI/LaceUpScreen";
    static inline const std::string IndicatorPrefab = "UI/EyeletIndicator";
    /// The eyelet burst, spawned through the effects pool by the shoe's burst components.
    static const std::string& BurstPrefab();
    /// Canvas units of a marker's side.
    static constexpr float IndicatorSize = 120.0f;

    /// Registers the three builders with the prefab registry; calling it again replaces them.
    static void Register();
    /// Builds the screen, closed, under `screenParent` (when null: the registry's screen stack, else the
    /// registry's own object) and hands it to the registry as its lacing screen. Registers the prefabs
    /// first when they are not there yet.
    static LaceUpScreen* BuildInto(UI::UIManager& registry, engine::Transform* screenParent = nullptr);
};

} // namespace Vantorra::Content
