#pragma once
// One graphic under a screen point, as found by the interface raycaster.

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {

class Graphic;
class Canvas;
class IUICameraProjector;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    /// The camera of the hit canvas (empty for overlay canvases).
    std::shared_ptr<IUICameraProjector> eventCamera;
    /// Distance from the camera in world units (0 for overlay canvases).
    float distance = 0;
    /// Position in the sorted result list (0 is front-most).
    int index = 0;
    /// Draw position of the graphic within its canvas (higher is drawn later, on top).
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult(); }
};

} // namespace engine
