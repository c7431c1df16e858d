/*
 * Turns the screen's safe area from pixels into anchor fractions, so that a panel stays inside it.
 * Two components share that calculation: the one in the namespace polls every frame and applies
 * the result only after a change, while the global one applies it once in Awake.
 */
#include "framework/UI/Layout/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace Kestrion::UI {

std::optional<SafeAreaAnchors> ComputeSafeAreaAnchors(const engine::Rect& safe, int width, int height,
                                                      bool conformX, bool conformY) {
    // Guards the divisions below; callers leave their anchors untouched when they get no value.
    if (width <= 0 || height <= 0) return std::nullopt;
    engine::Rect r = safe;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // An axis that does not conform spans the full screen, which gives anchors 0 and 1.
    if (!conformX) {
        r.x = 0.0f;
        r.width = w;
    }
    if (!conformY) {
        r.y = 0.0f;
        r.height = h;
    }
    // On a 1000x2000 screen, a safe area with y 100 and height 1800 gives vertical anchors 0.05
    // and 0.95.
    return SafeAreaAnchors{engine::Vector2(r.x / w, r.y / h),
                           engine::Vector2((r.x + r.width) / w, (r.y + r.height) / h)};
}

void SafeArea::OnEnable() {
    panel = gameObject()->GetComponent<engine::RectTransform>();
    if (panel == nullptr) {
        engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject()->GetName());
        SetEnabled(false);
        return;
    }
    anchorsDriven = true;
    Refresh();
}

void SafeArea::Update() { Refresh(); }

void SafeArea::OnDisable() { anchorsDriven = false; }

void SafeArea::Refresh() {
    if (panel == nullptr) return;
    const engine::Rect safe = engine::Screen::safeArea();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Comparing the size as well catches a resize that leaves the safe rectangle equal, since the
    // fractions depend on both.
    if (safe != lastSafeArea || width != lastScreenWidth || height != lastScreenHeight)
        ApplySafeArea(safe, width, height);
}

void SafeArea::ApplySafeArea(engine::Rect safe, int width, int height) {
    // Stored before the anchors are checked, so a size that yields none is not tried again until
    // something changes.
    lastSafeArea = safe;
    lastScreenWidth = width;
    lastScreenHeight = height;
    const auto anchors = ComputeSafeAreaAnchors(safe, width, height, conformX, ConformY);
    if (!anchors || panel == nullptr) return;
    // The anchors are already computed; this adjusts the local copy only so that the log shows the
    // area really applied.
    if (!conformX) {
        safe.x = 0.0f;
        safe.width = static_cast<float>(width);
    }
    if (!ConformY) {
        safe.y = 0.0f;
        safe.height = static_cast<float>(height);
    }
    panel->SetAnchorMin(anchors->min);
    panel->SetAnchorMax(anchors->max);
    engine::Log::Verbose(fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                                     gameObject()->GetName(), safe.x, safe.y, safe.width, safe.height, width,
                                     height));
}

} // namespace Kestrion::UI

void SafeArea::Awake() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const auto anchors = Kestrion::UI::ComputeSafeAreaAnchors(engine::Screen::safeArea(), engine::Screen::width(),
                                                              engine::Screen::height());
    if (!anchors) return;
    rect->SetAnchorMin(anchors->min);
    rect->SetAnchorMax(anchors->max);
}
