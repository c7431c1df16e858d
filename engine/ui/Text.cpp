/*
 * Lays out a text label and turns the glyphs into mesh quads. Setters store a value, drop the
 * cached layout and mark the vertices dirty; the layout itself is generated when GetLayout is next
 * called, as PopulateMesh does. GetLayout also compares the rect size, pivot, scale, colour and
 * atlas generations, which can change without passing through these setters. The preferred sizes
 * run the generator separately and leave the cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"

#include <algorithm>

namespace engine {

void Text::Changed() {
    cacheValid = false;
    SetVerticesDirty();
}

void Text::SetText(std::string value) {
    // Assigning the same text again costs no new layout; the other setters do not compare.
    if (value == textValue) return;
    textValue = std::move(value);
    Changed();
}
void Text::SetFont(std::shared_ptr<Font> value) {
    fontValue = std::move(value);
    Changed();
}
void Text::SetFontSize(int value) {
    // Negative sizes become 0, so -5 is stored as 0.
    fontSizeValue = std::max(0, value);
    Changed();
}
void Text::SetFontStyle(FontStyle value) {
    fontStyleValue = value;
    Changed();
}
void Text::SetLineSpacing(float value) {
    lineSpacingValue = value;
    Changed();
}
void Text::SetSupportRichText(bool value) {
    richTextValue = value;
    Changed();
}
void Text::SetAlignment(TextAnchor value) {
    alignmentValue = value;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    horizontalValue = value;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode value) {
    verticalValue = value;
    Changed();
}
void Text::SetResizeTextForBestFit(bool value) {
    bestFitValue = value;
    Changed();
}
void Text::SetResizeTextMinSize(int value) {
    bestFitMin = value;
    Changed();
}
void Text::SetResizeTextMaxSize(int value) {
    bestFitMax = value;
    Changed();
}

std::shared_ptr<Font> Text::ResolvedFont() const {
    return fontValue ? fontValue : Font::GetDefault();
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    // Reads the root canvas, so a label under a nested canvas uses the root's scale.
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

// A setting added here also needs a setter that calls Changed, or GetLayout keeps returning the
// old layout.
TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.font = ResolvedFont();
    s.fontSize = fontSizeValue;
    s.fontStyle = fontStyleValue;
    s.lineSpacing = lineSpacingValue;
    s.richText = richTextValue;
    s.alignment = alignmentValue;
    s.horizontalOverflow = horizontalValue;
    s.verticalOverflow = verticalValue;
    s.resizeTextForBestFit = bestFitValue;
    s.resizeTextMinSize = bestFitMin;
    s.resizeTextMaxSize = bestFitMax;
    s.color = color();
    s.scaleFactor = pixelsPerUnit();
    s.generationExtents = extents;
    const RectTransform* rt = rectTransform();
    s.pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    return s;
}

// The returned reference is to the member cache, so its contents are replaced by the next layout;
// copy it to keep it.
const TextLayout& Text::GetLayout() const {
    const RectTransform* rt = rectTransform();
    const Vector2 extents = rt ? rt->rect().size() : Vector2::zero();
    const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    const float scale = pixelsPerUnit();
    bool valid = cacheValid && cachedExtents == extents && cachedPivot == pivot && cachedScale == scale &&
                 cachedColor == color();
    // Glyph UVs belong to the atlas generation they were made from. If a used atlas has gone from
    // generation 3 to 4, the text is laid out again even though no setting changed.
    if (valid)
        for (const auto& use : cached.atlases)
            if (use.font->GetAtlas(use.pixelSize).generation != use.generation) valid = false;
    if (!valid) {
        cached = TextGenerator::Generate(textValue, GetGenerationSettings(extents));
        // Edits the cached layout, so it runs once per generation and not once per draw. The
        // modifier should work on its argument: cacheValid may still be false here, and calling
        // GetLayout would then start another layout.
        if (glyphModifier) glyphModifier(cached);
        cacheValid = true;
        cachedExtents = extents;
        cachedPivot = pivot;
        cachedScale = scale;
        cachedColor = color();
    }
    return cached;
}

void Text::SetGlyphModifier(std::function<void(TextLayout&)> modifier) {
    glyphModifier = std::move(modifier);
    // Regenerating also discards the edits of the previous modifier, which are baked into the
    // cached quads.
    ForceMeshUpdate();
}

void Text::ForceMeshUpdate() {
    cacheValid = false;
    SetVerticesDirty();
}

void Text::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    for (const GlyphQuad& q : GetLayout().quads) {
        auto v = [&](int corner, float u, float w) {
            return UIVertex{Vector3(q.corners[static_cast<std::size_t>(corner)].x,
                                    q.corners[static_cast<std::size_t>(corner)].y, 0),
                            q.color, Vector2(u, w)};
        };
        // Corners run around the quad from the minimum UV, first along v and then along u, so
        // GlyphQuad::corners must keep this order.
        mesh.AddQuad(v(0, q.uvMin.x, q.uvMin.y), v(1, q.uvMin.x, q.uvMax.y), v(2, q.uvMax.x, q.uvMax.y),
                     v(3, q.uvMax.x, q.uvMin.y));
    }
}

// Measures the text unwrapped, so the zero extents do not limit it. Best fit is off because it
// would size the font to that empty rect.
float Text::preferredWidth() const {
    TextGenerationSettings s = GetGenerationSettings(Vector2::zero());
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    return TextGenerator::Generate(textValue, s).size.x;
}

// Keeps the wrap mode and uses the current rect width, so under Wrap a narrower rect can give a
// taller result. Set the width before asking for the height.
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    TextGenerationSettings s = GetGenerationSettings(Vector2(rt ? rt->rect().width : 0, 0));
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    return TextGenerator::Generate(textValue, s).size.y;
}

} // namespace engine
