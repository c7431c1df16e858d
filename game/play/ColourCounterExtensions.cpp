/*
 * Measures how far a section's counted texels lie from a target colour, as one average weighted by
 * texel count. The counter overload only unpacks its data and resolves the target; the plain
 * overload does the sum.
 */
#include "game/play/ColourCounterExtensions.h"

#include "engine/paint/ColourCounter.h"
#include "engine/paint/PaletteColour.h"

#include <cmath>

namespace Vantorra::Game {

float ColourCounterExtensions::GetAverageColourDistance(const engine::ColourCounter& counter,
                                                        const engine::PaletteColour* target) {
    const engine::Color targetColour = target ? target->color() : engine::Color::black();
    return GetAverageColourDistance(counter.total(), counter.contributions(), targetColour);
}

float ColourCounterExtensions::GetAverageColourDistance(int total,
                                                        const std::vector<engine::ColourContribution>& contributions,
                                                        const engine::Color& target) {
    // Single precision throughout: ratings compare this against catalogue thresholds.
    const float texels = static_cast<float>(total);
    float sum = 0.0f;
    int counted = 0;
    for (const engine::ColourContribution& contribution : contributions) {
        const float dr = target.r - contribution.color.r;
        const float dg = target.g - contribution.color.g;
        const float db = target.b - contribution.color.b;
        const float distance = std::sqrt(dr * dr + dg * dg + db * db);
        // Each colour weighs in by its share of all texels, not of the matched ones. With a total
        // of 0 the divisions become 0/0, hence NaN.
        sum += distance * static_cast<float>(contribution.Count) / texels;
        counted += contribution.Count;
    }
    // Unmatched texels add distance 1 each: of 100 texels, 50 matched at distance 0.2 give 0.1 and
    // the other 50 add 0.5, so 0.6.
    sum += static_cast<float>(total - counted) / texels;
    return sum;
}

} // namespace Vantorra::Game
