#pragma once
// A paint mesh rasterised once in UV space at a texture's resolution: the list of texels the mesh
// covers (texel centres inside a UV triangle), each with its object-space surface point and normal.
// The list is the section's mask: counters count exactly these texels, stamps paint only these.
// Texels are sorted by texture index; a texel covered by several triangles (overlapping UVs) is kept
// once, with the first triangle's surface point.

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/paint/PaintTexel.h"
#include "engine/paint/TexelGrid.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;

class TexelMask {
public:
    /// A run of texels with consecutive texture indices (part of one texture row, or several rows
    /// when the mask spans the texture's width): `length` texels from `textureIndex`, at local
    /// positions from `first`.
    struct Span {
        std::uint32_t textureIndex;
        std::uint32_t first;
        std::uint32_t length;
    };

    /// Rasterises the triangles (three vertex indices each) of a mesh given by its channels. Normals
    /// may be empty (face normals are used); indices past the vertices and degenerate UV triangles
    /// are skipped. Texels outside the texture (UVs beyond 0..1) are not part of the mask.
    static std::shared_ptr<const TexelMask> Rasterise(const std::vector<Vector3>& positions,
                                                      const std::vector<Vector3>& normals,
                                                      const std::vector<Vector2>& uvs,
                                                      const std::vector<int>& triangles, int width, int height);
    /// The mask of every submesh of `mesh` at width × height, shared with every other caller asking
    /// for the same mesh (same version) and size while one of them still holds it.
    static std::shared_ptr<const TexelMask> ForMesh(const std::shared_ptr<const Mesh>& mesh, int width,
                                                    int height);

    int width() const { return maskWidth; }
    int height() const { return maskHeight; }
    /// Number of texels under the mask.
    int count() const { return static_cast<int>(textureIndices.size()); }
    /// Texture index (y * width + x) of each texel, ascending.
    const std::vector<std::uint32_t>& indices() const { return textureIndices; }
    /// indices() as runs of consecutive texture indices, ascending: a pass over every texel can read
    /// the texture row by row instead of one gathered texel at a time.
    const std::vector<Span>& spans() const { return textureSpans; }
    /// Object-space surface point of each texel (same order as indices()).
    const std::vector<Vector3>& positions() const { return texelPositions; }
    /// Object-space unit normal of each texel (same order as indices()).
    const std::vector<Vector3>& normals() const { return texelNormals; }
    /// The texel at local position `i` as one record.
    PaintTexel Texel(int i) const { return {textureIndices[i], texelPositions[i], texelNormals[i]}; }
    /// Local position of a texture index in this mask, or -1 when the mask does not cover it.
    int LocalIndexOf(std::uint32_t textureIndex) const;
    /// True when the mask covers the texture index (one bit test).
    bool Covers(std::uint32_t textureIndex) const {
        const std::size_t word = textureIndex >> 6;
        return word < coverage.size() && ((coverage[word] >> (textureIndex & 63u)) & 1u) != 0;
    }
    /// False when the two masks' texel rectangles are disjoint (so they share no texel).
    bool MayOverlap(const TexelMask& other) const {
        if (count() == 0 || other.count() == 0) return false;
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
    /// Object-space box around every texel position (zero box for an empty mask).
    const Bounds& bounds() const { return localBounds; }
    /// Object-space surface area of the rasterised triangles.
    float surfaceArea() const { return area; }
    /// Spatial lookup over positions().
    const TexelGrid& grid() const { return texelGrid; }

private:
    TexelMask() = default;

    int maskWidth = 0;
    int maskHeight = 0;
    std::vector<std::uint32_t> textureIndices;
    std::vector<Span> textureSpans;
    std::vector<Vector3> texelPositions;
    std::vector<Vector3> texelNormals;
    std::vector<std::uint64_t> coverage; // one bit per texture texel
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
    Bounds localBounds;
    float area = 0.0f;
    TexelGrid texelGrid;
};

} // namespace engine
