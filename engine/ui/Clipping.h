#pragma once
// The screen-space clip rectangle that the masks above an element impose on it. Used by the
// renderer (as a scissor rect) and by raycasts.

#include "engine/math/Rect.h"

namespace engine {

class Transform;
class IUICameraProjector;

class Clipping {
public:
    /// Intersection of the screen rects of every enabled Mask / RectMask2D on the element's
    /// ancestors (not the element itself). False when no mask applies; `clip` is then untouched.
    /// An empty intersection gives a zero-size rect (everything clipped).
    static bool GetScreenClipRect(const Transform* element, const IUICameraProjector* camera, Rect& clip);
    /// True when no mask clips the point away from the element.
    static bool IsVisibleAt(const Transform* element, const Vector2& screenPoint,
                            const IUICameraProjector* camera);
};

} // namespace engine
