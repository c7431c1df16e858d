#pragma once
// Counts the texels under a section's mask by nearest palette colour. Every texel keeps the index of
// its nearest palette colour (or "uncounted"); stamps update it only where paint changed, so the
// counts are exact at every read-back without reading the texture again. A texel is uncounted when
// its alpha is below alphaCut or no palette colour lies within threshold of it (RGB distance, 0..√3).

#include "engine/math/Color.h"
#include "engine/paint/ColourContribution.h"
#include "engine/paint/TextureMonitor.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class PaletteColour;

class ColourCounter : public TextureMonitor {
public:
    ColourCounter() = default;

    /// Largest RGB distance (channels 0..1) at which a texel still matches its nearest colour; the
    /// default √3 matches every opaque enough texel.
    float threshold = 1.7320508f;
    /// Texels with alpha below this (0..1) are uncounted: unpainted albedo is fully transparent.
    float alphaCut = 0.5f;

    /// Colours matched against; empty means every active PaletteColour. Changing it recounts at the
    /// next read-back.
    void SetPalette(std::vector<Ref<PaletteColour>> colours);
    const std::vector<Ref<PaletteColour>>& palette() const { return explicitPalette; }

    /// One entry per palette colour with texels, as of the latest read-back, in palette order.
    const std::vector<ColourContribution>& contributions() const { return published; }
    /// Texels matched to `colour` at the latest read-back (0 for a colour not in the palette).
    int Count(const PaletteColour* colour) const;
    /// Sets every published count to `count` (0 empties them until the next read-back, which
    /// recounts from the pixels).
    void Contribute(int count);

protected:
    void Recount(const TexelMask& mask, const Color32* pixels) override;
    void TexelsChanged(const std::uint32_t* positions, std::size_t count, const Color32* pixels) override;
    void Publish() override;
    bool ResultsCurrent() const override;

private:
    void TakePalette();
    /// Class of a raw pixel value.
    std::uint16_t Classify(std::uint32_t pixel);
    /// Class of a reduced value (RGB, top byte 0xFF when alpha reaches the cut, else 0), cached;
    /// inlined into the recount loop.
    inline std::uint16_t Lookup(std::uint32_t reduced);
    /// Classifies a reduced value that missed the cache and caches it.
    std::uint16_t Fill(std::uint32_t reduced);
    /// Class of a reduced value, computed.
    std::uint16_t ClassifySlow(std::uint32_t reduced) const;

    std::vector<Ref<PaletteColour>> explicitPalette;
    // Palette as taken at the last recount; slot paletteColours.size() means uncounted.
    std::vector<Ref<PaletteColour>> paletteRefs;
    std::vector<Color> paletteColours;
    std::uint64_t paletteVersion = 0;
    bool paletteChanged = true;
    float takenThreshold = 0.0f;
    float takenAlphaCut = 0.0f;
    int alphaCutValue = 128; // smallest counted byte alpha, 256 counting nothing

    std::vector<std::uint16_t> nearest; // per mask texel
    std::vector<int> counts;            // per slot, the last one uncounted
    std::vector<ColourContribution> published;
    // Direct-mapped classification cache: a reduced value in the low half, its class in the high
    // half. An empty entry holds a value whose top byte is neither 0 nor 0xFF, which no texel
    // reduces to.
    static constexpr unsigned kCacheBits = 11; // 16 KB: stays in the first-level cache beside the rows
    static constexpr std::size_t kCacheSize = std::size_t{1} << kCacheBits;
    static constexpr std::uint64_t kEmpty = 0x01000000u;
    std::array<std::uint64_t, kCacheSize> cache = [] {
        std::array<std::uint64_t, kCacheSize> empty{};
        empty.fill(kEmpty);
        return empty;
    }();
};

} // namespace engine
