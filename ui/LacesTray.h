#pragma once
// The laces tray: selects its default laces on load; a pick counts only until the first lace step.

#include "ui/LacesTrayButton.h"
#include "ui/ToolTray.h"

namespace Vantorra::UI {

class LacesTray : public ToolTray<LacesTrayButton, Game::LacesAccessoryData> {
public:
    /// Rebuilds the buttons from the accessories library's laces and selects the default pair.
    void Load() override;
    /// Accepted only while the current shoe's laces controller can still change material; an accepted
    /// pick is also stored as the player's selected laces. A refused pick changes nothing.
    void ItemPicked(LacesTrayButton* button, const Game::LacesAccessoryData& data) override;
    /// Whether a pick would be accepted now.
    static bool CanChangeLaces();
};

} // namespace Vantorra::UI
