#pragma once
// A Transform that places itself inside its parent's rectangle: anchors (fractions of the parent
// rect), a pivot (fraction of its own rect), the pivot's offset from the anchor reference point
// (anchoredPosition) and the size beyond the anchor span (sizeDelta).
//
// anchoredPosition and sizeDelta are the stored truth; the inherited local position (x, y) is kept
// equal to the anchor reference point plus anchoredPosition. Moving the local position directly
// (SetLocalPosition, SetPosition, re-parenting with the world position kept) updates
// anchoredPosition instead, so both ways of placing an element work. When this rect's size changes,
// child rects are re-placed against it. Without a RectTransform parent the parent rect counts as
// zero-sized at the parent's origin.

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    ~RectTransform() override;

    /// Fractions (0..1) of the parent rect where the lower-left corner's anchor sits.
    Vector2 anchorMin() const { return anchorMinValue; }
    void SetAnchorMin(const Vector2& value);
    /// Fractions (0..1) of the parent rect where the upper-right corner's anchor sits.
    Vector2 anchorMax() const { return anchorMaxValue; }
    void SetAnchorMax(const Vector2& value);
    /// Pivot as fractions of this rect (0, 0 lower-left; default 0.5, 0.5); rotation and scale use it.
    Vector2 pivot() const { return pivotValue; }
    /// Keeps anchoredPosition, so the rect moves around the new pivot point.
    void SetPivot(const Vector2& value);
    /// Pivot position relative to the anchor reference point, in parent units.
    Vector2 anchoredPosition() const { return anchoredPositionValue; }
    void SetAnchoredPosition(const Vector2& value);
    /// anchoredPosition with the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    /// Size added to the span between the anchors, in parent units.
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetSizeDelta(const Vector2& value);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    /// This rect in its own local space (the pivot at the origin), from the current parent rect.
    Rect rect() const;
    /// Corners in local space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// Corners in world space, same order.
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    /// Sets the size along one axis to `size`, keeping the anchors (sizeDelta absorbs the change).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge, `inset` units from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The parent's rect when the parent is a RectTransform, else a zero rect.
    Rect ParentRect() const;
    /// Re-computes the local position from anchoredPosition and re-places the child rects; run after
    /// something this rect depends on changed without telling it (the canvas does it on resize).
    void Reapply();

protected:
    void OnTransformChanged() override;

private:
    Vector2 AnchorReferencePoint(const Rect& parentRect) const;
    /// Writes the local position from anchoredPosition, then re-places children.
    void ApplyPlacement();
    void PlaceChildren();

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 anchoredPositionValue{0, 0};
    Vector2 sizeDeltaValue{100, 100};
    // What ApplyPlacement last wrote, to tell our own writes from outside moves.
    Vector2 writtenLocal{0, 0};
    const Transform* knownParent = nullptr;
    Rect childrenRect;
    bool childrenPlaced = false;
    bool placed = false;
    bool applying = false;
};

} // namespace engine
