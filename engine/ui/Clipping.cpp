/*
 * Walks from an element's parent up to the root, turns each enabled mask on the way into a screen
 * rectangle and intersects them. The point test uses the same walk, so raycasts and scissor rects
 * agree on what is clipped.
 */
#include "engine/ui/Clipping.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine {

namespace {
bool MaskRect(const Transform* t, const IUICameraProjector* camera, Rect& out) {
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    if (rt == nullptr) return false;
    const GameObject* go = t->gameObject();
    if (const Mask* m = go->GetComponent<Mask>(); m && m->enabled()) {
        out = RectTransformUtility::GetScreenRect(*rt, camera);
        return true;
    }
    // Reached only when the object has no enabled Mask, which wins and ignores this padding.
    if (const RectMask2D* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
        Rect screen = RectTransformUtility::GetScreenRect(*rt, camera);
        // Padding is in canvas units; convert with the rect's on-screen scale.
        const Rect local = rt->rect();
        // A rect 200 units wide covering 400 pixels gives sx = 2, so a left padding of 10 moves
        // the edge 20 pixels. A zero side falls back to 1 to avoid the division.
        const float sx = local.width != 0 ? screen.width / local.width : 1.0f;
        const float sy = local.height != 0 ? screen.height / local.height : 1.0f;
        const Vector4& p = m->padding();
        out = Rect::MinMaxRect(screen.xMin() + p.x * sx, screen.yMin() + p.y * sy, screen.xMax() - p.z * sx,
                               screen.yMax() - p.w * sy);
        return true;
    }
    return false;
}
} // namespace

bool Clipping::GetScreenClipRect(const Transform* element, const IUICameraProjector* camera, Rect& clip) {
    bool any = false;
    Rect result;
    for (const Transform* t = element ? element->parent() : nullptr; t != nullptr; t = t->parent()) {
        Rect r;
        if (!MaskRect(t, camera, r)) continue;
        if (!any) {
            result = r;
            any = true;
        } else {
            const float x0 = std::max(result.xMin(), r.xMin()), y0 = std::max(result.yMin(), r.yMin());
            const float x1 = std::min(result.xMax(), r.xMax()), y1 = std::min(result.yMax(), r.yMax());
            // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the max lifts x1 to 20, so disjoint
            // masks give width 0, not -10.
            result = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
        }
    }
    if (any) {
        // A lone mask skips the intersection, so padding larger than its rect can still arrive
        // here as a negative size.
        if (result.width < 0 || result.height < 0) result = Rect(result.x, result.y, 0, 0);
        clip = result;
    }
    return any;
}

bool Clipping::IsVisibleAt(const Transform* element, const Vector2& screenPoint,
                           const IUICameraProjector* camera) {
    Rect clip;
    if (!GetScreenClipRect(element, camera, clip)) return true;
    return clip.Contains(screenPoint);
}

} // namespace engine
