/*
 * Loads font faces with FreeType and rasterises glyphs on demand into one growing atlas per pixel
 * size. GetGlyph looks in the size's cache first; on a miss it sets the face to that size, renders
 * the glyph and lets Place copy it into the atlas. All sizes share one face with one active size,
 * so SetPixelSize must come before any call that reads metrics, glyphs or kerning. Errors give
 * null fonts, empty glyphs or zero values rather than exceptions.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// The library is never shut down: fonts cached in other statics may be destroyed after any static
// of ours at exit, and each would then free its face into a library that is already gone.
FT_Library Library() {
    // A failed initialisation is kept as null and not retried, so every later Load fails as well.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

constexpr int kMaxAtlasSide = 8192;

} // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

// Defined here because destroying the owned Impl needs its complete type.
Font::~Font() = default;

// Makes white pixels with the glyph coverage as alpha, so a text colour can be multiplied in:
// coverage 128 becomes 255, 255, 255, 128.
std::vector<std::uint8_t> Font::Atlas::ToRGBA() const {
    std::vector<std::uint8_t> out(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        out[i * 4 + 0] = 255;
        out[i * 4 + 1] = 255;
        out[i * 4 + 2] = 255;
        out[i * 4 + 3] = pixels[i];
    }
    return out;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library library = Library();
    if (library == nullptr) {
        Log::Error("Font: FreeType could not be initialised (loading '" + path + "')");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (FT_New_Face(library, path.c_str(), 0, &impl->face) != 0) {
        // Keeps the Impl destructor from freeing a face that was not opened.
        impl->face = nullptr;
        Log::Error("Font: cannot load font file '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl = std::move(impl);
    font->filePath = path;
    return font;
}

[[gnu::noinline]] void Font::KeepDefaultUntilExit() {
    // The heap copy of the pointer is deliberately not deleted: it holds one reference, so the
    // default font outlives the destruction of statics at exit.
    static auto* kept = new std::shared_ptr<Font>(GetDefault());
    (void)kept;
}

std::shared_ptr<Font> Font::GetDefault() {
    static std::shared_ptr<Font> cached;
    static bool tried = false;
    // A failed load is remembered too, so a missing file is not opened and logged again on each
    // call.
    if (tried) return cached;
    tried = true;
    const char* env = std::getenv("SNEAKERS_FONT_DIR");
    const std::string dir = env && *env ? std::string(env) : std::string("/usr/share/fonts/truetype/dejavu");
    cached = Load(dir + "/DejaVuSans.ttf");
    if (cached) {
        cached->SetBoldVariant(Load(dir + "/DejaVuSans-Bold.ttf"));
    }
    return cached;
}

bool Font::SetPixelSize(int pixelSize) {
    if (!impl || !impl->face) return false;
    if (currentPixelSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    // Recorded only after success, so a failed size is tried again and not mistaken for the active
    // one.
    currentPixelSize = pixelSize;
    return true;
}

Font::SizeCache& Font::Cache(int pixelSize) {
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) return it->second;
    SizeCache& cache = sizes[pixelSize];
    int side = 256;
    // Doubles the side until it holds about ten glyph heights, up to 2048: size 40 needs 400 and
    // gets 512, size 300 stops at 2048.
    while (side < pixelSize * 10 && side < 2048)
        side *= 2;
    cache.atlas.width = side;
    cache.atlas.height = side;
    cache.atlas.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    cache.atlas.version = 1;
    cache.atlas.generation = 1;
    return cache;
}

const Font::Atlas& Font::GetAtlas(int pixelSize) {
    return Cache(std::max(1, pixelSize)).atlas;
}

Font::LineMetrics Font::GetLineMetrics(int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    SizeCache& cache = Cache(pixelSize);
    // FreeType gives these in 1/64 pixel, so an ascender of 832 is 13 pixels. If the size cannot
    // be set, the metrics keep their defaults and the next call tries again.
    if (!cache.metricsKnown && SetPixelSize(pixelSize)) {
        const FT_Size_Metrics& m = impl->face->size->metrics;
        cache.metrics.ascent = static_cast<float>(m.ascender) / 64.0f;
        cache.metrics.descent = static_cast<float>(m.descender) / 64.0f;
        cache.metrics.lineHeight = static_cast<float>(m.height) / 64.0f;
        cache.metricsKnown = true;
    }
    return cache.metrics;
}

// Packs glyphs left to right on shelves stacked upwards, with one free pixel between neighbours so
// that filtered sampling does not mix them. A glyph that finds no room gets size zero but keeps
// its advance.
void Font::Place(SizeCache& cache, Glyph& glyph, const std::uint8_t* bitmap, int pitch) {
    Atlas& atlas = cache.atlas;
    if (glyph.width <= 0 || glyph.height <= 0) return;
    if (glyph.width + 2 > atlas.width) {
        // Wider than the atlas (huge sizes): keep the metrics, skip the bitmap.
        glyph.width = 0;
        glyph.height = 0;
        return;
    }
    // In an atlas 256 wide, a glyph of width 10 at shelfX 250 needs 261, so it starts a new shelf
    // above the tallest glyph of the current one.
    if (cache.shelfX + glyph.width + 1 > atlas.width) {
        cache.shelfY += cache.shelfHeight + 1;
        cache.shelfX = 1;
        cache.shelfHeight = 0;
    }
    while (cache.shelfY + glyph.height + 1 > atlas.height) {
        if (atlas.height * 2 > kMaxAtlasSide) {
            Log::Warning("Font: glyph atlas of '" + filePath + "' is full at size " +
                         std::to_string(currentPixelSize));
            glyph.width = 0;
            glyph.height = 0;
            return;
        }
        // Only the height grows: with the width unchanged, stored rows and glyph positions stay
        // valid. Normalised vertical texture coordinates do change, which the generation counter
        // signals; version rises with every placed glyph.
        atlas.height *= 2;
        atlas.pixels.resize(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height),
                            0);
        ++atlas.generation;
    }
    glyph.atlasX = cache.shelfX;
    glyph.atlasY = cache.shelfY;
    for (int row = 0; row < glyph.height; ++row) {
        // FreeType rows run top-down; the atlas stores rows bottom-up.
        const std::uint8_t* src = bitmap + static_cast<std::ptrdiff_t>(glyph.height - 1 - row) * pitch;
        std::uint8_t* dst =
            atlas.pixels.data() +
            static_cast<std::size_t>(glyph.atlasY + row) * static_cast<std::size_t>(atlas.width) +
            static_cast<std::size_t>(glyph.atlasX);
        // Copies the width, not the pitch, since bitmap rows may end in padding bytes.
        std::memcpy(dst, src, static_cast<std::size_t>(glyph.width));
    }
    cache.shelfX += glyph.width + 1;
    cache.shelfHeight = std::max(cache.shelfHeight, glyph.height);
    ++atlas.version;
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize, bool emboldened) {
    pixelSize = std::max(1, pixelSize);
    SizeCache& cache = Cache(pixelSize);
    // Bit 32 lies above every char32_t value, so the regular and emboldened forms of a character
    // have separate entries.
    const std::uint64_t key = static_cast<std::uint64_t>(codePoint) | (emboldened ? (1ull << 32) : 0ull);
    auto it = cache.glyphs.find(key);
    if (it != cache.glyphs.end()) return it->second;
    // The entry is added before rendering, so a glyph that fails is cached as it stands and not
    // tried again.
    Glyph& glyph = cache.glyphs[key];
    if (!SetPixelSize(pixelSize)) return glyph;
    FT_Face face = impl->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is the font's missing-glyph shape; it is still rendered, and `found` lets callers
    // tell.
    glyph.found = index != 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return glyph;
    // Must come before rendering, as it changes the outline; it widens the advance too, which is
    // read afterwards.
    if (emboldened) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // A space has no bitmap: it takes no atlas room but keeps its advance.
    if (slot->bitmap.buffer != nullptr && slot->bitmap.pitch > 0)
        Place(cache, glyph, slot->bitmap.buffer, slot->bitmap.pitch);
    else {
        glyph.width = 0;
        glyph.height = 0;
    }
    return glyph;
}

float Font::GetKerning(char32_t left, char32_t right, int pixelSize) {
    if (!impl || !impl->face || !FT_HAS_KERNING(impl->face)) return 0;
    // Kerning is scaled to the active size, so the size is set first. The result is again in 1/64
    // pixel: -64 moves the right glyph one pixel closer.
    if (!SetPixelSize(std::max(1, pixelSize))) return 0;
    FT_Vector delta{};
    const FT_UInt l = FT_Get_Char_Index(impl->face, left);
    const FT_UInt r = FT_Get_Char_Index(impl->face, right);
    if (FT_Get_Kerning(impl->face, l, r, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<float>(delta.x) / 64.0f;
}

} // namespace engine
