#pragma once
// Result of TextGenerator::Generate: glyph quads in the text rect's local space, with colours and
// atlas coordinates, plus per-line facts for tests and carets.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Font;

struct GlyphQuad {
    /// Corners lower-left, upper-left, upper-right, lower-right (italic glyphs lean).
    std::array<Vector2, 4> corners;
    /// Atlas texture coordinates, (0, 0) at the bottom-left of the atlas texture.
    Vector2 uvMin;
    Vector2 uvMax;
    Color color;
    /// The face whose atlas (at `pixelSize`) holds the glyph.
    Font* font = nullptr;
    int pixelSize = 0;
    char32_t character = 0;
    /// Line the glyph is on (0 is the top line) and its index among the visible characters.
    int line = 0;
    int characterIndex = 0;
    /// Index into TextLayout::links of the link span holding the glyph, -1 outside links.
    int link = -1;

    Vector2 min() const { return corners[0]; }
    Vector2 max() const { return corners[2]; }
};

struct TextLine {
    /// Width of the line's characters (trailing spaces excluded) in canvas units.
    float width = 0;
    /// Baseline y and left x in local space.
    float baseline = 0;
    float left = 0;
    /// Characters on the line (spaces included).
    int characterCount = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    /// Ids of the text's <link="id"> spans, in order.
    std::vector<std::string> links;
    std::vector<TextLine> lines;
    /// Lines produced before vertical truncation.
    int totalLineCount = 0;
    /// Size of the laid-out block (widest line, lines times line height) in canvas units.
    Vector2 size;
    /// The font size used (differs from the setting with best fit).
    int fontSizeUsed = 0;
    /// Some lines were dropped (vertical truncation) or characters did not fit.
    bool truncated = false;
    /// True when a word longer than the line had to be split across lines.
    bool splitWord = false;
    /// The atlases the quads sample and their generation when the layout was made; when one
    /// changed (the atlas grew), lay out again.
    struct AtlasUse {
        Font* font = nullptr;
        int pixelSize = 0;
        std::uint64_t generation = 0;
    };
    std::vector<AtlasUse> atlases;
};

} // namespace engine
