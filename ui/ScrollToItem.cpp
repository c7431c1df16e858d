/*
 * Turns the offset between an item's centre and the mask's centre into a change of the scroll
 * view's normalized position, then jumps or tweens there. Both centres are taken to world space
 * and then into the view's local space, so the offset can be divided by the content and view
 * sizes. One tween is held at a time: a new request and a heard pan both kill it first. Pans are
 * heard from OnEnable to OnDisable, and OnEnable also fills the references that CentreOnItem
 * reads.
 */
#include "ui/ScrollToItem.h"

#include "engine/math/Mathf.h"
#include "engine/tween/TweenTargets.h"
#include "game/play/ShoeGestureManager.h"

namespace Vantorra::UI {

void ScrollToItem::OnEnable() {
    // Keeps a repeated enable from adding a second handler, whose token would overwrite the first
    // and leave that one impossible to remove.
    if (!hearsPans) {
        panToken = Managers::ShoeGestureManager::OnPan.Add(
            [this](engine::PanGestureRecognizer& pan) { OnPan(pan); });
        hearsPans = true;
    }
    if (!_scrollRect) _scrollRect = GetComponent<engine::ScrollRect>();
    // Depends on the scroll rect found just above, so the order of these lookups matters.
    if (!_scrollTransform && _scrollRect)
        _scrollTransform = _scrollRect->gameObject()->GetComponent<engine::RectTransform>();
    if (!_scrollContent && _scrollRect) _scrollContent = _scrollRect->content();
}

void ScrollToItem::OnDisable() {
    if (!hearsPans) return;
    Managers::ShoeGestureManager::OnPan.Remove(panToken);
    hearsPans = false;
}

engine::Vector3 ScrollToItem::WorldCentre(const engine::RectTransform& rect) {
    const engine::Rect size = rect.rect();
    const engine::Vector2 pivot = rect.pivot();
    // Steps from the pivot to the centre in the parent's space: a rect 200 wide with pivot.x 0 has
    // its centre 100 to the right, and a pivot of 0.5 adds nothing.
    const engine::Vector3 local =
        rect.localPosition() +
        engine::Vector3((0.5f - pivot.x) * size.width, (0.5f - pivot.y) * size.height, 0.0f);
    const engine::Transform* parent = rect.parent();
    return parent != nullptr ? parent->TransformPoint(local) : local;
}

void ScrollToItem::CentreOnItem(engine::RectTransform* target) {
    engine::ScrollRect* scrollRect = _scrollRect.Get();
    if (target == nullptr || scrollRect == nullptr) return;
    engine::RectTransform* view = _scrollTransform.Get();
    engine::RectTransform* content = _scrollContent.Get();
    auto toViewSpace = [view](const engine::RectTransform* rect) {
        if (view == nullptr || rect == nullptr) return engine::Vector3::zero();
        return view->InverseTransformPoint(WorldCentre(*rect));
    };
    const engine::Vector3 itemPoint = toViewSpace(target);
    const engine::Vector3 maskPoint = toViewSpace(maskTransform.Get());
    // An axis the view does not scroll gets a zero offset, so its position is not shifted.
    const float dx = scrollRect->horizontal ? maskPoint.x - itemPoint.x : 0.0f;
    const float dy = scrollRect->vertical ? maskPoint.y - itemPoint.y : 0.0f;

    const engine::Rect contentRect = content != nullptr ? content->rect() : engine::Rect();
    const engine::Rect viewRect = view != nullptr ? view->rect() : engine::Rect();
    // Content no larger than the view cannot scroll on that axis; dividing by its zero span would
    // make the position NaN.
    auto step = [](float delta, float span) { return span != 0.0f ? delta / span : 0.0f; };
    engine::Vector2 position = scrollRect->normalizedPosition();
    // With content 1000 wide in a view of 400 the span is 600; an item 150 to the right of the
    // mask's centre gives dx = -150, so position.x rises by 0.25.
    position.x -= step(dx, contentRect.width - viewRect.width);
    position.y -= step(dy, contentRect.height - viewRect.height);
    if (scrollRect->movementType != engine::ScrollRect::MovementType::Unrestricted) {
        position.x = engine::Mathf::Clamp01(position.x);
        position.y = engine::Mathf::Clamp01(position.y);
    }

    // Must come before both branches: an older tween left running would pull the view away from
    // the snapped position or compete with the new tween.
    StopScroll();
    if (snap) {
        scrollRect->SetNormalizedPosition(position);
        return;
    }
    scrollTween = engine::DONormalizedPos(scrollRect, position, tweenTime);
}

void ScrollToItem::StopScroll() {
    if (scrollTween) scrollTween->Kill();
    scrollTween.reset();
}

void ScrollToItem::OnPan(engine::PanGestureRecognizer& pan) {
    (void)pan;
    StopScroll();
}

} // namespace Vantorra::UI
