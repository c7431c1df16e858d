#pragma once
// What the game measures on top of a section's colour counter.

#include "engine/math/Color.h"
#include "engine/paint/ColourContribution.h"

#include <vector>

namespace engine {
class ColourCounter;
class PaletteColour;
} // namespace engine

namespace Vantorra::Game {

class ColourCounterExtensions {
public:
    /// Average RGB distance (0..√3, alpha ignored) of the counter's texels from `target`'s colour,
    /// texels matched to no colour counting 1; NaN while the counter's total is 0. A null target
    /// counts as black.
    static float GetAverageColourDistance(const engine::ColourCounter& counter, const engine::PaletteColour* target);
    /// The same over plain counts: `total` texels under the mask, of which `contributions` matched.
    static float GetAverageColourDistance(int total, const std::vector<engine::ColourContribution>& contributions,
                                          const engine::Color& target);
};

} // namespace Vantorra::Game
