#pragma once
// A font face loaded with FreeType, with one glyph atlas per pixel size. Glyphs are rasterised on
// first use into the atlas of their size (8-bit coverage, shelf-packed); the atlas grows when full.
// A GL backend uploads `Atlas::pixels` (or ToRGBA()) whenever `version` changed and must re-lay out
// text when `generation` changed (the size grew, so texture coordinates moved).
// Main thread only.

#include "engine/math/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    struct Glyph {
        /// Bitmap size, and its lowest row and left column in the atlas, in atlas pixels.
        int width = 0;
        int height = 0;
        int atlasX = 0;
        int atlasY = 0;
        /// Offset of the bitmap's left edge from the pen and of its top edge above the baseline.
        int bearingX = 0;
        int bearingY = 0;
        /// Pen advance in pixels.
        float advance = 0;
        bool found = false;
    };

    struct Atlas {
        int width = 0;
        int height = 0;
        /// width * height coverage bytes, row 0 at the bottom (the order GL uploads rows in), so a
        /// texture coordinate v is simply row / height.
        std::vector<std::uint8_t> pixels;
        /// Bumped whenever pixels change.
        std::uint64_t version = 0;
        /// Bumped whenever the atlas is resized.
        std::uint64_t generation = 0;
        /// White RGBA with the coverage as alpha, same row order.
        std::vector<std::uint8_t> ToRGBA() const;
    };

    struct LineMetrics {
        /// Pixels above the baseline (positive) and below it (negative), and baseline-to-baseline.
        float ascent = 0;
        float descent = 0;
        float lineHeight = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads a font file; on failure logs an error naming the file and returns nullptr.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// The game's default face (DejaVu Sans, with DejaVu Sans Bold as its bold variant), loaded once;
    /// nullptr (logged) when the font files are missing. SNEAKERS_FONT_DIR overrides the folder.
    static std::shared_ptr<Font> GetDefault();
    /// Holds one reference to the default face until the process ends. The face sits in a
    /// function-level static destroyed after the FreeType library it came from; with this
    /// reference it is never closed against a dead library at exit. Deliberately never freed (the
    /// leak checker's suppressions name this function), so call it once the face has been used.
    static void KeepDefaultUntilExit();

    const std::string& path() const { return filePath; }
    /// Face used for bold runs; without one, bold glyphs are emboldened from this face.
    const std::shared_ptr<Font>& boldVariant() const { return bold; }
    void SetBoldVariant(std::shared_ptr<Font> value) { bold = std::move(value); }

    /// The glyph of a code point at a pixel size (the font's replacement glyph when missing).
    /// `emboldened` asks for a synthetically emboldened glyph. The reference stays valid while the
    /// font lives.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, bool emboldened = false);
    /// Horizontal kerning between two code points, in pixels (0 when the face has none).
    float GetKerning(char32_t left, char32_t right, int pixelSize);
    LineMetrics GetLineMetrics(int pixelSize);
    /// The atlas of one pixel size (created empty on first use).
    const Atlas& GetAtlas(int pixelSize);

private:
    Font() = default;
    struct Impl;
    struct SizeCache {
        Atlas atlas;
        std::unordered_map<std::uint64_t, Glyph> glyphs;
        int shelfX = 1;
        int shelfY = 1;
        int shelfHeight = 0;
        LineMetrics metrics;
        bool metricsKnown = false;
    };
    SizeCache& Cache(int pixelSize);
    bool SetPixelSize(int pixelSize);
    void Place(SizeCache& cache, Glyph& glyph, const std::uint8_t* bitmap, int pitch);

    std::unique_ptr<Impl> impl;
    std::string filePath;
    std::shared_ptr<Font> bold;
    std::map<int, SizeCache> sizes;
    int currentPixelSize = 0;
};

} // namespace engine
