#pragma once
// A level (shoe model) with at least one completed design, as the saved entry keeps it.

#include "framework/Save/SaveFields.h"
#include "game/state/UserLevelDesignData.h"

#include <string>
#include <vector>

namespace Vantorra::Game {

struct UserLevelSaveData {
    /// Catalogue id of the level.
    std::string LevelID;
    /// The completed designs in completion order.
    std::vector<UserLevelDesignData> Designs;
    /// Index into Designs of the design the level's store shelf shows; readers treat an index out of
    /// range as 0.
    int DisplayDesignIndex = 0;

    /// Saved members, in this order.
    void DescribeSaveFields(SaveFields& fields) {
        fields.Add("LevelID", LevelID).Add("Designs", Designs).Add("DisplayDesignIndex", DisplayDesignIndex);
    }
};

} // namespace Vantorra::Game
