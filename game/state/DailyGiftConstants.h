#pragma once
// Tuning of the daily gifts, held by the daily gift library.

#include "game/state/CatalogueReader.h"

namespace Vantorra::Data {

struct DailyGiftConstants {
    /// Sessions needed before days are counted for daily gifts.
    int minSessionsForGifts = 2;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) { reader.Read("minSessionsForGifts", minSessionsForGifts); }
};

} // namespace Vantorra::Data
