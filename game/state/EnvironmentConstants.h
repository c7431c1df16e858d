#pragma once
// Tuning of the store decorations, held by the environment library.

#include "game/state/CatalogueReader.h"

namespace Vantorra::Data {

struct EnvironmentConstants {
    /// Completed designs needed before decorations are offered.
    int upgradesFirstLevel = 5;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) { reader.Read("upgradesFirstLevel", upgradesFirstLevel); }
};

} // namespace Vantorra::Data
