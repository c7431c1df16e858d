#pragma once
// What the design details screen is opened with: the player's records of the level and of the design,
// the catalogue level and what the edit button does.

#include "game/state/UserLevelDesignData.h"
#include "game/state/UserLevelSaveData.h"

#include <functional>

namespace Vantorra::Data {
class NormalLevelData;
}

namespace Vantorra::UI {

struct DesignDetailsScreenData {
    /// The level's completion record (lives in the player state; nullptr when there is none).
    Game::UserLevelSaveData* UserLevelSaveData = nullptr;
    /// The design's completion record (lives in the player state; nullptr when there is none).
    Game::UserLevelDesignData* UserLevelDesignData = nullptr;
    /// The catalogue level (owned by the level library).
    Data::NormalLevelData* LevelData = nullptr;
    /// Run by the edit button; starts the level with this design again. May be empty.
    std::function<void()> OnPressEdit;
};

} // namespace Vantorra::UI
