/*
 * Projects a scene object through the camera into viewport and then canvas coordinates and moves
 * an interface element there. Awake fills in a missing canvas and aligns once; later alignment
 * comes from Update when calculateOnUpdate is on, or from explicit calls. All of them go through
 * Align, which quietly does nothing while a participant is absent.
 */
#include "framework/UI/Layout/UIWorldSpaceAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Kestrion::UI::Utils {

engine::Camera* UIWorldSpaceAnchor::MainCamera() {
    // As long as the cached camera exists, a change to CurrentMainCamera goes unnoticed.
    if (engine::Camera* cached = mainCamera.Get()) return cached;
    engine::Camera* camera = CurrentMainCamera ? CurrentMainCamera() : engine::Camera::main();
    mainCamera = camera;
    return camera;
}

std::optional<engine::Vector2> UIWorldSpaceAnchor::CanvasPosition(engine::Vector3 p, engine::Vector2 size) {
    // Written as a negation so that a NaN depth is rejected too.
    if (!(p.z > 0.0f)) return std::nullopt;
    // Moves the origin from the canvas corner to its centre: (0.75, 0.5) on an 800 x 600 canvas
    // becomes (200, 0).
    return engine::Vector2(p.x * size.x - size.x * 0.5f, p.y * size.y - size.y * 0.5f);
}

void UIWorldSpaceAnchor::Awake() {
    if (!baseUICanvas) {
        baseUICanvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
        if (!baseUICanvas)
            engine::Log::Error("UIWorldSpaceAnchor:: No Canvas was found in the parent of " + gameObject()->GetName());
    }
    Align();
}

void UIWorldSpaceAnchor::Update() {
    if (gameObject()->activeInHierarchy() && calculateOnUpdate) Align();
}

void UIWorldSpaceAnchor::Align() {
    engine::GameObject* anchor = anchoredObject.Get();
    engine::Canvas* canvas = baseUICanvas.Get();
    engine::RectTransform* element = rectTransform.Get();
    if (anchor == nullptr || canvas == nullptr || element == nullptr) return;
    engine::Camera* camera = MainCamera();
    auto* canvasRect = canvas->gameObject()->GetComponent<engine::RectTransform>();
    if (camera == nullptr || canvasRect == nullptr) return;
    const auto position =
        CanvasPosition(camera->WorldToViewportPoint(anchor->transform()->position()), canvasRect->rect().size());
    if (position) element->SetAnchoredPosition(*position);
}

void UIWorldSpaceAnchor::UpdateAnchorAndResetPos(engine::GameObject* newAnchor) {
    // Passing null leaves the element where it is, because Align then returns early.
    anchoredObject = newAnchor;
    Align();
}

} // namespace Kestrion::UI::Utils
