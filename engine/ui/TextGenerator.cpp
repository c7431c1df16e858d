/*
 * Turns a string into positioned glyph quads in a rect's local space. Generate hands the text to
 * GenerateUnlinked, where Parse decodes and styles the characters and GenerateAtSize runs once, or
 * once per trial size plus a final pass under best fit. GenerateAtSize fetches glyphs, breaks
 * lines, drops those that do not fit, aligns the rest and emits quads. Links are joined by number
 * alone: Parse numbers the opening tags and LinkIds lists ids in the same order, so both scans
 * must accept the same tags.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/math/ColorUtility.h"
#include "engine/math/Rect.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The lead byte gives the number of continuation bytes and the top bits of the code point; each
// continuation byte then shifts in six more. C3 A9 starts as 3 with one extra byte and becomes (3
// << 6) | 0x29 = 0xE9.
std::u32string TextGenerator::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Only the lead byte is consumed, so the byte that broke the sequence is examined again as
        // a possible start of its own.
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Used for tag matching only: a non-ASCII character becomes '?', so it cannot turn into part of a
// known tag name.
std::string ToAscii(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string StripQuotes(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

std::vector<TextGenerator::StyledChar> TextGenerator::Parse(std::string_view text,
                                                            const TextGenerationSettings& settings) {
    const std::u32string chars = DecodeUtf8(text);
    const bool baseBold =
        settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
    const bool baseItalic =
        settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
    std::vector<StyledChar> out;
    out.reserve(chars.size());
    // The bottom entry of each stack is the base style and is never popped, so back() is valid
    // throughout. Size 0 at the bottom means the layout's own font size applies.
    std::vector<Color> colors{settings.color};
    std::vector<int> sizes{0};
    int boldDepth = 0;
    int italicDepth = 0;
    int linkCount = 0;
    std::vector<int> linkStack;
    auto emit = [&](char32_t cp) {
        out.push_back(StyledChar{cp, colors.back(), baseBold || boldDepth > 0, baseItalic || italicDepth > 0,
                                 sizes.back(), linkStack.empty() ? -1 : linkStack.back()});
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (settings.richText && chars[i] == U'<') {
            // Without a closing '>' the '<' is plain text, as in "a < b".
            const std::size_t close = chars.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                const std::string tag = ToAscii(chars.substr(i + 1, close - i - 1));
                bool handled = true;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    --boldDepth;
                } else if (tag == "i") {
                    ++italicDepth;
                } else if (tag == "/i" && italicDepth > 0) {
                    --italicDepth;
                } else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    if (ColorUtility::TryParseHtmlString(StripQuotes(tag.substr(6)), c))
                        colors.push_back(c);
                    else
                        handled = false;
                } else if (tag == "/color" && colors.size() > 1) {
                    colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    const std::string value = StripQuotes(tag.substr(5));
                    char* end = nullptr;
                    const long n = std::strtol(value.c_str(), &end, 10);
                    // The whole value must be a number from 1 to 9999: "30" is accepted, while
                    // "30px" leaves the tag visible as text.
                    if (!value.empty() && end && *end == '\0' && n > 0 && n < 10000)
                        sizes.push_back(static_cast<int>(n));
                    else
                        handled = false;
                } else if (tag == "/size" && sizes.size() > 1) {
                    sizes.pop_back();
                } else if (tag.rfind("link=", 0) == 0) {
                    // Numbers follow opening order and closing returns to the enclosing link: in
                    // <link=a>x<link=b>y</link>z</link>, x gets 0, y gets 1 and z gets 0.
                    linkStack.push_back(linkCount++);
                } else if (tag == "/link" && !linkStack.empty()) {
                    linkStack.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close;
                    continue;
                }
            }
        }
        // After an unhandled tag only its '<' is emitted and scanning resumes at the next
        // character, so a valid tag inside the rejected stretch is still found.
        emit(chars[i]);
    }
    return out;
}

std::vector<std::string> TextGenerator::LinkIds(std::string_view text) {
    // Same scan as Parse: a "<link=...>" tag counts where Parse treats it as a tag. The id keeps its
    // original bytes (UTF-8 included).
    std::vector<std::string> ids;
    std::size_t at = 0;
    while ((at = text.find("<link=", at)) != std::string_view::npos) {
        // Searching bytes is enough, since no byte of a multi-byte UTF-8 character equals '>'. The
        // 6 skips the length of "<link=".
        const std::size_t close = text.find('>', at + 6);
        if (close == std::string_view::npos) break;
        ids.push_back(StripQuotes(std::string(text.substr(at + 6, close - at - 6))));
        at = close + 1;
    }
    return ids;
}

std::string TextGenerator::StripTags(std::string_view text) {
    // The default settings have richText on; Parse needs no font.
    TextGenerationSettings settings;
    std::u32string shown;
    for (const StyledChar& c : Parse(text, settings)) shown.push_back(c.codePoint);
    return EncodeUtf8(shown);
}

// Picks the sequence length from the code point's range, then writes six bits per continuation
// byte: U+20AC falls in the three-byte range and gives E2 82 AC.
std::string TextGenerator::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

// Break opportunities; a no-break space is deliberately not one.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

struct Placed {
    const TextGenerator::StyledChar* source = nullptr;
    const Font::Glyph* glyph = nullptr;
    Font* font = nullptr;
    int pixelSize = 0;
    float advance = 0; // canvas units, kerning with the previous character included
};

} // namespace

TextLayout TextGenerator::GenerateAtSize(const std::vector<StyledChar>& chars,
                                         const TextGenerationSettings& settings, int fontSize) {
    TextLayout layout;
    layout.fontSizeUsed = fontSize;
    Font* base = settings.font.get();
    if (base == nullptr) return layout;
    const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
    const float unit = 1.0f / scale;
    // Glyphs and metrics are requested in screen pixels and multiplied by `unit` to return to
    // canvas units. Size 14 at scale 2 asks for 28 pixels and halves the results. Line height
    // comes from this base size alone, whatever size tags the line contains.
    const int basePixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    const Font::LineMetrics metrics = base->GetLineMetrics(basePixels);
    const float lineHeight = metrics.lineHeight * unit;
    const float ascent = metrics.ascent * unit;
    const float lineStep = lineHeight * settings.lineSpacing;

    // Rasterise first: glyph placement may grow an atlas, so texture coordinates are taken at the end.
    std::vector<Placed> placed(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        Placed& p = placed[i];
        p.source = &c;
        // Line breaks keep a null glyph. The loop below never puts them in a line, so the quad
        // loop can dereference every glyph it meets.
        if (c.codePoint == U'\n' || c.codePoint == U'\r') continue;
        const int size = c.size > 0 ? c.size : fontSize;
        p.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
        p.font = base;
        bool embolden = false;
        // A real bold face is preferred; without one the regular face is asked for an emboldened
        // glyph.
        if (c.bold) {
            if (base->boldVariant())
                p.font = base->boldVariant().get();
            else
                embolden = true;
        }
        p.glyph = &p.font->GetGlyph(c.codePoint, p.pixelSize, embolden);
        p.advance = p.glyph->advance * unit;
        // Kerning pairs apply only within one face and pixel size. A preceding newline has a null
        // font, so no kerning crosses an explicit break.
        if (i > 0 && placed[i - 1].font == p.font && placed[i - 1].pixelSize == p.pixelSize)
            p.advance += p.font->GetKerning(chars[i - 1].codePoint, c.codePoint, p.pixelSize) * unit;
    }

    // Break into lines of indices.
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float wrapWidth = wrap ? settings.generationExtents.x : std::numeric_limits<float>::infinity();
    std::vector<std::vector<std::size_t>> lines(1);
    float penX = 0;
    int lastBreak = -1; // position in the current line of the last space
    bool hasContent = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].codePoint;
        if (cp == U'\r') continue;
        auto& line = lines.back();
        if (cp == U'\n') {
            lines.emplace_back();
            penX = 0;
            lastBreak = -1;
            hasContent = false;
            continue;
        }
        const float adv = placed[i].advance;
        // Spaces never trigger a wrap; they may run past the edge, and trailing ones are left out
        // of the measured width.
        if (IsSpace(cp)) {
            line.push_back(i);
            penX += adv;
            lastBreak = static_cast<int>(line.size()) - 1;
            continue;
        }
        // Requiring hasContent gives each line at least one non-space character before it can
        // wrap, so a rect narrower than a glyph does not produce endless empty lines. The small
        // tolerance absorbs float rounding.
        if (wrap && hasContent && penX + adv > wrapWidth + 1e-3f) {
            std::vector<std::size_t> carried;
            if (lastBreak >= 0) {
                // Everything after the last space moves to the new line, while the space stays
                // behind. If "ab cd" overflows at 'd', the old line keeps "ab " and the new one
                // starts with 'c' before 'd' is added. With no space, only the current character
                // moves.
                carried.assign(line.begin() + lastBreak + 1, line.end());
                line.resize(static_cast<std::size_t>(lastBreak) + 1);
            } else {
                layout.splitWord = true;
            }
            // Growing `lines` may reallocate it and invalidate `line`, so the code from here on
            // goes through lines.back().
            lines.emplace_back(std::move(carried));
            penX = 0;
            hasContent = false;
            for (std::size_t k : lines.back()) {
                penX += placed[k].advance;
                hasContent = true;
            }
            // The carried characters all followed the last space, so the new line has no break
            // opportunity yet.
            lastBreak = -1;
        }
        lines.back().push_back(i);
        penX += adv;
        hasContent = true;
    }

    layout.totalLineCount = static_cast<int>(lines.size());
    std::size_t keep = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        const float h = settings.generationExtents.y;
        std::size_t maxLines = 0;
        // The first line needs its full height and each further one only a step. With height 50
        // and both values 16, 1 + floor(34 / 16) = 3 lines stay. A rect lower than one line keeps
        // none, and a step of zero or less sets no limit.
        if (h + 1e-3f >= lineHeight)
            maxLines = lineStep > 0
                           ? 1 + static_cast<std::size_t>(std::floor((h - lineHeight) / lineStep + 1e-4f))
                           : lines.size();
        if (keep > maxLines) {
            keep = maxLines;
            layout.truncated = true;
        }
    }
    lines.resize(keep);

    // Line widths (trailing spaces excluded).
    std::vector<float> widths(lines.size(), 0);
    float widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float x = 0, w = 0;
        for (std::size_t k : lines[l]) {
            x += placed[k].advance;
            // The width is recorded only at non-space characters, so leading and inner spaces
            // count but trailing ones do not.
            if (!IsSpace(chars[k].codePoint)) w = x;
        }
        widths[l] = w;
        widest = std::max(widest, w);
    }
    // Line spacing stretches only the gaps after the first line: height 16 with spacing 1.5 gives
    // 16 + 24 * 2 = 64 for three lines.
    const float blockHeight =
        lines.empty() ? 0 : lineHeight + lineStep * static_cast<float>(lines.size() - 1);
    layout.size = Vector2(widest, blockHeight);
    // Catches content that wrapping could not narrow, such as a single glyph wider than the rect;
    // best fit then rejects the size.
    if (wrap && widest > settings.generationExtents.x + 1e-3f) layout.truncated = true;

    const Vector2 ext = settings.generationExtents;
    // The pivot becomes the origin: extents 200 by 100 with pivot (0.5, 0.5) span -100 to 100 and
    // -50 to 50.
    const Rect rect(-Vector2::Scale(settings.pivot, ext), ext);
    // Relies on TextAnchor listing three columns per row, top row first: value 5 gives column 2
    // and row 1, which is right-aligned and vertically centred.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float blockTop = rect.yMax();
    if (row == 1) blockTop = rect.center().y + blockHeight * 0.5f;
    if (row == 2) blockTop = rect.yMin() + blockHeight;

    int visibleIndex = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        TextLine info;
        info.width = widths[l];
        // Y grows upwards, so later lines get smaller baselines.
        info.baseline = blockTop - ascent - lineStep * static_cast<float>(l);
        info.left = column == 0   ? rect.xMin()
                    : column == 1 ? rect.center().x - widths[l] * 0.5f
                                  : rect.xMax() - widths[l];
        info.characterCount = static_cast<int>(lines[l].size());
        float x = info.left;
        for (std::size_t k : lines[l]) {
            const Placed& p = placed[k];
            const Font::Glyph& g = *p.glyph;
            // Glyphs without pixels, such as spaces, get no quad but still advance the pen and the
            // character index, so characterIndex can skip values between quads.
            if (g.width > 0 && g.height > 0) {
                GlyphQuad q;
                const float x0 = x + static_cast<float>(g.bearingX) * unit;
                const float y1 = info.baseline + static_cast<float>(g.bearingY) * unit;
                const float x1 = x0 + static_cast<float>(g.width) * unit;
                const float y0 = y1 - static_cast<float>(g.height) * unit;
                // The shear pivots on the baseline: a corner 10 units above it moves 2 to the
                // right and one 5 below moves 1 to the left. Advances are unaffected.
                const float lean = chars[k].italic ? 0.2f : 0.0f;
                q.corners = {Vector2(x0 + (y0 - info.baseline) * lean, y0),
                             Vector2(x0 + (y1 - info.baseline) * lean, y1),
                             Vector2(x1 + (y1 - info.baseline) * lean, y1),
                             Vector2(x1 + (y0 - info.baseline) * lean, y0)};
                q.color = chars[k].color;
                q.font = p.font;
                q.pixelSize = p.pixelSize;
                q.character = chars[k].codePoint;
                q.line = static_cast<int>(l);
                q.characterIndex = visibleIndex;
                q.link = chars[k].link;
                const Font::Atlas& atlas = p.font->GetAtlas(p.pixelSize);
                const float aw = static_cast<float>(atlas.width), ah = static_cast<float>(atlas.height);
                q.uvMin = Vector2(static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah);
                q.uvMax = Vector2(static_cast<float>(g.atlasX + g.width) / aw,
                                  static_cast<float>(g.atlasY + g.height) / ah);
                layout.quads.push_back(q);
                bool known = false;
                // Keeps one entry per face and pixel size, however many quads sample that atlas.
                for (const auto& use : layout.atlases)
                    if (use.font == p.font && use.pixelSize == p.pixelSize) known = true;
                if (!known) layout.atlases.push_back({p.font, p.pixelSize, atlas.generation});
            }
            x += p.advance;
            ++visibleIndex;
        }
        layout.lines.push_back(info);
    }
    return layout;
}

TextLayout TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings) {
    TextLayout layout = GenerateUnlinked(text, settings);
    // With rich text off, no quad carries a link index, so the list stays empty.
    if (settings.richText) layout.links = LinkIds(text);
    return layout;
}

TextLayout TextGenerator::GenerateUnlinked(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font) return TextLayout();
    const std::vector<StyledChar> chars = Parse(text, settings);
    if (!settings.resizeTextForBestFit)
        return GenerateAtSize(chars, settings, std::max(1, settings.fontSize));
    int lo = std::max(1, settings.resizeTextMinSize);
    int hi = std::max(lo, settings.resizeTextMaxSize);
    // Starting from the minimum means that size is used even when nothing fits.
    int best = lo;
    // Binary search, which assumes that if a size fits, smaller ones do too. For 10 to 40 it tries
    // 25 first; a fit moves on to 33, a failure to 17.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const TextLayout trial = GenerateAtSize(chars, settings, mid);
        // A size that has to split a word is too big: best fit shrinks until whole words fit.
        const bool fits =
            !trial.truncated && !trial.splitWord && trial.size.y <= settings.generationExtents.y + 1e-3f;
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last trial may have been a size that failed, so the chosen one is laid out again.
    return GenerateAtSize(chars, settings, best);
}

} // namespace engine
