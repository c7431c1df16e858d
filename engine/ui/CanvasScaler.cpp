/*
 * Derives a canvas's scale factor from the screen size or DPI. The interface pass calls Handle,
 * which feeds ComputeScaleFactor's result to a root canvas that is not in world space.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
        const float wRatio = screenSize.x / referenceResolution.x;
        const float hRatio = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes;
            // the larger one below keeps it at most that large.
            return std::min(wRatio, hRatio);
        case ScreenMatchMode::Shrink:
            return std::max(wRatio, hRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
        }
        const float match = Mathf::Clamp01(matchWidthOrHeight);
        // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
        // give log2 values 1 and -1, mean 0, factor 1, where a plain average would give 1.25.
        const float logWeighted = Mathf::LerpUnclamped(std::log2(wRatio), std::log2(hRatio), match);
        return std::pow(2.0f, logWeighted);
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float dpi = CanvasScreen::dpi() > 0 ? CanvasScreen::dpi() : fallbackScreenDPI;
        return defaultSpriteDPI > 0 ? dpi / defaultSpriteDPI : 1.0f;
    }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas() ||
        canvas->renderMode() == Canvas::RenderMode::WorldSpace)
        return;
    const Vector2 screen(static_cast<float>(CanvasScreen::width()),
                         static_cast<float>(CanvasScreen::height()));
    const float factor = ComputeScaleFactor(screen);
    // SetScaleFactor places the canvas again, so an unchanged factor is not passed on.
    if (canvas->scaleFactor() != factor) canvas->SetScaleFactor(factor);
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = gameObject()->GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

} // namespace engine
