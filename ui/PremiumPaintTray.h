#pragma once
// The premium-paint tray: selects nothing on load; picking a colour clears its selection.

#include "ui/PremiumPaintTrayButton.h"
#include "ui/ToolTray.h"

namespace Vantorra::Data {
class ColorSetup;
} // namespace Vantorra::Data

namespace Vantorra::UI {

class PremiumPaintTray : public ToolTray<PremiumPaintTrayButton, Game::PremiumPaintAccessoryData> {
public:
    /// Set once the colour listener is added (the first Load).
    bool isInit = false;

    /// Rebuilds the buttons from the accessories library's premium paints, none selected.
    void Load() override;
    /// A colour was chosen: no premium paint stays selected.
    void OnColourChosen(const Data::ColorSetup& record);
    void OnDestroy() override;

private:
    engine::Subscription colourChosen;
};

} // namespace Vantorra::UI
