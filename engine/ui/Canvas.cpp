/*
 * Places root canvases on the screen or in front of their camera, and runs the shared pass that
 * keeps them up to date. Setters that affect placement call UpdateRootPlacement at once, and
 * ForceUpdateCanvases repeats it for each root so that screen size changes are picked up. Enabled
 * canvases share a static count that decides when the Render-stage hook exists. The remaining
 * methods walk the hierarchy, upwards to find the root that governs a canvas and downwards to list
 * what it draws.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUICameraProjector.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Canvas::~Canvas() = default;

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::Awake() {
    if (rectTransform() == nullptr) gameObject()->AddComponent<RectTransform>();
    UpdateRootPlacement();
}

void Canvas::OnEnable() {
    RegisterPass();
    UpdateRootPlacement();
}

void Canvas::OnDisable() {
    UnregisterPass();
}

void Canvas::RegisterPass() {
    // Only the step from 0 to 1 gets past this line, so several enabled canvases share one hook.
    if (enabledCount++ > 0) return;
    if (Engine* engine = Engine::Current())
        passToken = engine->AddStageHook(FrameStage::Render, [](float) { ForceUpdateCanvases(); });
}

void Canvas::UnregisterPass() {
    if (enabledCount <= 0) return;
    if (--enabledCount > 0) return;
    if (Engine* engine = Engine::Current(); engine && passToken != 0)
        engine->RemoveStageHook(FrameStage::Render, passToken);
    passToken = 0;
}

void Canvas::SetRenderMode(RenderMode value) {
    mode = value;
    UpdateRootPlacement();
}
void Canvas::SetWorldCamera(std::shared_ptr<IUICameraProjector> value) {
    camera = std::move(value);
    UpdateRootPlacement();
}
void Canvas::SetPlaneDistance(float value) {
    distance = value;
    UpdateRootPlacement();
}
void Canvas::SetScaleFactor(float value) {
    // The floor keeps the divisions by scale in UpdateRootPlacement away from zero and negative
    // values.
    scale = std::max(value, 1e-4f);
    UpdateRootPlacement();
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so this one acts as root until that ancestor is
    // enabled.
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk does not stop at the first match: each enabled canvas higher up replaces the last,
    // leaving the outermost.
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

bool Canvas::DrawsInPixels() const {
    return mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !camera);
}

Canvas* Canvas::PixelSpaceRootOf(const Transform* transform) {
    Canvas* root = nullptr;
    for (const Transform* t = transform; t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    // Only the outermost canvas's mode matters; the mode of a nested canvas is ignored.
    return root != nullptr && root->DrawsInPixels() ? root : nullptr;
}

IUICameraProjector* Canvas::EventCamera() const {
    return EventCameraShared().get();
}

std::shared_ptr<IUICameraProjector> Canvas::EventCameraShared() const {
    // A nested canvas uses its root's mode and camera, even if it has a camera of its own.
    const Canvas* root = rootCanvas();
    if (root->mode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->camera;
}

Rect Canvas::pixelRect() const {
    return Rect(0, 0, static_cast<float>(CanvasScreen::width()), static_cast<float>(CanvasScreen::height()));
}

void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || mode == RenderMode::WorldSpace || !isRootCanvas()) return;
    const float w = static_cast<float>(CanvasScreen::width());
    const float h = static_cast<float>(CanvasScreen::height());
    Vector3 worldCenter(w * 0.5f, h * 0.5f, 0);
    Quaternion worldRotation = Quaternion::identity();
    float worldScale = scale;
    if (mode == RenderMode::ScreenSpaceCamera && camera) {
        worldCenter = camera->ScreenToWorldPoint(Vector3(w * 0.5f, h * 0.5f, distance));
        const Vector3 left = camera->ScreenToWorldPoint(Vector3(0, h * 0.5f, distance));
        const Vector3 right = camera->ScreenToWorldPoint(Vector3(w, h * 0.5f, distance));
        worldRotation = camera->rotation();
        // The edge distance divided by w is world units per pixel, and scale turns that into world
        // units per canvas unit. With w = 1920, edges 19.2 apart and scale 2, it is 0.02, and the
        // 960-unit-wide canvas spans 19.2 again.
        worldScale = Vector3::Distance(left, right) / w * scale;
    }
    const Vector2 size(w / scale, h / scale);
    // With both anchors on one point, sizeDelta is the whole size, and the centred pivot makes the
    // position below the canvas's centre. Each setter is skipped when its value already matches,
    // so an unchanged canvas is not touched.
    if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
    if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vector3 localScale(worldScale, worldScale, worldScale);
    if (Transform* p = rt->parent()) {
        const Vector3 ps = p->lossyScale();
        // Dividing by the parent's scale cancels it: a world scale of 1 under a parent scaled by 2
        // needs a local 0.5. An axis with almost no parent scale keeps the world value instead of
        // dividing by zero.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale = Vector3(safeDiv(worldScale, ps.x), safeDiv(worldScale, ps.y), safeDiv(worldScale, ps.z));
    }
    if (rt->localScale() != localScale) rt->SetLocalScale(localScale);
    if (rt->rotation() != worldRotation) rt->SetRotation(worldRotation);
    if (rt->position() != worldCenter) rt->SetPosition(worldCenter);
}

void Canvas::ForEachActiveObject(const std::function<void(const GameObject&)>& visit) const {
    std::vector<const Transform*> stack{transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject* go = t->gameObject();
        // Skipping before the children are pushed drops the whole inactive subtree.
        if (!go->activeInHierarchy()) continue;
        visit(*go);
        const auto& kids = t->Children();
        // Children go on in reverse so that the first sibling is popped first: for A and B, A and
        // its whole subtree are visited before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
}

std::vector<Graphic*> Canvas::CollectGraphics() const {
    std::vector<Graphic*> out;
    ForEachActiveObject([&](const GameObject& go) {
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) out.push_back(g);
    });
    return out;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Rank outweighs sortingOrder: an overlay with order -5 still draws after a camera canvas with
    // order 10. The stable sort leaves ties in the order they were found.
    auto rank = [](const Canvas* c) { return c->DrawsInPixels() ? 1 : 0; };
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a->order < b->order;
    });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    // The flag turns a call made from within scaling, placement or layout into a no-op instead of
    // a recursion.
    if (inPass || Scene::Current() == nullptr) return;
    inPass = true;
    // The order matters: scalers set the scale that placement divides by, and placement sets the
    // root sizes that layout fills.
    for (CanvasScaler* scaler : FindObjectsOfType<CanvasScaler>())
        if (scaler->isActiveAndEnabled()) scaler->Handle();
    const std::vector<Canvas*> roots = RootCanvasesInDrawOrder();
    for (Canvas* c : roots)
        c->UpdateRootPlacement();
    for (Canvas* c : roots)
        if (RectTransform* rt = c->rectTransform()) LayoutRebuilder::Rebuild(*rt);
    inPass = false;
    WillRenderCanvases.Raise();
}

} // namespace engine
