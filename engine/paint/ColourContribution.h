#pragma once
// How many texels of a counter's mask matched one palette colour at the latest read-back.

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class PaletteColour;

struct ColourContribution {
    /// The palette colour object (reads empty once destroyed).
    Ref<PaletteColour> Colour;
    /// Its colour when the counter took its palette.
    Color color;
    /// Texels whose nearest palette colour this is.
    int Count = 0;
};

} // namespace engine
