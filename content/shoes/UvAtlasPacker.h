#pragma once
// Lays the sections' unwrapped charts into one square texture so each section owns a rectangle of
// it (its island). Charts are in world units, so one scale for all keeps the texel density even.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Vantorra::Content {

class UvAtlasPacker {
public:
    /// One section's chart: a world-unit 2D coordinate and a piece number per vertex. Pieces of a
    /// section (a sole's wall and its tread, say) are laid side by side inside the section's island.
    struct Chart {
        std::vector<engine::Vector2> coordinates;
        std::vector<int> pieces;
        /// Output: texture coordinates (0..1, v up) per vertex.
        std::vector<engine::Vector2> uvs;
        /// Output: the island in texels (x, y from the bottom-left corner; whole numbers).
        engine::Rect islandTexels;
    };

    /// `atlasSize` texels square; islands keep `margin` texels from each other and from the edges.
    UvAtlasPacker(int atlasSize, int margin) : atlasSize(atlasSize), margin(margin) {}

    /// Packs every chart and fills its outputs; returns the texels per world unit used. Throws
    /// std::runtime_error when nothing fits (a chart with no vertices is given an empty island).
    float Pack(std::vector<Chart>& charts) const;

private:
    int atlasSize;
    int margin;
};

} // namespace Vantorra::Content
