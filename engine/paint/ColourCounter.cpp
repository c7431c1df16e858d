#include "engine/paint/ColourCounter.h"

#include "engine/paint/PaletteColour.h"
#include "engine/paint/TexelMask.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::size_t kMaxPalette = 65534;
// Texels per step of the recount.
constexpr std::size_t kBlock = 8;

inline std::uint32_t Pack(const Color32& c) {
    std::uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

// What decides a texel's class: its RGB, and a top byte of 0xFF when its alpha reaches the cut
// (0..256), else 0.
inline std::uint32_t Reduce(std::uint32_t pixel, std::uint32_t cut) {
    return (pixel & 0x00FFFFFFu) | ((pixel >> 24) >= cut ? 0xFF000000u : 0u);
}

// Multiplicative hashing spreads the near colours of a soft edge over the whole cache.
inline std::uint32_t CacheIndex(std::uint32_t reduced, unsigned bits) {
    return (reduced * 2654435761u) >> (32 - bits);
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
    if (!same) cache.fill(kEmpty);
}

std::uint16_t ColourCounter::ClassifySlow(std::uint32_t reduced) const {
    const auto uncounted = static_cast<std::uint16_t>(paletteColours.size());
    if ((reduced >> 24) == 0) return uncounted;
    const float r = static_cast<float>(reduced & 0xFFu) / 255.0f;
    const float g = static_cast<float>((reduced >> 8) & 0xFFu) / 255.0f;
    const float b = static_cast<float>((reduced >> 16) & 0xFFu) / 255.0f;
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
    const std::uint32_t reduced = Reduce(pixel, static_cast<std::uint32_t>(alphaCutValue));
    return Lookup(reduced);
}

std::uint16_t ColourCounter::Fill(std::uint32_t reduced) {
    const std::uint16_t slot = ClassifySlow(reduced);
    cache[CacheIndex(reduced, kCacheBits)] =
        static_cast<std::uint64_t>(reduced) | (static_cast<std::uint64_t>(slot) << 32);
    return slot;
}

std::uint16_t ColourCounter::Lookup(std::uint32_t reduced) {
    const std::uint64_t entry = cache[CacheIndex(reduced, kCacheBits)];
    if (__builtin_expect(static_cast<std::uint32_t>(entry) != reduced, 0)) return Fill(reduced);
    return static_cast<std::uint16_t>(entry >> 32);
}

void ColourCounter::Recount(const TexelMask& mask, const Color32* pixels) {
    TakePalette();
    const std::size_t n = static_cast<std::size_t>(mask.count());
    nearest.resize(n);
    counts.assign(paletteColours.size() + 1, 0);
    if (n == 0) return;
    // The mask is walked as runs of consecutive texels, so the texture is read row by row, eight
    // texels per block, not gathered one index at a time. Each block is reduced to what decides
    // its classes (RGB, and whether alpha reaches the cut) in vector registers (GCC's vector
    // extension: SSE2 here, NEON on a phone).
    //
    // Classes are tallied as runs: `run` texels in a row had class `runSlot` and are not tallied
    // yet, so a tally sees one add per run instead of one per texel (adds to one tally from texels
    // in a row would wait on each other). Paint lies in patches of one colour, so most blocks
    // repeat the texel before them; such a block is one compare, one store of eight classes and an
    // add to the run, with no cache lookup. Every texel of any other block is looked up in the
    // cache (a miss is rare: a design holds few distinct values), its class stored four at a time,
    // and the run extended, or ended when the class changes, which is rare even there: the blended
    // values of a soft edge mostly share their nearest colour.
    int* tally = counts.data();
    std::uint16_t* out = nearest.data();
    const std::uint32_t cut = static_cast<std::uint32_t>(alphaCutValue);
    using Four = std::uint32_t __attribute__((vector_size(16)));
    using FourSigned = std::int32_t __attribute__((vector_size(16)));
    using Eight = std::uint16_t __attribute__((vector_size(16)));
    // Alpha is at most 255, so "alpha > cut - 1" (signed) is exact for every cut from 0 to 256.
    const std::int32_t below = static_cast<std::int32_t>(cut) - 1;
    const FourSigned belowFour = {below, below, below, below};
    auto reduceFour = [&](const Color32* at) {
        Four texels;
        std::memcpy(&texels, at, sizeof texels);
        const Four reaches = reinterpret_cast<Four>(reinterpret_cast<FourSigned>(texels >> 24) > belowFour);
        return (texels | 0xFF000000u) & (reaches | 0x00FFFFFFu);
    };
    // The texel before the current one (reduced) and the run, in vector form for the block test.
    std::uint32_t last = Reduce(Pack(pixels[mask.spans().front().textureIndex]), cut);
    std::uint16_t runSlot = Lookup(last);
    int run = 0;
    Four lastFour = {last, last, last, last};
    Eight runEight = {runSlot, runSlot, runSlot, runSlot, runSlot, runSlot, runSlot, runSlot};
    auto extend = [&](std::uint16_t slot) {
        if (slot != runSlot) {
            tally[runSlot] += run;
            run = 0;
            runSlot = slot;
        }
        ++run;
    };
    for (const TexelMask::Span& span : mask.spans()) {
        const Color32* row = pixels + span.textureIndex;
        std::uint16_t* rowOut = out + span.first;
        const std::size_t length = span.length;
        std::size_t j = 0;
        for (; j + kBlock <= length; j += kBlock) {
            const Four low = reduceFour(row + j);
            const Four high = reduceFour(row + j + 4);
#if defined(__SSE2__)
            const __m128i same = _mm_and_si128(
                _mm_cmpeq_epi32(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(lastFour)),
                _mm_cmpeq_epi32(reinterpret_cast<__m128i>(high), reinterpret_cast<__m128i>(lastFour)));
            const bool repeats = _mm_movemask_epi8(same) == 0xFFFF;
#else
            const Four differ = (low ^ lastFour) | (high ^ lastFour);
            std::uint64_t halves[2];
            std::memcpy(halves, &differ, sizeof halves);
            const bool repeats = (halves[0] | halves[1]) == 0;
#endif
            if (repeats) {
                std::memcpy(rowOut + j, &runEight, sizeof runEight);
                run += static_cast<int>(kBlock);
                continue;
            }
            // Four classes go out in one 64-bit store.
            std::uint64_t packed = 0;
            for (std::size_t k = 0; k < kBlock; ++k) {
                const std::uint16_t slot = Lookup(k < 4 ? low[k] : high[k - 4]);
                packed |= static_cast<std::uint64_t>(slot) << (16 * (k & 3));
                if ((k & 3) == 3) {
                    std::memcpy(rowOut + j + (k - 3), &packed, sizeof packed);
                    packed = 0;
                }
                extend(slot);
            }
            last = high[3];
            lastFour = Four{last, last, last, last};
            runEight = Eight{runSlot, runSlot, runSlot, runSlot, runSlot, runSlot, runSlot, runSlot};
        }
        for (; j < length; ++j) {
            last = Reduce(Pack(row[j]), cut);
            const std::uint16_t slot = Lookup(last);
            rowOut[j] = slot;
            extend(slot);
            lastFour = Four{last, last, last, last};
            runEight = Eight{runSlot, runSlot, runSlot, runSlot, runSlot, runSlot, runSlot, runSlot};
        }
    }
    tally[runSlot] += run;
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
