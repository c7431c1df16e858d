/*
 * Maps between screen and rect space by casting a ray through the screen point onto the rect's
 * plane, then moving the hit into local space. The hit tests build on one another, so a failed
 * plane hit fails the local conversion and the containment test as well. The opposite direction
 * projects world points to pixels and boxes the four corners.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Ray.h"
#include "engine/ui/IUICameraProjector.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const IUICameraProjector* camera,
                                                              Vector3& worldPoint) {
    // Cleared first, so callers find zero in the output when the function returns false.
    worldPoint = Vector3::zero();
    // Without a camera the screen point is used directly as world x and y, with a ray along the
    // forward axis.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                           : Ray(Vector3(screenPoint.x, screenPoint.y, -1000.0f), Vector3::forward());
    const Vector3 normal = rect.rotation() * Vector3::back();
    const Vector3 planePoint = rect.position();
    // The normal's sign cancels out in the distance, so a rect facing away is hit too. A value
    // near zero means the rect is seen edge-on, and dividing by it would throw the hit far away.
    const float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-6f) return false;
    const float distance = Vector3::Dot(normal, planePoint - ray.origin) / denom;
    // Without a camera the ray's start is just a chosen depth, so a plane behind it still counts
    // as a hit.
    if (camera != nullptr && distance < 0) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const IUICameraProjector* camera,
                                                              Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const IUICameraProjector* camera) {
    // A rectangle scaled to nothing on screen covers no point. Mapping into its space would divide by
    // the zero scale, and the resulting infinities made every point read as inside.
    const Vector3 scale = rect.lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Catches infinities and NaN left over from the inverse transform before they reach the
    // containment test.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const IUICameraProjector* camera,
                                                 const Vector3& worldPoint) {
    if (camera == nullptr) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

Rect RectTransformUtility::GetScreenRect(const RectTransform& rect, const IUICameraProjector* camera) {
    const auto corners = rect.GetWorldCorners();
    // The limits start inverted, so the first corner replaces both. All four corners are needed
    // because rotation can make any of them the extreme.
    Vector2 lo(INFINITY, INFINITY);
    Vector2 hi(-INFINITY, -INFINITY);
    for (const Vector3& c : corners) {
        const Vector2 s = WorldToScreenPoint(camera, c);
        lo = Vector2::Min(lo, s);
        hi = Vector2::Max(hi, s);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace engine
