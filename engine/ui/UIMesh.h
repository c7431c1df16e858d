#pragma once
// Triangles a graphic draws, filled by Graphic::PopulateMesh. Text meshes may use several glyph
// atlases; `atlasOfTriangle` then says which one each triangle samples (empty for one texture).

#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UIMesh {
    std::vector<UIVertex> vertices;
    /// Three indices per triangle, counter-clockwise seen from the front.
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// Adds a quad from corners lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(bl);
        vertices.push_back(tl);
        vertices.push_back(tr);
        vertices.push_back(br);
        indices.insert(indices.end(), {base, base + 3, base + 2, base + 2, base + 1, base});
    }
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

} // namespace engine
