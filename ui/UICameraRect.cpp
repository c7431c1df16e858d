/*
 * Tests a screen point against a UI rectangle, with the camera chosen by the canvas above it.
 */
#include "ui/UICameraRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IUICameraProjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Vantorra::UI {

bool UICameraRect::Contains(const engine::RectTransform& rect, engine::Vector2 screenPoint) {
    const engine::Canvas* canvas = rect.gameObject()->GetComponentInParent<engine::Canvas>(true);
    if (canvas == nullptr) return false;
    // An overlay canvas is laid out directly in screen pixels, so no camera takes part, even if
    // one is assigned to the canvas.
    const engine::IUICameraProjector* camera = canvas->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay
                                                   ? nullptr
                                                   : canvas->worldCamera().get();
    return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, camera);
}

} // namespace Vantorra::UI
