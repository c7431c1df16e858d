/*
 * Caches the falloff curve per emitter and converts the tiling settings to a world-space tile
 * size.
 */
#include "engine/paint/PaintEmitter.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

const float* PaintEmitter::FalloffTable() const {
    if (hardness == 1.0f) return nullptr;
    if (tableHardness != hardness) {
        for (int i = 0; i <= FalloffSteps; ++i)
            falloffTable[i] = Falloff(static_cast<float>(i) / static_cast<float>(FalloffSteps), hardness);
        tableHardness = hardness;
    }
    return falloffTable.data();
}

// Callers divide by the result, so non-positive tiling counts as 1 and a zero scale is ignored;
// tiling 4 with scale 2 gives 0.5.
float PaintEmitter::TileSize() const {
    float size = tiling > 0.0f ? 1.0f / tiling : 1.0f;
    if (Transform* t = tileTransform.Get()) {
        const float s = std::fabs(t->localScale().x);
        if (s > 0.0f) size *= s;
    }
    return size;
}

} // namespace engine
