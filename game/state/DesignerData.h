#pragma once
// A designer: the name shown with a level and the two sky colours that tint it.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

#include "engine/math/Color.h"

#include <string>

namespace Vantorra::Data {

class DesignerData : public Kestrion::Data::ContentItem {
public:
    std::string designerName;
    /// Asset path of the designer's background sprite.
    std::string designerBackground;
    /// Top and bottom colours of the level's sky and of the screens' gradients.
    engine::Color backgroundTopColour = engine::Color::white();
    engine::Color backgroundBottomColour = engine::Color::white();

    /// Fills the record from one catalogue entry.
    void Read(const CatalogueReader& reader) {
        reader.ReadId(*this);
        reader.Read("designerName", designerName);
        reader.Read("designerBackground", designerBackground);
        reader.Read("backgroundTopColour", backgroundTopColour);
        reader.Read("backgroundBottomColour", backgroundBottomColour);
    }
};

} // namespace Vantorra::Data
