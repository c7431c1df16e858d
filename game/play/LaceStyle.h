#pragma once
// The order in which a shoe's eyelets are laced. Eyelet indices count the left row first (0..3 from
// the top), then the right row (4..7).

#include <algorithm>
#include <vector>

namespace Vantorra::Game {

struct LaceStyle {
    /// Eyelets a lace style names.
    static constexpr int NumEyelets = 8;

    /// The order eyelet indices are laced in; the first is where the lace starts.
    std::vector<int> eyeletOrder{4, 1, 6, 3, 7, 2, 5, 0};

    const std::vector<int>& Eyelets() const { return eyeletOrder; }
    /// Exactly NumEyelets entries, each in 0..NumEyelets-1, all different.
    bool Valid() const { return FitsEyelets(NumEyelets); }
    /// Whether the order names each of a shoe's `eyeletCount` eyelets exactly once (so every
    /// position of the order can be looked up on that shoe). False for a count below 1.
    bool FitsEyelets(int eyeletCount) const {
        if (eyeletCount < 1 || static_cast<int>(eyeletOrder.size()) != eyeletCount) return false;
        std::vector<bool> seen(static_cast<std::size_t>(eyeletCount), false);
        for (int index : eyeletOrder) {
            if (index < 0 || index >= eyeletCount || seen[static_cast<std::size_t>(index)]) return false;
            seen[static_cast<std::size_t>(index)] = true;
        }
        return true;
    }
};

} // namespace Vantorra::Game
