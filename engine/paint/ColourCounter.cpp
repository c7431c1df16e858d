#include "engine/paint/ColourCounter.h"

#include "engine/paint/PaletteColour.h"
#include "engine/paint/TexelMask.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr std::size_t kMaxPalette = 65534;
constexpr unsigned kCacheBits = 12;

inline std::uint32_t Pack(const Color32& c) {
    std::uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

// What decides a texel's class: its RGB, and in the top byte 1 when its alpha reaches the cut.
inline std::uint32_t Reduce(std::uint32_t pixel, std::uint32_t cut) {
    return (pixel & 0x00FFFFFFu) | (static_cast<std::uint32_t>((pixel >> 24) >= cut) << 24);
}

inline std::size_t CacheIndex(std::uint32_t pixel) {
    return static_cast<std::size_t>((pixel * 2654435761u) >> (32 - kCacheBits));
}

} // namespace

void ColourCounter::SetPalette(std::vector<Ref<PaletteColour>> colours) {
    explicitPalette = std::move(colours);
    paletteChanged = true;
}

int ColourCounter::Count(const PaletteColour* colour) const {
    if (!colour) return 0;
    for (const ColourContribution& c : published)
        if (c.Colour.Get() == colour) return c.Count;
    return 0;
}

void ColourCounter::Contribute(int count) {
    for (ColourContribution& c : published) c.Count = count;
    RequestRecount();
}

bool ColourCounter::ResultsCurrent() const {
    return !paletteChanged && paletteVersion == PaletteColour::Version() && threshold == takenThreshold &&
           alphaCut == takenAlphaCut;
}

void ColourCounter::TakePalette() {
    const std::vector<Color> before = std::move(paletteColours);
    const float beforeThreshold = takenThreshold;
    const int beforeCut = alphaCutValue;
    paletteRefs.clear();
    paletteColours.clear();
    if (!explicitPalette.empty()) {
        for (const auto& ref : explicitPalette)
            if (ref && paletteRefs.size() < kMaxPalette) paletteRefs.push_back(ref);
    } else {
        for (PaletteColour* colour : PaletteColour::Active())
            if (paletteRefs.size() < kMaxPalette) paletteRefs.emplace_back(colour);
    }
    for (const auto& ref : paletteRefs) paletteColours.push_back(ref->color());
    paletteVersion = PaletteColour::Version();
    paletteChanged = false;
    takenThreshold = threshold;
    takenAlphaCut = alphaCut;
    // Smallest byte alpha b with b / 255 >= alphaCut; 256 counts nothing.
    const float cut = std::ceil(alphaCut * 255.0f - 1e-3f);
    alphaCutValue = cut <= 0.0f ? 0 : (cut >= 256.0f ? 256 : static_cast<int>(cut));
    // The cache memoises a function of the palette, threshold and cut; it survives a recount that
    // changed none of them.
    const bool same = before.size() == paletteColours.size() && beforeThreshold == takenThreshold &&
                      beforeCut == alphaCutValue &&
                      std::equal(before.begin(), before.end(), paletteColours.begin(), [](const Color& a, const Color& b) {
                          return a.r == b.r && a.g == b.g && a.b == b.b;
                      });
    if (!same) cache.fill(CacheSlot{});
}

std::uint16_t ColourCounter::ClassifySlow(std::uint32_t pixel) const {
    const auto uncounted = static_cast<std::uint16_t>(paletteColours.size());
    if ((pixel >> 24) == 0) return uncounted;
    const float r = static_cast<float>(pixel & 0xFFu) / 255.0f;
    const float g = static_cast<float>((pixel >> 8) & 0xFFu) / 255.0f;
    const float b = static_cast<float>((pixel >> 16) & 0xFFu) / 255.0f;
    float best = std::numeric_limits<float>::infinity();
    std::uint16_t bestSlot = uncounted;
    for (std::size_t i = 0; i < paletteColours.size(); ++i) {
        const Color& c = paletteColours[i];
        const float dr = r - c.r, dg = g - c.g, db = b - c.b;
        const float d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            bestSlot = static_cast<std::uint16_t>(i);
        }
    }
    const float limit = takenThreshold * takenThreshold + 1e-6f;
    return best <= limit ? bestSlot : uncounted;
}

std::uint16_t ColourCounter::Classify(std::uint32_t pixel) {
    return Lookup(Reduce(pixel, static_cast<std::uint32_t>(alphaCutValue)));
}

std::uint16_t ColourCounter::Lookup(std::uint32_t pixel) {
    CacheSlot& slot = cache[CacheIndex(pixel)];
    const std::uint64_t key = static_cast<std::uint64_t>(pixel) | (std::uint64_t{1} << 32);
    if (slot.key != key) {
        slot.key = key;
        slot.slot = ClassifySlow(pixel);
    }
    return slot.slot;
}

