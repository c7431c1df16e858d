#pragma once
// The game library's record kind: no fields of its own.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

namespace Vantorra::Data {

class GameContent : public Kestrion::Data::ContentItem {
public:
    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) { reader.ReadId(*this); }
};

} // namespace Vantorra::Data
