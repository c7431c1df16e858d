#pragma once
// Whether a screen point lies inside a UI rectangle as the rectangle's canvas sees it (no camera for
// an overlay canvas, the canvas's camera otherwise).

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
} // namespace engine

namespace Vantorra::UI {

class UICameraRect {
public:
    UICameraRect() = delete;
    /// `screenPoint` in pixels, origin bottom-left. False for a rect outside any canvas.
    static bool Contains(const engine::RectTransform& rect, engine::Vector2 screenPoint);
};

} // namespace Vantorra::UI
