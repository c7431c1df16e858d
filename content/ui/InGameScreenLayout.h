#pragma once
// The in-game HUD as the scene holds it, laid out for the 1080 x 1920 portrait reference canvas:
// the reference panel (top left), submit and discard (top right), the decoration button under the
// header, the tool panel at the bottom (four tabs over the trays), the brush drawer above the panel's
// right edge with the three brush sizes beside its handle, the confetti and the insufficient-funds
// notice. Also the five tray button templates, spawned through the UI pool.

#include <string>

namespace engine {
class Transform;
} // namespace engine

namespace Vantorra::UI {
class InGameScreen;
class UIManager;
} // namespace Vantorra::UI

namespace Vantorra::Content {

class InGameScreenLayout {
public:
    InGameScreenLayout() = delete;

    /// Prefab names.
    static inline const std::string ScreenPrefab = "UI/InGameScreen";
    static inline const std::string ColorButtonPrefab = "UI/ColorTrayButton";
    static inline const std::string PremiumPaintButtonPrefab = "UI/PremiumPaintTrayButton";
    static inline const std::string BrushButtonPrefab = "UI/BrushTrayButton";
    static inline const std::string LacesButtonPrefab = "UI/LacesTrayButton";
    static inline const std::string BoxButtonPrefab = "UI/BoxTrayButton";

    /// Canvas units of the layout's reference screen.
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    /// Height of the tool panel at the bottom of the screen, tabs included.
    static constexpr float PanelHeight = 600.0f;
    static constexpr float TabHeight = 130.0f;

    /// Registers the builders with the prefab registry; calling it again replaces them.
    static void Register();
    /// Builds the HUD into the registry's screen stack and hands it to the registry as its in-game
    /// screen. When the registry has no stack yet, one is made on a full-screen rectangle under the
    /// registry's canvas (scaled to the reference screen), with an event system fed from the touches
    /// and the mouse. Registers the prefabs first when they are not there yet.
    static UI::InGameScreen* BuildInto(UI::UIManager& registry);
};

} // namespace Vantorra::Content
