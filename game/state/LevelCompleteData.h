#pragma once
// What a finished level hands to the player state to record the design. Not saved.

#include "game/play/SavedShoeTexturePaths.h"

#include <string>

namespace Vantorra::Game {

struct LevelCompleteData {
    std::string LevelId;
    std::string DesignId;
    /// Star rating reached (0..5).
    int Rating = 0;
    /// The committed texture file names of the design.
    SavedShoeTexturePaths TexturePaths;
    bool UsedPremiumPaints = false;
};

} // namespace Vantorra::Game
