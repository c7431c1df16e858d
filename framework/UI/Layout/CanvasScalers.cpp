/*
 * Fits a canvas to the screen in two independent ways: one component picks which side the canvas
 * scaler matches, the other sizes its rect from the main camera's aspect. Each runs on its own
 * lifecycle call and does not poll for later screen changes.
 */
#include "framework/UI/Layout/CanvasScalers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Kestrion::UI {

float CanvasScalerUtility::MatchFor(engine::Vector2 screenSize, engine::Vector2 reference) {
    if (screenSize.y <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // A 1080x1920 screen against a 1920x1080 reference gives 0.56 < 1.78, so 0; equal ratios give
    // 1.
    return screenSize.x / screenSize.y < reference.x / reference.y ? 0.0f : 1.0f;
}

void CanvasScalerUtility::Start() {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    scaler->matchWidthOrHeight =
        MatchFor(engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())),
                 scaler->referenceResolution);
    scaler->Handle();
}

namespace Utils {

void CanvasAspectScaler::OnEnable() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // Compares the squared length, so a design size shorter than about 0.00001 counts as unset.
    const engine::Vector2 base =
        designSize.x * designSize.x + designSize.y * designSize.y < 1e-10f ? rect->rect().size() : designSize;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Warning("[CanvasAspectScaler]::No main camera found!");
        return;
    }
    // Only the height of the base size matters: 1080 at aspect 2 gives a width of 2160.
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, base.y * camera->aspect());
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, base.y);
}

} // namespace Utils
} // namespace Kestrion::UI
