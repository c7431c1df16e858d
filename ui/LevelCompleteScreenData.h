#pragma once
// What the game manager hands the level-complete screen when the boxed pair is finished.

#include "engine/core/Object.h"

namespace Vantorra::Data {
class DesignData;
class LevelData;
} // namespace Vantorra::Data

namespace Vantorra::Game {
class ShoeBoxUI;
}

namespace Vantorra::UI {

struct LevelCompleteScreenData {
    /// Catalogue-owned records of the level and design.
    Data::LevelData* LevelData = nullptr;
    Data::DesignData* DesignData = nullptr;
    /// Stars, 0 to 5.
    int Rating = 0;
    /// The box's checklist and price tag (empty handle: the screen tallies without them).
    engine::Ref<Game::ShoeBoxUI> ShoeBoxUI;
    /// Painted ratio, 0..1.
    float PercentagePainted = 0.0f;
    bool UsedPremiumPaint = false;
};

} // namespace Vantorra::UI
