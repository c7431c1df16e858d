#pragma once
// A colour swatch of the colour tray. A locked colour is drawn white with the lock icon and ignores
// presses.

#include "ui/TrayButton.h"

#include "game/state/ColorSetup.h"

#include "engine/math/Color.h"

namespace engine {
class PaletteColour;
} // namespace engine

namespace Vantorra::UI {

class ColorTrayButton : public TrayButton<ColorTrayButton, Data::ColorSetup> {
public:
    static constexpr const char* TypeName = "ColorTrayButton";

    /// The swatch.
    engine::Ref<engine::Image> colorImage;
    /// Optional palette colour carried with the swatch; takes the record's colour on Load.
    engine::Ref<engine::PaletteColour> colorComponent;
    /// Shown with the selection. Optional.
    engine::Ref<engine::GameObject> selectedContainer;
    /// Shown while the colour is locked. Optional.
    engine::Ref<engine::GameObject> lockIcon;
    bool isLocked = false;

    /// The colour this swatch stands for (the record's, also while it is drawn white as locked).
    const engine::Color& Colour() const { return colour; }

    void Load(std::shared_ptr<Data::ColorSetup> newValue, Callback callback, const std::string& itemName,
              bool selected) override;
    void ToggleSelected(bool selected, bool immediate) override;
    /// Button hook: hands the swatch to the tray unless it is locked.
    void OnPressSelect();

private:
    engine::Color colour = engine::Color::white();
};

} // namespace Vantorra::UI
