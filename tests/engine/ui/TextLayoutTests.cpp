/*
 * Checks text layout from the generator up to the Text component: wrapping, truncation, rich text,
 * alignment, atlas coordinates and best fit. Tests fill a settings struct, call the generator and
 * inspect the lines and glyph quads it returns, comparing them with measured font metrics rather
 * than with fixed pixel values. They need real fonts from the system, so those that draw text skip
 * themselves when the font is not installed.
 */
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace uitest {
namespace {

const std::string kFontDir = "/usr/share/fonts/truetype/dejavu";

// Loaded once and shared by all callers. A failed load is remembered as null too, so callers have
// to test the result before using it.
std::shared_ptr<Font> MonoFont() {
    static std::shared_ptr<Font> font = Font::Load(kFontDir + "/DejaVuSansMono.ttf");
    return font;
}

// The fields not set here keep their defaults; tests change the returned copy for what they are
// about.
TextGenerationSettings Settings(std::shared_ptr<Font> font, Vector2 extents, int size = 20) {
    TextGenerationSettings s;
    s.font = std::move(font);
    s.fontSize = size;
    s.generationExtents = extents;
    return s;
}

/// Advance of one monospaced character at 20 units.
float MonoAdvance() {
    // The area is empty, so both overflow modes are needed to keep the ten letters on one line and
    // undropped. Averaging over ten evens out any edge effect of a single glyph. The font must
    // have loaded.
    TextGenerationSettings s = Settings(MonoFont(), Vector2(0, 0));
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return TextGenerator::Generate("MMMMMMMMMM", s).size.x / 10.0f;
}

// The width is given in characters and multiplied by the measured advance, so the table holds for
// whatever advance the font has.
struct WrapCase {
    const char* name;
    float widthInChars;
    int expectedLines;
};

class TextWrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTable, WrapsAtSpacesAndBreaksLongWords) {
    if (!MonoFont()) GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    const WrapCase& c = GetParam();
    // The font check above has to come first, because measuring the advance already generates
    // text.
    const float width = c.widthInChars * MonoAdvance();
    TextGenerationSettings s = Settings(MonoFont(), Vector2(width, 1000));
    const TextLayout layout = TextGenerator::Generate("aaaa bbbb cccc dddd", s);
    EXPECT_EQ(static_cast<int>(layout.lines.size()), c.expectedLines);
    for (const TextLine& line : layout.lines)
        EXPECT_LE(line.width, width + 1e-3f);
    // Every non-space character is drawn exactly once.
    EXPECT_EQ(layout.quads.size(), 16u);
}

// The text is 19 characters long. At 14.5 three words (14 characters) fit and the last one wraps,
// giving 2 lines; at 9.5 two words (9) fit per line; at 2.5 each word breaks into two halves,
// giving 8. The fractions keep the widths away from exact character counts, where rounding could
// decide the outcome.
INSTANTIATE_TEST_SUITE_P(Table, TextWrapTable,
                         ::testing::Values(WrapCase{"Wide", 40, 1}, WrapCase{"ExactFit", 19.2f, 1},
                                           WrapCase{"ThreeWordsFit", 14.5f, 2},
                                           WrapCase{"TwoWordsFit", 9.5f, 2}, WrapCase{"OneWordFits", 4.5f, 4},
                                           WrapCase{"WordsBreak", 2.5f, 8}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TextLayout, NewlinesTruncationAndOverflow) {
    if (!MonoFont()) GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    const Font::LineMetrics m = MonoFont()->GetLineMetrics(20);
    // Room for two and a half lines: the third does not fit completely and is dropped along with
    // the fourth, though totalLineCount still includes both.
    TextGenerationSettings s = Settings(MonoFont(), Vector2(500, m.lineHeight * 2.5f));
    TextLayout layout = TextGenerator::Generate("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(layout.totalLineCount, 4);
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_TRUE(layout.truncated);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    layout = TextGenerator::Generate("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(layout.lines.size(), 4u);
    EXPECT_FALSE(layout.truncated);
    EXPECT_NEAR(layout.size.y, m.lineHeight * 4, 1e-3f);
    // Lines step down by the line height times the spacing.
    s.lineSpacing = 1.5f;
    layout = TextGenerator::Generate("one\ntwo", s);
    // Baselines are measured with y upwards, so the first line has the larger value.
    EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, m.lineHeight * 1.5f, 1e-3f);
}

TEST(TextLayout, RichTextColourSpansAndBoldFace) {
    std::shared_ptr<Font> font = Font::GetDefault();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextGenerationSettings s = Settings(font, Vector2(1000, 100));
    s.color = Color(0.2f, 0.3f, 0.4f, 1);
    const TextLayout layout =
        TextGenerator::Generate("ab<color=#FF0000>cd</color>e<color=#00FF0080>f</color><b>g</b>", s);
    ASSERT_EQ(layout.quads.size(), 7u);
    // The six-digit colour is fully opaque; in the eight-digit one the last pair, 80 hexadecimal,
    // is the alpha, 128 of 255.
    const Color base = s.color, red(1, 0, 0, 1), green(0, 1, 0, 128.0f / 255.0f);
    // One entry for each letter from a to g. After a closing tag the base colour returns, as e and
    // g show; g differs from a in its font, not in its colour.
    const Color expected[] = {base, base, red, red, base, green, base};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(layout.quads[i].color, expected[i]) << "glyph " << i;
        EXPECT_EQ(layout.quads[i].character, static_cast<char32_t>("abcdefg"[i]));
    }
    ASSERT_TRUE(font->boldVariant());
    EXPECT_EQ(layout.quads[6].font, font->boldVariant().get());
    EXPECT_EQ(layout.quads[0].font, font.get());

    // Unknown or unbalanced tags are shown as they are; without rich text nothing is parsed.
    EXPECT_EQ(TextGenerator::StripTags("<u>x</u></b><color=nope>y"), "<u>x</u></b><color=nope>y");
    EXPECT_EQ(TextGenerator::StripTags("<b>bold</b> <color=\"red\">r</color>"), "bold r");
    s.richText = false;
    // All eight characters are drawn, the brackets and slash included.
    EXPECT_EQ(TextGenerator::Generate("<b>x</b>", s).quads.size(), 8u);
}

// An anchor with its expected column and row, which select the checks to run.
struct AlignCase {
    TextAnchor anchor;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 upper, 1 middle, 2 lower
};

class TextAlignmentTable : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignmentTable, GlyphsStayInsideTheRectAtTheRightPlace) {
    std::shared_ptr<Font> font = Font::GetDefault();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    const AlignCase& c = GetParam();
    TextGenerationSettings s = Settings(font, Vector2(300, 120), 24);
    s.alignment = c.anchor;
    s.pivot = Vector2(0.25f, 0.5f);
    // The layout's origin is the pivot, so the rect starts at minus pivot times extents: (-75,
    // -60) here. The uneven pivot would expose code that takes the origin to be the centre or a
    // corner.
    const Rect rect(-Vector2::Scale(s.pivot, s.generationExtents), s.generationExtents);
    const TextLayout layout = TextGenerator::Generate("Hello\nWorld", s);
    ASSERT_EQ(layout.quads.size(), 10u);
    // Starts inverted, so the first quad sets both corners, and the loop ends with the box around
    // all glyphs.
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const GlyphQuad& q : layout.quads) {
        lo = Vector2::Min(lo, q.min());
        hi = Vector2::Max(hi, q.max());
    }
    EXPECT_GE(lo.x, rect.xMin() - 1e-3f);
    EXPECT_LE(hi.x, rect.xMax() + 1e-3f);
    EXPECT_GE(lo.y, rect.yMin() - 1e-3f);
    EXPECT_LE(hi.y, rect.yMax() + 1e-3f);
    const float slack = 4; // glyph side bearings and the space above capitals
    const float left = lo.x - rect.xMin(), right = rect.xMax() - hi.x;
    if (c.column == 0) {
        EXPECT_LT(left, slack);
    }
    if (c.column == 1) {
        EXPECT_NEAR(left, right, slack);
    }
    if (c.column == 2) {
        EXPECT_LT(right, slack);
    }
    // The vertical tolerance is half a line, since the gap between the glyph boxes and the line's
    // own edges is larger than at the sides: these words have no descenders, for example.
    const float lineHeight = font->GetLineMetrics(24).lineHeight;
    const float top = rect.yMax() - hi.y, bottom = lo.y - rect.yMin();
    if (c.row == 0) {
        EXPECT_LT(top, lineHeight * 0.5f);
    }
    if (c.row == 1) {
        EXPECT_NEAR(top, bottom, lineHeight * 0.5f);
    }
    if (c.row == 2) {
        EXPECT_LT(bottom, lineHeight * 0.5f);
    }
    // Guards against a tolerance so wide that upper and lower could both pass: the free space must
    // be on the opposite side.
    if (c.row == 0) {
        EXPECT_GT(bottom, top);
    }
    if (c.row == 2) {
        EXPECT_GT(top, bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nine, TextAlignmentTable,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                      AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                      AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::MiddleRight, 2, 1},
                      AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerCenter, 1, 2},
                      AlignCase{TextAnchor::LowerRight, 2, 2}));

