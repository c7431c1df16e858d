/*
 * Sorts texel positions into a uniform 3D grid with a counting sort and turns query boxes into
 * cell ranges. Build chooses a cell size, counts the texels per cell, sums the counts into offsets
 * and places each texel in its cell's slice. CellRange relies on the origin, extent and cell
 * counts that Build stored.
 */
#include "engine/paint/TexelGrid.h"

namespace engine {

namespace {
// Average texels per cell the grid aims at: small enough that a brush reads few texels it rejects,
// large enough that the offsets stay a small fraction of the texel data.
constexpr float kTexelsPerCell = 24.0f;
constexpr int kMaxCellsPerAxis = 256;
constexpr std::size_t kMaxCells = std::size_t{1} << 21;
} // namespace

void TexelGrid::Build(const std::vector<Vector3>& positions, float surfaceArea) {
    cellStart.clear();
    cellTexels.clear();
    cellPositions.clear();
    nx = ny = nz = 0;
    if (positions.empty()) return;

    Vector3 lo = positions.front();
    Vector3 hi = lo;
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    const Vector3 extent = hi - lo;
    const float largest = std::max({extent.x, extent.y, extent.z});

    // Texels cover the surface, not the volume: a cell of side s on the surface holds about
    // s² / (area per texel) texels.
    float cell = 0.0f;
    // For example, area 6 with 14400 texels gives sqrt(24 * 6 / 14400) = 0.1 units per side.
    if (surfaceArea > 0.0f) cell = std::sqrt(kTexelsPerCell * surfaceArea / static_cast<float>(positions.size()));
    // Without a usable area the cell is a sixteenth of the longest side, or 1 when all texels
    // share one point.
    if (!(cell > 0.0f) || !std::isfinite(cell)) cell = largest > 0.0f ? largest / 16.0f : 1.0f;
    cell = std::max(cell, largest / static_cast<float>(kMaxCellsPerAxis));
    if (!(cell > 0.0f)) cell = 1.0f;

    auto axisCells = [&](float e, float s) { return std::max(1, static_cast<int>(std::floor(e / s)) + 1); };
    for (;;) {
        nx = axisCells(extent.x, cell);
        ny = axisCells(extent.y, cell);
        nz = axisCells(extent.z, cell);
        // The axis limit alone is not enough: 256 cells on each axis would be over 16 million
        // against a limit of 2097152, so the cell grows by a quarter until the total fits.
        if (static_cast<std::size_t>(nx) * ny * nz <= kMaxCells) break;
        cell *= 1.25f;
    }
    origin = lo;
    extentMax = hi;
    size = cell;
    inverseSize = 1.0f / cell;

    const std::size_t cells = static_cast<std::size_t>(nx) * ny * nz;
    std::vector<std::uint32_t> cellOf(positions.size());
    cellStart.assign(cells + 1, 0);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3& p = positions[i];
        // Cells are numbered with x fastest, then y, then z. ForEachInBox needs this order to read
        // a run of cells along x as one slice.
        const std::size_t c =
            (static_cast<std::size_t>(CellOf(p.z, origin.z, nz)) * ny + CellOf(p.y, origin.y, ny)) * nx +
            CellOf(p.x, origin.x, nx);
        cellOf[i] = static_cast<std::uint32_t>(c);
        // Counting one place ahead lets the running sum produce start offsets: counts 2, 0, 3
        // become 0, 2, 2, 5.
        ++cellStart[c + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
    // This copy advances as cells fill, leaving cellStart intact for queries.
    std::vector<std::uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
    cellTexels.resize(positions.size());
    cellPositions.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::uint32_t slot = fill[cellOf[i]]++;
        cellTexels[slot] = static_cast<std::uint32_t>(i);
        cellPositions[slot] = positions[i];
    }
}

bool TexelGrid::CellRange(const Vector3& lo, const Vector3& hi, int& x0, int& y0, int& z0, int& x1, int& y1,
                          int& z1) const {
    const float slack = size * 1e-3f;
    // CellOf clamps to the border cells, so a box wholly outside must be refused here or it would
    // visit texels at the edge.
    if (hi.x < origin.x - slack || hi.y < origin.y - slack || hi.z < origin.z - slack) return false;
    if (lo.x > extentMax.x + slack || lo.y > extentMax.y + slack || lo.z > extentMax.z + slack) return false;
    if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return false; // also rejects NaN
    x0 = CellOf(lo.x, origin.x, nx);
    y0 = CellOf(lo.y, origin.y, ny);
    z0 = CellOf(lo.z, origin.z, nz);
    x1 = CellOf(hi.x, origin.x, nx);
    y1 = CellOf(hi.y, origin.y, ny);
    z1 = CellOf(hi.z, origin.z, nz);
    return true;
}

} // namespace engine
