/*
 * Rasterises a mesh's triangles in UV space into texels with object-space positions and normals,
 * and shares the result between users of the same mesh. Rasterise gathers covered texels triangle
 * by triangle, sorts them by texture index, and derives the coverage bits, parallel arrays, spans
 * and grid from that order. ForMesh puts a mutex-guarded cache in front of it, and LocalIndexOf
 * searches the sorted indices.
 */
#include "engine/paint/TexelMask.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

// The weak pointers keep the cache from prolonging the life of a mesh or mask, so a mask stays
// available only while somebody else holds it.
struct CacheEntry {
    std::weak_ptr<const Mesh> mesh;
    const Mesh* meshAddress = nullptr;
    std::uint64_t meshVersion = 0;
    int width = 0;
    int height = 0;
    std::weak_ptr<const TexelMask> mask;
};

std::mutex cacheMutex;
std::vector<CacheEntry> cache;

} // namespace

std::shared_ptr<const TexelMask> TexelMask::Rasterise(const std::vector<Vector3>& positions,
                                                      const std::vector<Vector3>& normals,
                                                      const std::vector<Vector2>& uvs,
                                                      const std::vector<int>& triangles, int width, int height) {
    std::shared_ptr<TexelMask> mask(new TexelMask());
    mask->maskWidth = std::max(width, 0);
    mask->maskHeight = std::max(height, 0);
    // An unusable size gives an empty mask, not null.
    if (width <= 0 || height <= 0) return mask;

    // Indices are checked against the shorter list, so triangles whose vertices lack a UV are
    // skipped instead of read past the end.
    const std::size_t vertexCount = std::min(positions.size(), uvs.size());
    const bool haveNormals = normals.size() >= vertexCount;
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(width) * height, 0);
    std::vector<PaintTexel> texels;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);

    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0) continue;
        if (static_cast<std::size_t>(std::max({i0, i1, i2})) >= vertexCount) continue;

        const Vector3& p0 = positions[i0];
        const Vector3& p1 = positions[i1];
        const Vector3& p2 = positions[i2];
        const Vector3 faceCross = Vector3::Cross(p1 - p0, p2 - p0);
        // Added before the UV tests, so a triangle that yields no texel still counts in the area
        // handed to the grid.
        mask->area += 0.5f * faceCross.magnitude();
        const Vector3 faceNormal = faceCross.normalized();

        // Texel (x, y) has its centre at uv ((x + 0.5) / w, (y + 0.5) / h); in these coordinates the
        // centres sit on whole numbers.
        const float ax = uvs[i0].x * w - 0.5f, ay = uvs[i0].y * h - 0.5f;
        // On a texture 4 texels wide, u = 0.125 becomes 0.125 * 4 - 0.5 = 0, the first centre, and
        // u = 1 becomes 3.5, half a texel past the last.
        const float bx = uvs[i1].x * w - 0.5f, by = uvs[i1].y * h - 0.5f;
        const float cx = uvs[i2].x * w - 0.5f, cy = uvs[i2].y * h - 0.5f;
        // Mirrored UVs give a negative value; dividing by it below makes the weights positive
        // inside the triangle for either winding.
        const float doubleArea = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        if (!(std::fabs(doubleArea) > 1e-12f)) continue; // degenerate in UV space (or NaN)

        // Only centres inside the triangle's box are visited: corners from 1.3 to 4.6 give x = 2
        // to 4. The small margin keeps centres that rounding put just outside, and the clamp cuts
        // off UVs beyond the texture instead of wrapping them.
        const float minX = std::max(0.0f, std::ceil(std::min({ax, bx, cx}) - 1e-4f));
        const float maxX = std::min(w - 1.0f, std::floor(std::max({ax, bx, cx}) + 1e-4f));
        const float minY = std::max(0.0f, std::ceil(std::min({ay, by, cy}) - 1e-4f));
        const float maxY = std::min(h - 1.0f, std::floor(std::max({ay, by, cy}) + 1e-4f));
        // A sliver can fall between centres: 2.2 to 2.8 gives a first column of 3 and a last of 2,
        // so nothing is drawn.
        if (!(minX <= maxX && minY <= maxY)) continue;

        const float inv = 1.0f / doubleArea;
        // A centre exactly on a shared edge belongs to both triangles; the covered map keeps it once.
        const float tolerance = -1e-5f;
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
            const float py = static_cast<float>(y);
            for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
                const float px = static_cast<float>(x);
                // Barycentric weights: each is the signed area of the triangle formed by the
                // centre and the two other corners, divided by the whole. The third follows
                // because they sum to 1.
                const float w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) * inv;
                const float w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) * inv;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < tolerance || w1 < tolerance || w2 < tolerance) continue;
                const std::uint32_t index = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width) +
                                            static_cast<std::uint32_t>(x);
                // Where UVs overlap, the first triangle in the list keeps the texel, so a texel
                // has just one place on the mesh.
                if (covered[index]) continue;
                covered[index] = 1;
                PaintTexel texel;
                texel.index = index;
                texel.position = p0 * w0 + p1 * w1 + p2 * w2;
                if (haveNormals) {
                    texel.normal = (normals[i0] * w0 + normals[i1] * w1 + normals[i2] * w2).normalized();
                    // Vertex normals that point opposite ways can cancel to zero, and the flat
                    // face normal then takes over.
                    if (texel.normal.sqrMagnitude() == 0.0f) texel.normal = faceNormal;
                } else {
                    texel.normal = faceNormal;
                }
                texels.push_back(texel);
            }
        }
    }

    // Texels arrive in triangle order; the spans and the binary search in LocalIndexOf both need
    // ascending indices.
    std::sort(texels.begin(), texels.end(),
              [](const PaintTexel& a, const PaintTexel& b) { return a.index < b.index; });
    // One bit per texel, rounded up to whole 64-bit words: 100 texels take (100 + 63) / 64 = 2
    // words.
    mask->coverage.assign((static_cast<std::size_t>(width) * height + 63) / 64, 0);
    if (!texels.empty()) {
        mask->minX = width;
        mask->minY = height;
    }
    for (const PaintTexel& texel : texels) {
        // Index 70, for example, sets bit 6 of word 1.
        mask->coverage[texel.index >> 6] |= std::uint64_t{1} << (texel.index & 63u);
        const int x = static_cast<int>(texel.index % static_cast<std::uint32_t>(width));
        const int y = static_cast<int>(texel.index / static_cast<std::uint32_t>(width));
        mask->minX = std::min(mask->minX, x);
        mask->maxX = std::max(mask->maxX, x);
        mask->minY = std::min(mask->minY, y);
        mask->maxY = std::max(mask->maxY, y);
    }
    mask->textureIndices.reserve(texels.size());
    mask->texelPositions.reserve(texels.size());
    mask->texelNormals.reserve(texels.size());
    for (const PaintTexel& texel : texels) {
        mask->textureIndices.push_back(texel.index);
        mask->texelPositions.push_back(texel.position);
        mask->texelNormals.push_back(texel.normal);
    }
    for (std::uint32_t i = 0; i < mask->textureIndices.size(); ++i) {
        const std::uint32_t index = mask->textureIndices[i];
        if (!mask->textureSpans.empty()) {
            Span& last = mask->textureSpans.back();
            // Indices 5, 6, 7, 12 make a span of length 3 at 5 and one of length 1 at 12. Only the
            // index is compared, so a span can run on from the end of one row into the next.
            if (last.textureIndex + last.length == index) {
                ++last.length;
                continue;
            }
        }
        mask->textureSpans.push_back(Span{index, i, 1});
    }
    if (!texels.empty()) {
        Vector3 lo = texels.front().position, hi = lo;
        for (const PaintTexel& texel : texels) {
            lo = Vector3::Min(lo, texel.position);
            hi = Vector3::Max(hi, texel.position);
        }
        mask->localBounds.SetMinMax(lo, hi);
    }
    // Built from the sorted positions, so the grid's local indices match those of the parallel
    // arrays.
    mask->texelGrid.Build(mask->texelPositions, mask->area);
    return mask;
}

