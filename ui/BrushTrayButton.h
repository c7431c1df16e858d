#pragma once
// A brush in the brush drawer: its icon when the player owns it, its locked icon otherwise.

#include "ui/AccessoryTrayButton.h"

#include "game/state/BrushAccessoryData.h"

namespace Vantorra::UI {

class BrushTrayButton : public AccessoryTrayButton<BrushTrayButton, Game::BrushAccessoryData> {
public:
    static constexpr const char* TypeName = "BrushTrayButton";

    const Game::BrushAccessoryData* BrushData() const { return Value(); }
    /// The brush's id ("" before Load).
    std::string BrushId() const;

    void Load(std::shared_ptr<Game::BrushAccessoryData> newValue, Callback callback, const std::string& itemName,
              bool selected) override;
};

} // namespace Vantorra::UI