void ColourCounter::Recount(const TexelMask& mask, const Color32* pixels) {
    TakePalette();
    const std::size_t n = static_cast<std::size_t>(mask.count());
    nearest.resize(n);
    counts.assign(paletteColours.size() + 1, 0);
    if (n == 0) return;
    std::uint16_t* out = nearest.data();
    int* tally = counts.data();
    // The mask is walked as runs of consecutive texels, so the texture is read row by row, four
    // texels per load, not gathered one index at a time. Each group of four is reduced to what
    // decides its colour (RGB and whether alpha reaches the cut). Paint lies in patches of one
    // colour, so a group equal to the previous texel is taken in one step and a run is tallied once
    // when it ends; other texels go through the direct-mapped cache, with a tally per lane so their
    // adds do not wait on each other.
    const std::size_t slots = paletteColours.size() + 1;
    lanes.assign(slots * 4, 0);
    int* lane[4] = {lanes.data(), lanes.data() + slots, lanes.data() + 2 * slots, lanes.data() + 3 * slots};
    const std::uint32_t cut = static_cast<std::uint32_t>(alphaCutValue);
    // Four texels at a time in one vector register (GCC's vector extension: SSE2 here, NEON on a
    // phone). Alpha is at most 255, so a signed compare against a cut of 0..256 is exact.
    using Four = std::uint32_t __attribute__((vector_size(16)));
    using FourSigned = std::int32_t __attribute__((vector_size(16)));
    const FourSigned cutFour = {static_cast<std::int32_t>(cut), static_cast<std::int32_t>(cut),
                                static_cast<std::int32_t>(cut), static_cast<std::int32_t>(cut)};
    const std::uint32_t* indices = mask.indices().data();
    std::uint32_t last = Reduce(Pack(pixels[indices[0]]), cut);
    std::uint16_t lastSlot = Lookup(last);
    int run = 0;
    for (const TexelMask::Span& span : mask.spans()) {
        const Color32* row = pixels + span.textureIndex;
        std::uint16_t* rowOut = out + span.first;
        const std::size_t length = span.length;
        std::size_t j = 0;
        for (; j + 4 <= length; j += 4) {
            Four texels;
            std::memcpy(&texels, row + j, sizeof texels);
            const FourSigned reaches = reinterpret_cast<FourSigned>(texels >> 24) >= cutFour;
            const Four group = (texels & 0x00FFFFFFu) | (reinterpret_cast<Four>(reaches) & 0x01000000u);
            const Four differ = group ^ last;
            std::uint64_t halves[2];
            std::memcpy(halves, &differ, sizeof halves);
            if ((halves[0] | halves[1]) == 0) {
                rowOut[j] = rowOut[j + 1] = rowOut[j + 2] = rowOut[j + 3] = lastSlot;
                run += 4;
                continue;
            }
            tally[lastSlot] += run;
            run = 0;
            // Within the group a texel equal to its neighbour takes the neighbour's class unlooked.
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t value = group[k];
                if (value != last) {
                    last = value;
                    lastSlot = Lookup(value);
                }
                rowOut[j + k] = lastSlot;
                ++lane[k][lastSlot];
            }
        }
        for (; j < length; ++j) {
            const std::uint32_t value = Reduce(Pack(row[j]), cut);
            if (value != last) {
                last = value;
                lastSlot = Lookup(value);
            }
            rowOut[j] = lastSlot;
            ++lane[0][lastSlot];
        }
    }
    tally[lastSlot] += run;
    for (std::size_t k = 0; k < slots; ++k) tally[k] += lane[0][k] + lane[1][k] + lane[2][k] + lane[3][k];
}

void ColourCounter::TexelsChanged(const std::uint32_t* positions, std::size_t count, const Color32* pixels) {
    const TexelMask* own = mask();
    if (!own || nearest.size() != static_cast<std::size_t>(own->count())) return;
    const std::uint32_t* indices = own->indices().data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t position = positions[i];
        const std::uint16_t slot = Classify(Pack(pixels[indices[position]]));
        std::uint16_t& old = nearest[position];
        if (slot == old) continue;
        --counts[old];
        ++counts[slot];
        old = slot;
    }
}

void ColourCounter::Publish() {
    published.clear();
    if (!mask() || counts.empty()) return;
    for (std::size_t i = 0; i < paletteRefs.size(); ++i)
        if (counts[i] > 0) published.push_back(ColourContribution{paletteRefs[i], paletteColours[i], counts[i]});
}

} // namespace engine
