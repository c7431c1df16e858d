#pragma once
// A text label drawn with a Font's glyph atlas. Layout (TextGenerator) happens on demand and is
// cached until the text, a setting, the rect size, the canvas scale or the atlas changes.
// Glyph vertex colours carry the label colour or the colour of their rich-text span.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/TextLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Font;

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return textValue; }
    void SetText(std::string value);
    /// The face; when unset the default font (Font::GetDefault) is used.
    const std::shared_ptr<Font>& font() const { return fontValue; }
    void SetFont(std::shared_ptr<Font> value);
    /// Size in canvas units (default 14).
    int fontSize() const { return fontSizeValue; }
    void SetFontSize(int value);
    FontStyle fontStyle() const { return fontStyleValue; }
    void SetFontStyle(FontStyle value);
    float lineSpacing() const { return lineSpacingValue; }
    void SetLineSpacing(float value);
    bool supportRichText() const { return richTextValue; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return alignmentValue; }
    void SetAlignment(TextAnchor value);
    HorizontalWrapMode horizontalOverflow() const { return horizontalValue; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return verticalValue; }
    void SetVerticalOverflow(VerticalWrapMode value);
    bool resizeTextForBestFit() const { return bestFitValue; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return bestFitMin; }
    void SetResizeTextMinSize(int value);
    int resizeTextMaxSize() const { return bestFitMax; }
    void SetResizeTextMaxSize(int value);

    /// The font actually used (the set one or the default); may be nullptr when no font loads.
    std::shared_ptr<Font> ResolvedFont() const;
    /// Screen pixels per canvas unit of this label's canvas (1 without one).
    float pixelsPerUnit() const;
    /// Settings for laying this label out in a rect of `extents` canvas units.
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    /// The layout for the current rect (cached).
    const TextLayout& GetLayout() const;
    /// Visible lines of the current layout.
    int lineCount() const { return static_cast<int>(GetLayout().lines.size()); }

    /// Changes the glyph quads after every layout (warped or animated text); empty for none. Setting
    /// it lays the text out again.
    void SetGlyphModifier(std::function<void(TextLayout&)> modifier);
    /// Lays the text out again at the next draw (and runs the glyph modifier on it).
    void ForceMeshUpdate();

    /// One quad per glyph; quad i samples the atlas of GetLayout().quads[i] (font, pixelSize).
    void PopulateMesh(UIMesh& mesh) const override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

private:
    void Changed();

    std::string textValue;
    std::shared_ptr<Font> fontValue;
    int fontSizeValue = 14;
    FontStyle fontStyleValue = FontStyle::Normal;
    float lineSpacingValue = 1.0f;
    bool richTextValue = true;
    TextAnchor alignmentValue = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalValue = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalValue = VerticalWrapMode::Truncate;
    bool bestFitValue = false;
    int bestFitMin = 10;
    int bestFitMax = 40;

    std::function<void(TextLayout&)> glyphModifier;
    mutable TextLayout cached;
    mutable bool cacheValid = false;
    mutable Vector2 cachedExtents;
    mutable Vector2 cachedPivot;
    mutable float cachedScale = 0;
    mutable Color cachedColor;
};

} // namespace engine
