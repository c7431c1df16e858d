#pragma once
// Tuning of the challenges, held by the challenge library.

#include "game/state/CatalogueReader.h"

namespace Vantorra::Data {

struct ChallengeConstants {
    /// Currency added to the big reward per period index.
    float dailyBigRewardIncrement = 100.0f;
    float weeklyBigRewardIncrement = 100.0f;
    int maxCustomShoeLimit = 5;
    int shoeWorthLimit = 1000;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.Read("dailyBigRewardIncrement", dailyBigRewardIncrement);
        reader.Read("weeklyBigRewardIncrement", weeklyBigRewardIncrement);
        reader.Read("maxCustomShoeLimit", maxCustomShoeLimit);
        reader.Read("shoeWorthLimit", shoeWorthLimit);
    }
};

} // namespace Vantorra::Data
