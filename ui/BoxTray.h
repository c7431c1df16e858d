#pragma once
// The box tray: selects its default box on load; a pick counts only until the box opens.

#include "ui/BoxTrayButton.h"
#include "ui/ToolTray.h"

namespace Vantorra::UI {

class BoxTray : public ToolTray<BoxTrayButton, Game::ShoeBoxAccessoryData> {
public:
    /// Rebuilds the buttons from the accessories library's boxes and selects the default box.
    void Load() override;
    /// Accepted only while the level's shoe box can still change material; an accepted pick is also
    /// stored as the player's selected box. A refused pick changes nothing.
    void ItemPicked(BoxTrayButton* button, const Game::ShoeBoxAccessoryData& data) override;
    /// Whether a pick would be accepted now.
    static bool CanChangeBox();
};

} // namespace Vantorra::UI
