#pragma once
// One paint colour of the colour tray.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

#include "engine/math/Color.h"

#include <string>

namespace Vantorra::Data {

class ColorSetup : public Kestrion::Data::ContentItem {
public:
    /// The colour's name; painting code names the colour's paint object after it.
    std::string _name;
    engine::Color _color;
    /// Shown locked in the colour tray.
    bool isLocked = false;

    const std::string& Name() const { return _name; }
    const engine::Color& Color() const { return _color; }

    /// Fills the record from one catalogue entry.
    void Read(const CatalogueReader& reader) {
        reader.ReadId(*this);
        reader.Read("_name", _name);
        reader.Read("_color", _color);
        reader.Read("isLocked", isLocked);
    }
};

} // namespace Vantorra::Data
