#pragma once
// Finds the graphics under a screen point on every active root canvas, front-most first: canvases
// by draw order (overlays over camera canvases, then higher sortingOrder), then within a canvas by
// hierarchy order (later siblings and children on top). A graphic counts only when it is active
// and enabled, has raycastTarget set, contains the point, is not clipped away by a Mask or
// RectMask2D above it, and every CanvasGroup that applies to it blocks raycasts.

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class UIRaycaster {
public:
    /// Appends the hits (cleared first), sorted front to back, with `index` set.
    static void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results);
};

} // namespace engine