TEST(TextLayout, GlyphsSampleCoveredAtlasTexels) {
    std::shared_ptr<Font> font = Font::GetDefault();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextGenerationSettings s = Settings(font, Vector2(400, 100), 31);
    const TextLayout layout = TextGenerator::Generate("Wg", s);
    ASSERT_EQ(layout.quads.size(), 2u);
    // Must be the atlas for the size used in the settings, 31, because the quads' coordinates
    // refer to it.
    const Font::Atlas& atlas = font->GetAtlas(31);
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_GE(q.uvMin.x, 0);
        EXPECT_LE(q.uvMax.y, 1);
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        int covered = 0;
        // Turns the 0 to 1 coordinates into texel ranges. If the vertical pair were swapped, the
        // loop would not run and the coverage count would stay 0.
        const int x0 = static_cast<int>(q.uvMin.x * atlas.width),
                  x1 = static_cast<int>(q.uvMax.x * atlas.width);
        const int y0 = static_cast<int>(q.uvMin.y * atlas.height),
                  y1 = static_cast<int>(q.uvMax.y * atlas.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (atlas.pixels[static_cast<std::size_t>(y * atlas.width + x)] > 128) ++covered;
        // Coordinates that are in range could still point at an empty part of the atlas; enough
        // texels above half coverage show that a glyph is really there.
        EXPECT_GT(covered, 10);
    }
    // The descender of 'g' reaches below the baseline.
    EXPECT_LT(layout.quads[1].min().y, layout.lines[0].baseline);
    // One coverage byte per texel becomes four.
    EXPECT_EQ(font->GetAtlas(31).ToRGBA().size(), atlas.pixels.size() * 4);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    std::shared_ptr<Font> font = Font::GetDefault();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextGenerationSettings s = Settings(font, Vector2(200, 60));
    // With best fit on, the size comes from the range 8 to 60 and is reported in fontSizeUsed.
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 8;
    s.resizeTextMaxSize = 60;
    const TextLayout small = TextGenerator::Generate("A rather long label that has to shrink", s);
    EXPECT_FALSE(small.truncated);
    EXPECT_LT(small.fontSizeUsed, 30);
    EXPECT_GE(small.fontSizeUsed, 8);
    // The same text in a larger box must get a larger size, which rules out falling back to the
    // minimum.
    s.generationExtents = Vector2(800, 200);
    const TextLayout large = TextGenerator::Generate("A rather long label that has to shrink", s);
    EXPECT_GT(large.fontSizeUsed, small.fontSizeUsed);
}

