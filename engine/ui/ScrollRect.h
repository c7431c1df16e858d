#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rect when unset). After the
// drag, content keeps moving with its velocity (inertia, decaying by decelerationRate per second)
// and is pulled back inside the viewport: smoothly (Elastic, with rubber-band resistance while
// dragging past the edge), at once (Clamped) or not at all (Unrestricted). Movement runs in
// LateUpdate on unscaled time. normalizedPosition is 0 at the left / bottom and 1 at the right / top.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    using ScrollRectEvent = UIEvent<Vector2>;

    ~ScrollRect() override;

    RectTransform* content() const { return contentRef.Get(); }
    void SetContent(RectTransform* value) { contentRef = value; }
    RectTransform* viewport() const { return viewportRef.Get(); }
    void SetViewport(RectTransform* value) { viewportRef = value; }
    /// The viewport, or this object's rect when no viewport is set.
    RectTransform* viewRect() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic pull-back takes (roughly).
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Content units moved per wheel step.
    float scrollSensitivity = 1.0f;

    /// Content units per second.
    Vector2 velocity() const { return velocityValue; }
    void SetVelocity(const Vector2& value) { velocityValue = value; }
    void StopMovement() { velocityValue = Vector2::zero(); }
    bool isDragging() const { return dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    /// Raised in LateUpdate, with normalizedPosition, whenever the content or view bounds changed.
    ScrollRectEvent onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void UpdateBounds() const;
    Bounds GetContentBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> contentRef;
    Ref<RectTransform> viewportRef;
    Vector2 velocityValue;
    bool dragging = false;
    Vector2 pointerStartLocalCursor;
    Vector2 contentStartPosition;
    mutable Bounds viewBounds;
    mutable Bounds contentBounds;
    Bounds prevViewBounds;
    Bounds prevContentBounds;
    Vector2 prevPosition;
    bool hasPrev = false;
};

} // namespace engine
