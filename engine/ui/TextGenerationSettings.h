#pragma once
// Inputs of one text layout (TextGenerator::Generate).

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <memory>

namespace engine {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    /// Size in canvas units (one unit is scaleFactor pixels on screen).
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    /// Multiplies the font's line height between baselines.
    float lineSpacing = 1.0f;
    /// Parses <b>, <i>, <color=...> and <size=...> tags; unknown tags stay as text.
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Picks the largest size in [resizeTextMinSize, resizeTextMaxSize] at which everything fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    /// Colour of text outside colour tags.
    Color color = Color::white();
    /// Screen pixels per canvas unit; glyphs are rasterised at fontSize * scaleFactor for crispness.
    float scaleFactor = 1.0f;
    /// Size of the rect the text is laid out in (canvas units).
    Vector2 generationExtents;
    /// The rect's pivot: output positions are relative to it, as in the rect's local space.
    Vector2 pivot{0.5f, 0.5f};
};

} // namespace engine
