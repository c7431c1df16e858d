#pragma once
// Sets the scale factor of the canvas on its own object from the screen size, in the interface pass.
// ScaleWithScreenSize blends, in log space, the width ratio (match 0) and the height ratio (match 1)
// of the screen to the reference resolution, so match 0.5 is their geometric mean.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// Scale factor used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// Canvas size (in canvas units) the layout was designed for, used by ScaleWithScreenSize.
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height; values in between blend them.
    float matchWidthOrHeight = 0.0f;
    /// Sprite pixels per canvas unit, handed to the canvas.
    float referencePixelsPerUnit = 100.0f;
    /// Dots per inch the layout was designed for (ConstantPhysicalSize); the screen's dpi or
    /// `fallbackScreenDPI` is compared to it.
    float defaultSpriteDPI = 96.0f;
    float fallbackScreenDPI = 96.0f;

    /// The factor the current settings give for a screen of `screenSize` pixels.
    float ComputeScaleFactor(const Vector2& screenSize) const;
    /// Applies the factor for the current screen to the canvas on this object (a root canvas only).
    void Handle();

    void OnEnable() override { Handle(); }
    void OnDisable() override;
};

} // namespace engine
