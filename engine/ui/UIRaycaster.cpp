/*
 * Walks the root canvases back to front, tests each of their graphics against the screen point and
 * sorts the survivors so that the topmost comes first. A canvas's place in the root list and a
 * graphic's place in its canvas's list are the two sort keys. Nothing is kept between calls.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUICameraProjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine {

void UIRaycaster::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    struct Hit {
        RaycastResult result;
        int canvasRank;
    };
    std::vector<Hit> hits;
    const std::vector<Canvas*> roots = Canvas::RootCanvasesInDrawOrder();
    for (std::size_t rank = 0; rank < roots.size(); ++rank) {
        Canvas* canvas = roots[rank];
        // Held for the whole pass over this canvas, so the raw pointer given to the tests below
        // stays valid.
        const std::shared_ptr<IUICameraProjector> camera = canvas->EventCameraShared();
        const std::vector<Graphic*> graphics = canvas->CollectGraphics();
        for (std::size_t depth = 0; depth < graphics.size(); ++depth) {
            Graphic* g = graphics[depth];
            if (!g->raycastTarget()) continue;
            const RectTransform* rt = g->rectTransform();
            if (rt == nullptr) continue;
            if (!g->Raycast(screenPoint, camera.get())) continue;
            if (!Clipping::IsVisibleAt(g->transform(), screenPoint, camera.get())) continue;
            if (!CanvasGroup::EffectiveBlocksRaycasts(g->transform())) continue;
            Hit hit;
            hit.canvasRank = static_cast<int>(rank);
            RaycastResult& r = hit.result;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = canvas;
            r.eventCamera = camera;
            r.depth = static_cast<int>(depth);
            r.sortingOrder = canvas->sortingOrder();
            r.screenPosition = screenPoint;
            Vector3 world;
            // When this conversion fails the hit still counts, with worldPosition and distance
            // left at their defaults. Without an event camera only distance keeps its default.
            if (RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, camera.get(),
                                                                         world)) {
                r.worldPosition = world;
                if (camera) r.distance = camera->WorldToScreenPoint(world).z;
            }
            hits.push_back(std::move(hit));
        }
    }
    // The canvas decides first and depth only within one canvas: depth 2 on canvas rank 1 comes
    // before depth 5 on rank 0.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
        return a.result.depth > b.result.depth;
    });
    results.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // Set only after sorting, because it is the place in the final order.
        hits[i].result.index = static_cast<int>(i);
        results.push_back(std::move(hits[i].result));
    }
}

} // namespace engine
