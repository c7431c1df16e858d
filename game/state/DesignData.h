#pragma once
// One design of a level: guided (match the reference) or free style.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

#include <string>

namespace Vantorra::Data {

class DesignData : public Kestrion::Data::ContentItem {
public:
    Data::DesignType designType = Data::DesignType::Guided;
    /// Asset path of the picture to match, also the design's picture on screens.
    std::string referenceImage;
    /// Optional alternative picture, used only while the debug switch for alternative shoes is on.
    std::string copyrightReferenceImage;

    /// The alternative picture when it is set and the debug switch is on; otherwise `referenceImage`.
    const std::string& ReferenceImage() const;

    /// Fills the record from one catalogue entry.
    void Read(const CatalogueReader& reader);
};

} // namespace Vantorra::Data
