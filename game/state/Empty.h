#pragma once
// A record kind with no fields, for libraries whose base list is unused.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

namespace Vantorra::Data {

class Empty : public Kestrion::Data::ContentItem {
public:
    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) { reader.ReadId(*this); }
};

} // namespace Vantorra::Data
