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
    const std::uint32_t* indices = mask.indices().data();
    std::uint16_t* out = nearest.data();
    int* tally = counts.data();
    // Texels are gathered a block at a time first (independent loads that overlap, as in a plain
    // copy), reduced to what decides their colour (RGB and whether alpha reaches the cut), then
    // classified from the block. Paint lies in patches of one colour, so four texels equal to the
    // previous one are taken in one step and a run is tallied once when it ends; other groups go
    // through the direct-mapped cache, with a tally per lane so their adds do not wait on each other.
    const std::size_t slots = paletteColours.size() + 1;
    lanes.assign(slots * 4, 0);
    int* lane[4] = {lanes.data(), lanes.data() + slots, lanes.data() + 2 * slots, lanes.data() + 3 * slots};
    const std::uint32_t cut = static_cast<std::uint32_t>(alphaCutValue);
    constexpr std::size_t kBlock = 2048;
    std::uint32_t block[kBlock];
    std::uint32_t last = Reduce(Pack(pixels[indices[0]]), cut);
    std::uint16_t lastSlot = Lookup(last);
    int run = 0;
    for (std::size_t begin = 0; begin < n; begin += kBlock) {
        const std::size_t count = std::min(kBlock, n - begin);
        const std::uint32_t* blockIndices = indices + begin;
        for (std::size_t j = 0; j < count; ++j) block[j] = Reduce(Pack(pixels[blockIndices[j]]), cut);
        std::uint16_t* blockOut = out + begin;
        std::size_t j = 0;
        for (; j + 4 <= count; j += 4) {
            const std::uint32_t differ =
                (block[j] ^ last) | (block[j + 1] ^ last) | (block[j + 2] ^ last) | (block[j + 3] ^ last);
            if (differ == 0) {
                blockOut[j] = blockOut[j + 1] = blockOut[j + 2] = blockOut[j + 3] = lastSlot;
                run += 4;
                continue;
            }
            tally[lastSlot] += run;
            run = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint16_t slot = Lookup(block[j + k]);
                blockOut[j + k] = slot;
                ++lane[k][slot];
            }
            last = block[j + 3];
            lastSlot = blockOut[j + 3];
        }
        for (; j < count; ++j) {
            const std::uint16_t slot = Lookup(block[j]);
            blockOut[j] = slot;
            ++lane[0][slot];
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
