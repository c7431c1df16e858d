#pragma once
// Uniform grid over a mask's object-space texel positions, so a stamp visits only the texels near it.
// Texels are stored cell by cell (local index and position side by side) to keep a query's reads
// contiguous; the grid never changes after Build.

#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class TexelGrid {
public:
    /// Buckets `positions` (local index = position in the list). `surfaceArea` (object units²) sizes
    /// the cells so that each holds a few dozen texels on average.
    void Build(const std::vector<Vector3>& positions, float surfaceArea);

    /// Calls fn(localIndex, position) for every texel in the cells overlapping the box [lo, hi]
    /// (object space); texels near the box may be visited too, so callers test the exact shape.
    template <typename Fn>
    void ForEachInBox(const Vector3& lo, const Vector3& hi, Fn&& fn) const {
        if (cellStart.empty()) return;
        int x0, y0, z0, x1, y1, z1;
        if (!CellRange(lo, hi, x0, y0, z0, x1, y1, z1)) return;
        for (int z = z0; z <= z1; ++z) {
            for (int y = y0; y <= y1; ++y) {
                const std::size_t row = (static_cast<std::size_t>(z) * ny + y) * nx;
                const std::uint32_t begin = cellStart[row + x0];
                const std::uint32_t end = cellStart[row + x1 + 1];
                for (std::uint32_t i = begin; i < end; ++i) fn(cellTexels[i], cellPositions[i]);
            }
        }
    }

    float cellSize() const { return size; }
    int cellCount() const { return nx * ny * nz; }

private:
    bool CellRange(const Vector3& lo, const Vector3& hi, int& x0, int& y0, int& z0, int& x1, int& y1,
                   int& z1) const;
    int CellOf(float value, float originValue, int cells) const {
        const float c = std::floor((value - originValue) * inverseSize);
        if (!(c > 0.0f)) return 0; // also NaN
        return c >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(c);
    }

    Vector3 origin;
    Vector3 extentMax;
    float size = 1.0f;
    float inverseSize = 1.0f;
    int nx = 0, ny = 0, nz = 0;
    std::vector<std::uint32_t> cellStart; // nx*ny*nz + 1 offsets into the two lists below
    std::vector<std::uint32_t> cellTexels;
    std::vector<Vector3> cellPositions;
};

} // namespace engine
