#pragma once
// A pair of laces in the laces tray.

#include "ui/AccessoryTrayButton.h"

#include "game/state/LacesAccessoryData.h"

namespace Vantorra::UI {

class LacesTrayButton : public AccessoryTrayButton<LacesTrayButton, Game::LacesAccessoryData> {
public:
    static constexpr const char* TypeName = "LacesTrayButton";
    const Game::LacesAccessoryData* LacesData() const { return Value(); }
};

} // namespace Vantorra::UI
