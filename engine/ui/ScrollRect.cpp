/*
 * Moves a content rect behind a view rect in response to drags, wheel input, inertia and elastic
 * pull. Work happens in the view's local space: UpdateBounds caches both boxes, CalculateOffset
 * measures how far the content has left an edge exposed, and SetContentAnchoredPosition applies
 * the result. Input handlers move the content at once, while LateUpdate handles coasting,
 * spring-back and the change event. The cached bounds must be refreshed before an offset is
 * computed from them.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

ScrollRect::~ScrollRect() = default;

// With no live viewport assigned, the scroll object's own rect acts as the view.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewportRef.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Boxes the content's four world corners in view space, so rotated or scaled content gets its
// enclosing box. A missing content or view gives default bounds.
Bounds ScrollRect::GetContentBounds() const {
    RectTransform* c = contentRef.Get();
    RectTransform* view = viewRect();
    if (c == nullptr || view == nullptr) return Bounds();
    const Matrix4x4 toView = view->worldToLocalMatrix();
    const auto corners = c->GetWorldCorners();
    Vector3 lo = toView.MultiplyPoint3x4(corners[0]);
    Vector3 hi = lo;
    for (const Vector3& w : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(w);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

// Refreshes the cached bounds even from const getters, so a normalized position can be read at any
// time.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    if (view == nullptr) return;
    const Rect vr = view->rect();
    viewBounds = Bounds(Vector3(vr.center().x, vr.center().y, 0), Vector3(vr.width, vr.height, 0));
    contentBounds = GetContentBounds();
    RectTransform* c = contentRef.Get();
    if (c == nullptr) return;
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Vector3 size = contentBounds.size();
    Vector3 center = contentBounds.center;
    const Vector2 pivot = c->pivot();
    // A positive excess is the room left over on that axis. With a view 300 high, content 200 high
    // and pivot y 1, the center drops by 50 and the height becomes 300, so the top edge stays
    // where it was.
    const Vector3 excess = viewBounds.size() - size;
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.size().y;
    }
    contentBounds.center = center;
    contentBounds.SetSize(size);
}

// Returns the correction that closes a gap after moving by delta, or zero if there is none. With
// the view at -150 to 150 and content at -150 to 250, a delta of 30 puts the low edge at -120 and
// yields -30. UpdateBounds makes content at least view-sized, so both edges of an axis cannot show
// a gap together.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo(contentBounds.min().x, contentBounds.min().y);
    Vector2 hi(contentBounds.max().x, contentBounds.max().y);
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        const float maxOffset = viewBounds.max().x - hi.x;
        const float minOffset = viewBounds.min().x - lo.x;
        // The small tolerance keeps rounding errors from starting a correction.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        const float maxOffset = viewBounds.max().y - hi.y;
        const float minOffset = viewBounds.min().y - lo.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Gives a damped overshoot that approaches viewSize but does not reach it: 100 over a view of 200
// becomes about 43. The sign is kept, and an empty view gives 0, which also avoids dividing by
// zero.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = contentRef.Get();
    if (c == nullptr) return;
    const Vector2 current = c->anchoredPosition();
    // A disabled axis keeps its current coordinate, whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        // Callers go on using the cached bounds, so they are refreshed as soon as the content
        // moves.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Stops any coasting when a press arrives, even if no drag follows.
    velocityValue = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    RectTransform* c = contentRef.Get();
    if (view == nullptr || c == nullptr) return;
    UpdateBounds();
    pointerStartLocalCursor = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor);
    // The cursor and content positions are captured together, as OnDrag measures the whole drag
    // from this pair.
    contentStartPosition = c->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    RectTransform* c = contentRef.Get();
    if (view == nullptr || c == nullptr) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    // Starting from the drag's origin instead of the last position means clamping on one event
    // does not build up into drift on the next.
    Vector2 position = contentStartPosition + (localCursor - pointerStartLocalCursor);
    // The cached bounds describe the content where it is now, so the offset needs the change from
    // the current position, not from the drag's start.
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // The position now sits exactly at the edge, and elastic mode lets it back out by the damped
    // amount. Pulling 100 past the edge of a 200 wide view gives offset -100, and the content ends
    // about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is left alone, so LateUpdate can carry the content on from the drag.
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = contentRef.Get();
    if (!isActiveAndEnabled() || c == nullptr) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel deltas count down as positive; content moves the other way.
    delta.y *= -1;
    // When one axis scrolls, the stronger of the two deltas drives it, so a sideways swipe still
    // moves a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// Dropping the drag and the velocity keeps old motion from resuming when the component is enabled
// again.
void ScrollRect::OnDisable() {
    dragging = false;
    velocityValue = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = contentRef.Get();
    if (c == nullptr) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    // A drag owns the position, so inertia and spring-back wait for it to end. The dt check also
    // protects the steps below from a zero time step.
    if (dt > 0 && !dragging && (offset != Vector2::zero() || velocityValue != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocityValue[axis];
                const float smoothTime = elasticity;
                // The spring aims at the current position plus the offset, which is where the gap
                // closes. The speed carries over between frames through velocityValue.
                position[axis] =
                    Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                      speed, smoothTime, Mathf::Infinity, dt);
                // Cutting off speeds under one unit per second lets the motion settle instead of
                // creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                velocityValue[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: a rate of 0.25
                // halves the speed over 0.5 s, in one step or in two.
                velocityValue[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocityValue[axis]) < 1) velocityValue[axis] = 0;
                position[axis] += velocityValue[axis] * dt;
            } else {
                velocityValue[axis] = 0;
            }
        }
        // Limits the coasting step, and also closes a gap left by resized content, even when the
        // velocity is zero.
        if (movementType == MovementType::Clamped) {
            const Vector2 clampOffset = CalculateOffset(position - c->anchoredPosition());
            position += clampOffset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        // The drag speed is estimated from the movement since the saved position, then blended in:
        // at dt 0.02 it moves a fifth of the way. One jerky frame therefore has limited effect on
        // the release speed.
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition) / dt;
        velocityValue = Vector2::Lerp(velocityValue, newVelocity, dt * 10.0f);
    }
    UpdateBounds();
    // A change of size counts as well as a scroll, since either can alter the normalized position.
    // The first run reports once because nothing has been saved yet.
    const bool changed = !hasPrev || !(viewBounds == prevViewBounds) ||
                         !(contentBounds == prevContentBounds) || c->anchoredPosition() != prevPosition;
    if (changed) {
        // Saving before the callback means a listener that moves the content is noticed as a new
        // change on the next update.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = contentRef.Get()) prevPosition = c->anchoredPosition();
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrev = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    const float contentSize = contentBounds.size().x;
    const float viewSize = viewBounds.size().x;
    // With nothing to scroll the range is zero, so the result is just 0 or 1 and the division
    // below is avoided.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewBounds.min().x > contentBounds.min().x ? 1.0f : 0.0f;
    // The share of the hidden length that lies before the view: content 500 wide starting at -200
    // in a view 300 wide starting at -150 gives 50 / 200 = 0.25.
    return (viewBounds.min().x - contentBounds.min().x) / (contentSize - viewSize);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    const float contentSize = contentBounds.size().y;
    const float viewSize = viewBounds.size().y;
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewBounds.min().y > contentBounds.min().y ? 1.0f : 0.0f;
    // Measured from the bottom edge, so 0 shows the bottom of the content and 1 the top.
    return (viewBounds.min().y - contentBounds.min().y) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() const {
    return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = contentRef.Get();
    if (c == nullptr) return;
    UpdateBounds();
    // Zero for content that fits, because UpdateBounds has grown it to the view's size; any value
    // then leads to the same position.
    const float hiddenLength = contentBounds.size()[axis] - viewBounds.size()[axis];
    // Where the content's low edge must go: a view minimum of -150, value 0.25 and hidden length
    // 200 give -200. The value is not clamped, so 1.2 aims past the end.
    const float contentBoundsMinPosition = viewBounds.min()[axis] - value * hiddenLength;
    const float newLocalPosition =
        c->localPosition()[axis] + contentBoundsMinPosition - contentBounds.min()[axis];
    Vector3 local = c->localPosition();
    // Differences up to 0.01 are ignored, so setting the same value again neither moves the
    // content nor stops its motion.
    if (std::fabs(local[axis] - newLocalPosition) > 0.01f) {
        local[axis] = newLocalPosition;
        // Writing the local position directly relies on RectTransform to update anchoredPosition
        // to match.
        c->SetLocalPosition(local);
        velocityValue[axis] = 0;
        UpdateBounds();
    }
}

} // namespace engine