std::shared_ptr<const TexelMask> TexelMask::ForMesh(const std::shared_ptr<const Mesh>& mesh, int width,
                                                    int height) {
    if (!mesh) return nullptr;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        for (const CacheEntry& entry : cache) {
            if (entry.meshAddress != mesh.get() || entry.meshVersion != mesh->Version() ||
                entry.width != width || entry.height != height)
                continue;
            // A new mesh can be given the address of a freed one; locking the weak pointer proves
            // that the entry belongs to this very object.
            if (entry.mesh.lock() != mesh) continue;
            if (auto held = entry.mask.lock()) return held;
        }
    }
    // The mutex is free during this slow step, so other lookups can proceed. Two threads may
    // therefore build the same mask at once; each then gets its own equal copy.
    auto mask = Rasterise(mesh->vertices(), mesh->normals(), mesh->uv(), mesh->triangles(), width, height);
    std::lock_guard<std::mutex> lock(cacheMutex);
    // Dead entries are swept out whenever a mask is added, which keeps the linear search short.
    std::erase_if(cache, [](const CacheEntry& e) { return e.mask.expired() || e.mesh.expired(); });
    cache.push_back(CacheEntry{mesh, mesh.get(), mesh->Version(), width, height, mask});
    return mask;
}

int TexelMask::LocalIndexOf(std::uint32_t textureIndex) const {
    // With indices 3, 8, 9, asking for 8 gives 1, while 5 lands on 8, does not match and gives -1.
    auto it = std::lower_bound(textureIndices.begin(), textureIndices.end(), textureIndex);
    if (it == textureIndices.end() || *it != textureIndex) return -1;
    return static_cast<int>(it - textureIndices.begin());
}

} // namespace engine
