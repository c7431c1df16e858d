#pragma once
// One kind of rating bonus listed in the game constants.

#include "game/state/CatalogueReader.h"

namespace Vantorra::Data {

struct RatingBonusData {
    RatingBonusType BonusType = RatingBonusType::PerfectMatch;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) { reader.ReadEnum("BonusType", BonusType); }
};

} // namespace Vantorra::Data
