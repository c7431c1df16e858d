#pragma once
// A shoe box in the box tray.

#include "ui/AccessoryTrayButton.h"

#include "game/state/ShoeBoxAccessoryData.h"

namespace Vantorra::UI {

class BoxTrayButton : public AccessoryTrayButton<BoxTrayButton, Game::ShoeBoxAccessoryData> {
public:
    /// Name used in logs and missing-reference errors.
    static constexpr const char* TypeName = "BoxTrayButton";
    /// The box this button shows; null before Load.
    const Game::ShoeBoxAccessoryData* BoxData() const { return Value(); }
};

} // namespace Vantorra::UI
