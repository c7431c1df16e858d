#pragma once
// Conversions between screen pixels and rect transforms. `camera` is the event camera of the
// element's canvas: nullptr for a screen-space-overlay canvas (whose world space is screen pixels).

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;
class IUICameraProjector;

class RectTransformUtility {
public:
    /// Where the screen point's ray meets the rect's plane, in world space; false when the ray runs
    /// parallel to the plane or (with a camera) the plane is behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const IUICameraProjector* camera, Vector3& worldPoint);
    /// As above, in the rect's local space (the pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const IUICameraProjector* camera, Vector2& localPoint);
    /// True when the screen point lands inside the rect (edges included on the low side only).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const IUICameraProjector* camera = nullptr);
    /// Pixel position of a world point; with no camera the world point's x and y.
    static Vector2 WorldToScreenPoint(const IUICameraProjector* camera, const Vector3& worldPoint);
    /// The axis-aligned screen rectangle covering the rect's four corners.
    static Rect GetScreenRect(const RectTransform& rect, const IUICameraProjector* camera);
};

} // namespace engine
