#pragma once
// The state of one pointer (a finger, or the mouse as a finger) that the EventSystem keeps and
// hands to every pointer callback. Object fields are checked handles: they read empty once the
// object is destroyed.

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class IUICameraProjector;

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    /// Current position in screen pixels (origin bottom-left).
    Vector2 position;
    /// Movement since the previous sample, in pixels.
    Vector2 delta;
    /// Where the press began.
    Vector2 pressPosition;
    /// Wheel or trackpad scroll of this sample.
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Object the pointer is over (the raycast hit) and every ancestor that was sent an enter.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    /// Object that took the press (has a down or click handler), and the raw hit object of the press.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    /// Object that receives drag callbacks for this press.
    Ref<GameObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    /// Presses counted as one multi-click (within 0.3 s on the same object).
    int clickCount = 0;
    /// Unscaled time of the last click, in seconds.
    float clickTime = 0;
    /// Set by a handler to tell later handlers the event was handled.
    bool used = false;

    void Use() { used = true; }
    void Reset() { used = false; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    /// Camera of the canvas under the press / under the pointer (nullptr for overlay canvases).
    IUICameraProjector* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
    IUICameraProjector* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
};

} // namespace engine
