#pragma once
// What the interface layer needs to know of a camera, so that it never includes the renderer's
// Camera. A screen-space-camera canvas and every "is this screen point inside that rect" question
// for such a canvas go through it. The renderer provides an adapter over its Camera component
// (and may recognise its own adapter with dynamic_cast to find the camera to draw the canvas with);
// tests provide a small orthographic or perspective one.
//
// Screen points are in pixels with the origin at the bottom-left of the screen (CanvasScreen size).

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class IUICameraProjector {
public:
    virtual ~IUICameraProjector() = default;
    /// Pixel position (x, y) of a world point; z is its distance in front of the camera in world units.
    virtual Vector3 WorldToScreenPoint(const Vector3& worldPoint) const = 0;
    /// World point at pixel (x, y) and `z` world units in front of the camera.
    virtual Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const = 0;
    /// Ray from the camera through a pixel, in world space.
    virtual Ray ScreenPointToRay(const Vector2& screenPoint) const = 0;
    /// The camera's world rotation; a screen-space-camera canvas faces the camera with it.
    virtual Quaternion rotation() const = 0;
};

} // namespace engine
