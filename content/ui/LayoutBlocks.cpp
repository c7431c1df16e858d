/*
 * Creates the objects and settings that screen layouts are assembled from. MakeRect does the basic
 * rectangle work and Stretch narrows it to a parent-filling case, while AddScreenAnimator relies
 * on PrepareScreenFade having made the canvas group animatable before it binds a controller. The
 * helpers keep no state apart from a one-time property registration.
 */
#include "content/ui/LayoutBlocks.h"

#include "content/ui/InGameScreenLayout.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorPropertyRegistry.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorra::Content::LayoutBlocks {

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent, float inset) {
    // With the anchors at opposite corners, the size delta is added to the parent's size: an inset
    // of 30 in a 1080 wide parent gives 1080 - 60 = 1020, centred with 30 on either side.
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

void FitText(engine::Text& label) {
    // The current font size becomes the upper limit, so set it before calling.
    const int size = label.fontSize();
    label.SetResizeTextMaxSize(size);
    // The floor is half the size but not below 10: 40 may shrink to 20, while 16 stops at 10
    // instead of 8.
    label.SetResizeTextMinSize(std::max(10, size / 2));
    label.SetResizeTextForBestFit(true);
}

engine::CanvasGroup* PrepareScreenFade(engine::GameObject& root) {
    // The static's initialiser runs on the first call only, so the property is registered once
    // however many screens are built.
    static const bool registered = [] {
        engine::AnimatorPropertyRegistry::RegisterFloat<engine::CanvasGroup>(
            "CanvasGroup", "alpha", [](engine::CanvasGroup& group) { return group.alpha(); },
            [](engine::CanvasGroup& group, float value) { group.SetAlpha(value); });
        return true;
    }();
    (void)registered;
    auto* group = root.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = root.AddComponent<engine::CanvasGroup>();
    return group;
}

engine::CanvasGroup* AddScreenAnimator(engine::GameObject& root) {
    engine::CanvasGroup* group = PrepareScreenFade(root);
    // The controller is bound after the group and its alpha property exist, since its track needs
    // both.
    root.AddComponent<engine::Animator>()->SetController("ScreenFade");
    return group;
}

engine::GameObject* OverlayRoot(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = engine::Vector2(InGameScreenLayout::ReferenceWidth, InGameScreenLayout::ReferenceHeight);
    // Width and height ratios are blended evenly on a logarithmic scale: a 1080 x 2400 screen
    // scales by the square root of 1 x 1.25, about 1.118, leaving a canvas roughly 966 units wide.
    scaler->matchWidthOrHeight = 0.5f;
    return root;
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    const std::string path = engine::SpriteAssets::IconPrefix + name;
    // Checked before loading so that a missing icon costs a warning and a null sprite, and the
    // layout can still finish.
    if (!engine::SpriteAssets::Exists(path)) {
        engine::Log::Warning("Layout :: no icon '" + path + "'");
        return nullptr;
    }
    return engine::SpriteAssets::Load(path);
}

} // namespace Vantorra::Content::LayoutBlocks
