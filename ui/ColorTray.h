#pragma once
// The colour tray: one swatch per catalogue colour; selects its default colour on every load. Picking
// a premium paint clears its selection.

#include "ui/ColorTrayButton.h"
#include "ui/ToolTray.h"

#include "game/state/ColorSetup.h"

namespace Vantorra::Game {
class PremiumPaintAccessoryData;
} // namespace Vantorra::Game

namespace Vantorra::UI {

class ColorTray : public ToolTray<ColorTrayButton, Data::ColorSetup> {
public:
    /// Set once the premium-paint listener is added (the first Load).
    bool isInit = false;

    /// Rebuilds the swatches from the colour library and selects the default one.
    void Load() override;
    /// A premium paint was chosen: no colour stays selected.
    void OnPremiumPaintChosen(const Game::PremiumPaintAccessoryData& record);
    void OnDestroy() override;

private:
    engine::Subscription premiumPaintChosen;
};

} // namespace Vantorra::UI
