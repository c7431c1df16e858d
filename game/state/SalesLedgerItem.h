#pragma once
// One sale of an idle-sales cycle: which completed design sold and for how much.

#include <string>

namespace Vantorra::Game {

struct SalesLedgerItem {
    std::string LevelId;
    std::string DesignId;
    /// Soft currency earned by the sale.
    float SaleAmount = 0.0f;
};

} // namespace Vantorra::Game
