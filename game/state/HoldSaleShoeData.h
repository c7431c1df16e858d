#pragma once
// The normal design just completed, held at its previous price until the level-complete screen
// settles the new one. Not saved.

#include <string>

namespace Vantorra::Game {

struct HoldSaleShoeData {
    /// The design's price before this completion (0 for a new design).
    float PreviousSalePrice = 0.0f;
    std::string LevelId;
    std::string DesignId;
};

} // namespace Vantorra::Game
