#pragma once
// A pair of laces in the laces tray.

#include "ui/AccessoryTrayButton.h"

#include "game/state/LacesAccessoryData.h"

namespace Vantorra::UI {

class LacesTrayButton : public AccessoryTrayButton<LacesTrayButton, Game::LacesAccessoryData> {
public:
    /// Name used in logs and missing-reference errors.
    static constexpr const char* TypeName = "LacesTrayButton";
    /// The laces this button shows; null before Load.
    const Game::LacesAccessoryData* LacesData() const { return Value(); }
};

} // namespace Vantorra::UI
