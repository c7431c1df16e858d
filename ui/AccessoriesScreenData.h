#pragma once
// What opens the accessories screen: whether every row counts as owned (a debug view) and the item
// to bring into view (its tab opens).

namespace Vantorra::Game {
class AccessoryData;
}

namespace Vantorra::UI {

struct AccessoriesScreenData {
    bool IsDebugView = false;
    /// The row to centre and the tab to open; nullptr for none.
    const Game::AccessoryData* ScrollToItem = nullptr;
};

/// What opens the accessory-unlocked pop-up: the item (an accessory or a brush), whether it was
/// obtained outside the accessories screen and whether the store's pop-up chain continues after it.
struct AccessoryUnlockScreenData {
    const Game::AccessoryData* AccessoryData = nullptr;
    bool UnlockedInGame = false;
    bool ProgressGameFlow = false;
};

} // namespace Vantorra::UI
