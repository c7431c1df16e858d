/*
 * Reads a design from its catalogue entry and chooses which of its two pictures is shown.
 */
#include "game/state/DesignData.h"

#include "game/state/CatalogueHooks.h"

namespace Vantorra::Data {

const std::string& DesignData::ReferenceImage() const {
    // The switch is read on every call, so toggling it takes effect at the next read.
    if (!copyrightReferenceImage.empty() && CatalogueHooks::UseAlternativeShoes())
        return copyrightReferenceImage;
    return referenceImage;
}

void DesignData::Read(const CatalogueReader& reader) {
    reader.ReadId(*this);
    reader.ReadEnum("designType", designType);
    reader.Read("referenceImage", referenceImage);
    reader.Read("copyrightReferenceImage", copyrightReferenceImage);
}

} // namespace Vantorra::Data