TEST(TextLayout, BestFitShrinksRatherThanSplitAWord) {
    std::shared_ptr<Font> font = Font::GetDefault();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    // Two lines' height, so a large size could split "Accessories" over them and still fit in height.
    TextGenerationSettings s = Settings(font, Vector2(150, 90));
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 8;
    s.resizeTextMaxSize = 60;
    const TextLayout layout = TextGenerator::Generate("Accessories", s);
    EXPECT_FALSE(layout.splitWord);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_LE(layout.size.x, 150.0f + 1e-3f);
    // Without best fit the same width has to split the word.
    s.resizeTextForBestFit = false;
    s.fontSize = 40;
    // At 40 units the word is wider than 150, so fitting it into this width means breaking it.
    EXPECT_TRUE(TextGenerator::Generate("Accessories", s).splitWord);
}

TEST(TextLayout, MissingFontFileIsReportedByName) {
    // Has to exist before the load, so that the error is logged while capturing.
    LogCapture capture;
    EXPECT_EQ(Font::Load("/nonexistent/NoSuch.ttf"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/NoSuch.ttf"));
}

using TextComponentTest = UiFixture;

TEST_F(TextComponentTest, PreferredSizesAndMeshFollowTheLabel) {
    if (!Font::GetDefault()) GTEST_SKIP() << "DejaVu Sans is not installed";
    RectTransform* rt = MakeRect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 300});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("short");
    const float shortWidth = text->preferredWidth();
    // The preferred width ignores wrapping, so it grows with the text even though the 120-wide
    // rect forces several lines.
    text->SetText("a much longer label text");
    EXPECT_GT(text->preferredWidth(), shortWidth);
    EXPECT_GT(text->lineCount(), 1);
    const float wrappedHeight = text->preferredHeight();
    // Widening the rect alone must lead to a new layout: the text goes back to one line and its
    // preferred height drops.
    rt->SetSizeDelta(Vector2(2000, 300));
    EXPECT_EQ(text->lineCount(), 1);
    EXPECT_LT(text->preferredHeight(), wrappedHeight);
    UIMesh mesh;
    text->PopulateMesh(mesh);
    // Four vertices per glyph quad, with none shared between neighbours.
    EXPECT_EQ(mesh.vertices.size(), 4 * text->GetLayout().quads.size());
    // A larger canvas scale rasterises at more pixels but keeps the size in canvas units.
    const float width1 = text->preferredWidth();
    canvas->SetScaleFactor(2);
    // Font size 20 times the canvas scale of 2. The width in canvas units may differ by up to 5
    // percent, as glyph metrics at 40 pixels need not be exactly twice those at 20.
    EXPECT_EQ(text->GetLayout().quads.front().pixelSize, 40);
    EXPECT_NEAR(text->preferredWidth(), width1, width1 * 0.05f);
}

} // namespace
} // namespace uitest
