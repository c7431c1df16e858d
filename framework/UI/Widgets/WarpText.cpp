/*
 * Bends a label's text along a curve. Start installs Warp as the label's glyph modifier, and
 * Update forces a mesh rebuild so that it applies. Warp lifts each glyph by the curve's height at
 * its horizontal position and turns it to the curve's slope there.
 */
#include "framework/UI/Widgets/WarpText.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrion::UI {

WarpText::WarpText() {
    for (const auto& [time, value] : {std::pair{0.0f, 0.0f}, {0.25f, 2.0f}, {0.5f, 0.0f}, {0.75f, 2.0f}, {1.0f, 0.0f}})
        _vertexCurve.AddKey(time, value);
}

void WarpText::Start() {
    if (engine::Text* label = _textComponent.Get()) {
        hooked = label;
        label->SetGlyphModifier([this](engine::TextLayout& layout) { Warp(layout); });
    }
    _canUpdate = true;
}

void WarpText::Update() {
    if (_canUpdate) RebuildText();
}

void WarpText::OnDestroy() {
    // The modifier captures this, so it is taken off, but only from the label Start put it on.
    if (engine::Text* label = _textComponent.Get(); label != nullptr && label == hooked) label->SetGlyphModifier(nullptr);
    hooked = nullptr;
}

void WarpText::RebuildText() {
    engine::Text* label = _textComponent.Get();
    // Leaves _canUpdate set, so an empty label is tried again on the next Update.
    if (label == nullptr || label->text().empty()) return;
    label->ForceMeshUpdate();
    _canUpdate = false;
}

void WarpText::Warp(engine::TextLayout& layout) const {
    if (layout.quads.empty()) return;
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    for (const engine::GlyphQuad& quad : layout.quads) {
        for (const engine::Vector2& corner : quad.corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
        }
    }
    const float range = maxX - minX;
    for (engine::GlyphQuad& quad : layout.quads) {
        const float midX = (quad.corners[0].x + quad.corners[2].x) * 0.5f;
        const float baseline = quad.line >= 0 && quad.line < static_cast<int>(layout.lines.size())
                                   ? layout.lines[static_cast<std::size_t>(quad.line)].baseline
                                   : quad.corners[0].y;
        const engine::Vector2 offset(midX, baseline);
        // Without width there is nowhere along the curve to be: the glyph sits at its start.
        const float x0 = range > 1e-6f ? (midX - minX) / range : 0.0f;
        const float x1 = x0 + 0.0001f;
        const float y0 = _vertexCurve.Evaluate(x0) * _curveScale;
        const float y1 = _vertexCurve.Evaluate(x1) * _curveScale;
        // For text 200 wide the step is 0.02 across; a rise of 0.02 then gives 45 degrees.
        engine::Vector2 tangent(minX + range * x1 - midX, y1 - y0);
        const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
        float angle = 0.0f;
        if (length > 0.00001f) {
            tangent = tangent * (1.0f / length);
            angle = std::acos(std::clamp(tangent.x, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
            // acos covers 0 to 180 degrees and loses the sign, so a falling curve is mirrored: 45
            // becomes 315. Flat gives 360, the same as 0.
            if (!(y1 - y0 > 0.0f)) angle = 360.0f - angle;
        }
        const float radians = angle * engine::Mathf::Deg2Rad;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        for (engine::Vector2& corner : quad.corners) {
            const engine::Vector2 local = corner - offset;
            // The lift is added after turning, so it stays vertical; the turn is about the glyph's
            // middle on its baseline.
            corner = engine::Vector2(local.x * c - local.y * s, local.x * s + local.y * c + y0) + offset;
        }
    }
}

} // namespace Kestrion::UI
