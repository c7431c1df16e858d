/*
 * Turns the size of the interface root into the height of a full-width band. Start looks up the
 * rect and the shared root, sets the anchors and hands over to Recompute, which reads the root's
 * size, passes it to ComputeBand and stores the result. ComputeBand touches no state. Nothing here
 * watches for size changes, so Recompute has to be called again after the root is resized.
 */
#include "framework/UI/Layout/UILetterboxHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

// A ratio whose height is zero or negative counts as square, which avoids the division.
float Aspect(engine::Vector2 ratio) { return ratio.y > 0.0f ? ratio.x / ratio.y : 1.0f; }

engine::RectTransform* FindUIRoot() {
    for (engine::RectTransform* rect : engine::FindObjectsOfType<engine::RectTransform>(true)) {
        if (rect->gameObject()->CompareTag("UIRoot")) return rect;
    }
    return nullptr;
}

} // namespace

LetterboxBand UILetterboxHelper::ComputeBand(float screenWidth, float screenHeight, engine::Vector2 landscapeMin,
                                             engine::Vector2 landscapeMax, engine::Vector2 portraitMin,
                                             engine::Vector2 portraitMax) {
    LetterboxBand band;
    // The divisions below need a real size; camAspect and screenSizeRatio keep their defaults of 1
    // here.
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        band.width = 0.0f;
        band.height = 0.0f;
        return band;
    }
    const float screenAspect = screenWidth / screenHeight;
    // An exactly square screen counts as portrait. With the default limits, 1000 x 1000 is clamped
    // to 3:4 and gives a band of 750 x 1000.
    const bool landscape = screenAspect > 1.0f;
    const float minAspect = Aspect(landscape ? landscapeMin : portraitMin);
    const float maxAspect = Aspect(landscape ? landscapeMax : portraitMax);
    if (screenAspect < minAspect)
        band.camAspect = minAspect;
    else if (screenAspect > maxAspect)
        band.camAspect = maxAspect;
    else
        band.camAspect = screenAspect;
    // Only one side shrinks. At 2000 x 1000 (aspect 2, limit 16:9) the width drops to about 1778;
    // at 1200 x 1000 (aspect 1.2, limit 4:3) the height drops to 900.
    if (screenAspect > band.camAspect) {
        band.width = screenWidth * band.camAspect / screenAspect;
        band.height = screenHeight;
    } else {
        band.width = screenWidth;
        band.height = screenHeight * screenAspect / band.camAspect;
    }
    band.screenSizeRatio = engine::Vector2(band.width / screenWidth, band.height / screenHeight);
    return band;
}

void UILetterboxHelper::Start() {
    rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    // The handle is static, so the search runs only while no instance has found a root.
    if (!parentRectTransform) parentRectTransform = FindUIRoot();
    if (rectTransform == nullptr) return;
    // With both vertical anchors at 0.5 nothing stretches the height, so the size delta's y
    // written in Recompute is the height itself.
    rectTransform->SetAnchorMin(engine::Vector2(0.0f, 0.5f));
    rectTransform->SetAnchorMax(engine::Vector2(1.0f, 0.5f));
    Recompute();
}

void UILetterboxHelper::Recompute() {
    if (rectTransform == nullptr) return;
    // Without a root the last known size is used again; it starts at 0, which gives a band of no
    // height.
    if (engine::RectTransform* root = parentRectTransform.Get()) {
        screenWidth = root->rect().width;
        screenHeight = root->rect().height;
    }
    const LetterboxBand band = ComputeBand(screenWidth, screenHeight, landscapeMinAspectRatio,
                                           landscapeMaxAspectRatio, portraitMinAspectRatio, portraitMaxAspectRatio);
    camAspect = band.camAspect;
    screenSizeRatio = band.screenSizeRatio;
    rectTransform->SetSizeDelta(engine::Vector2(rectTransform->sizeDelta().x, band.height));
}

void UILetterboxHelper::OnValidate() {
    for (engine::Vector2* ratio :
         {&landscapeMinAspectRatio, &landscapeMaxAspectRatio, &portraitMinAspectRatio, &portraitMaxAspectRatio}) {
        ratio->x = std::max(ratio->x, 0.01f);
        ratio->y = std::max(ratio->y, 0.01f);
    }
}
