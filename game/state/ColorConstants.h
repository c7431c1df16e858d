#pragma once
// The colour library's constants: none.

#include "game/state/CatalogueReader.h"

namespace Vantorra::Data {

struct ColorConstants {
    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader&) {}
};

} // namespace Vantorra::Data
