#pragma once
// Bends a label's glyphs along a curve: each glyph is lifted by curve(x) × curveScale, where x is its
// position across the label (0 at the left edge, 1 at the right), and turned to follow the curve's
// slope. The bend is applied to every layout of the label, so it survives text and size changes.
// A label of one glyph (no width to spread over) or a flat curve is left upright, never distorted.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Text.h"

namespace Kestrion::UI {

class WarpText : public engine::Behaviour {
public:
    /// Keys (0, 0), (0.25, 2), (0.5, 0), (0.75, 2), (1, 0) by default; held flat outside its keys.
    engine::AnimationCurve _vertexCurve;
    float _curveScale = 1.0f;
    engine::Ref<engine::Text> _textComponent;

    WarpText();
    /// Hooks the bend into the label and rebuilds at once.
    void Start() override;
    void OnEnable() override { _canUpdate = true; }
    void Update() override;
    void OnDestroy() override;

    /// Lays the label out again with the bend.
    void RebuildText();
    /// Bends `layout` in place.
    void Warp(engine::TextLayout& layout) const;

private:
    bool _canUpdate = false;
    engine::Text* hooked = nullptr;
};

} // namespace Kestrion::UI
