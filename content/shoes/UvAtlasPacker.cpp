/*
 * Measures the bounding box of every piece, then tries one common scale for all charts, packing
 * each chart's pieces into an island and the islands into the atlas. A failed attempt is dropped
 * whole and repeated at a smaller scale, so the charts' outputs are written only once both levels
 * fit. The same shelf packer serves both levels and gives positions relative to its container, so
 * the final coordinates add up margin, island corner and piece corner.
 */
#include "content/shoes/UvAtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

namespace Vantorra::Content {

using engine::Vector2;

namespace {

struct Box {
    Vector2 min;
    Vector2 max;
};

struct Placed {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// Shelf packing, tallest first; returns false when the shelves grow past `limitHeight`.
bool PackShelves(std::vector<Placed>& items, int limitWidth, int limitHeight, int gap, int& usedWidth,
                 int& usedHeight) {
    // Only this index list is sorted. The items keep their places, so callers can still match
    // results to charts and pieces by index.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].height > items[b].height; });
    int x = 0, y = 0, shelf = 0;
    usedWidth = 0;
    for (std::size_t index : order) {
        Placed& item = items[index];
        if (item.width > limitWidth) return false;
        // The x > 0 test keeps a shelf's first item from wrapping. With a limit of 100 and a gap
        // of 2, widths 60 and 30 go to x 0 and 62; then 94 + 20 passes 100, so a width of 20 opens
        // the next shelf.
        if (x > 0 && x + item.width > limitWidth) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        item.x = x;
        item.y = y;
        x += item.width + gap;
        shelf = std::max(shelf, item.height);
        usedWidth = std::max(usedWidth, item.x + item.width);
    }
    usedHeight = y + shelf;
    return usedHeight <= limitHeight;
}

} // namespace

float UvAtlasPacker::Pack(std::vector<Chart>& charts) const {
    // Bounding boxes of every piece of every chart.
    std::vector<std::map<int, Box>> boxes(charts.size());
    double area = 0.0;
    for (std::size_t c = 0; c < charts.size(); ++c) {
        const Chart& chart = charts[c];
        for (std::size_t v = 0; v < chart.coordinates.size(); ++v) {
            const Vector2 p = chart.coordinates[v];
            // A piece's first vertex opens its box as a single point and later ones widen it. The
            // pieces array needs an entry for each coordinate.
            auto [it, added] = boxes[c].try_emplace(chart.pieces[v], Box{p, p});
            if (!added) {
                it->second.min = Vector2::Min(it->second.min, p);
                it->second.max = Vector2::Max(it->second.max, p);
            }
        }
        for (const auto& [piece, box] : boxes[c])
            area += (box.max.x - box.min.x) * (box.max.y - box.min.y);
    }
    const int usable = atlasSize - 2 * margin;
    if (area <= 0.0 || usable <= 0) throw std::runtime_error("nothing to lay out in the texture atlas");

    // Start from a generous fill and shrink until the islands fit.
    float scale = static_cast<float>(std::sqrt(0.6 * usable * usable / area));
    const int pieceGap = 2;
    // The first scale makes the boxes cover 60% of the usable square: 1000 usable texels and an
    // area of 60 give 100 texels per unit. Each retry takes 4% off, so 17 retries about halve it.
    for (int attempt = 0; attempt < 200; ++attempt, scale *= 0.96f) {
        std::vector<std::vector<Placed>> pieces(charts.size());
        std::vector<Placed> islands(charts.size());
        bool fits = true;
        for (std::size_t c = 0; c < charts.size() && fits; ++c) {
            int sum = 0, widest = 0;
            for (const auto& [piece, box] : boxes[c]) {
                Placed p;
                p.width = static_cast<int>(std::ceil((box.max.x - box.min.x) * scale)) + 2;
                p.height = static_cast<int>(std::ceil((box.max.y - box.min.y) * scale)) + 2;
                sum += p.width * p.height;
                widest = std::max(widest, p.width);
                pieces[c].push_back(p);
            }
            // Aims at a roughly square island: rectangles totalling 5000 texels get a width of
            // 100. The widest piece raises that limit when it needs more, up to the usable width.
            const int limit = std::min(usable, std::max(widest, static_cast<int>(std::sqrt(sum * 2.0))));
            fits = PackShelves(pieces[c], limit, usable, pieceGap, islands[c].width, islands[c].height);
        }
        if (!fits) continue;
        int width = 0, height = 0;
        if (!PackShelves(islands, usable, usable, margin, width, height)) continue;

        for (std::size_t c = 0; c < charts.size(); ++c) {
            Chart& chart = charts[c];
            const Placed& island = islands[c];
            chart.islandTexels =
                engine::Rect(static_cast<float>(margin + island.x), static_cast<float>(margin + island.y),
                             static_cast<float>(island.width), static_cast<float>(island.height));
            std::map<int, Vector2> origin;
            // The map runs in ascending piece number here and where the sizes were stored, so k
            // picks the rectangle that belongs to the piece.
            std::size_t k = 0;
            for (const auto& [piece, box] : boxes[c]) {
                const Placed& p = pieces[c][k++];
                // One texel of padding inside each piece's rectangle keeps filtering off its neighbour.
                origin[piece] = Vector2(chart.islandTexels.x + p.x + 1.0f - box.min.x * scale,
                                        chart.islandTexels.y + p.y + 1.0f - box.min.y * scale);
            }
            chart.uvs.resize(chart.coordinates.size());
            for (std::size_t v = 0; v < chart.coordinates.size(); ++v) {
                // The origin already has the box's scaled minimum taken off, so scaling the raw
                // coordinate and adding it lands inside the piece's rectangle.
                const Vector2 o = origin[chart.pieces[v]];
                chart.uvs[v] = Vector2((o.x + chart.coordinates[v].x * scale) / atlasSize,
                                       (o.y + chart.coordinates[v].y * scale) / atlasSize);
            }
        }
        return scale;
    }
    throw std::runtime_error("the sections do not fit into the texture atlas");
}

} // namespace Vantorra::Content
