/*
 * Derives a rect's size and local position from its anchors, pivot, anchoredPosition and
 * sizeDelta, and keeps them in step with the inherited transform. Setters store a value and call
 * ApplyPlacement, which writes the local position and passes a changed rect on to the children.
 * Outside moves arrive through OnTransformChanged and are converted back into anchoredPosition.
 * The applying flag and writtenLocal keep these two directions from feeding each other.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

RectTransform::~RectTransform() = default;

// The tolerance grows with the value, about 0.0002 at 1 and 0.1 at 1000, so rounding in large
// coordinates does not count as a move.
static bool SameFloat(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * (1.0f + std::fabs(a));
}

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect();
}

// Computed on demand up the chain of RectTransform parents. With a parent 800 wide, anchors 0 to 1
// and sizeDelta -20, the width is 780, and a pivot of 0.5 puts xMin at -390.
Rect RectTransform::rect() const {
    const Rect parentRect = ParentRect();
    const Vector2 size = Vector2::Scale(anchorMaxValue - anchorMinValue, parentRect.size()) + sizeDeltaValue;
    return Rect(-Vector2::Scale(pivotValue, size), size);
}

// The pivot picks a point within the anchor span: anchors 0.25 and 0.75 with pivot 0.5 give
// fraction 0.5, the middle of the parent rect.
Vector2 RectTransform::AnchorReferencePoint(const Rect& parentRect) const {
    const Vector2 fraction = anchorMinValue + Vector2::Scale(anchorMaxValue - anchorMinValue, pivotValue);
    return parentRect.position() + Vector2::Scale(parentRect.size(), fraction);
}

void RectTransform::ApplyPlacement() {
    // While this is set OnTransformChanged returns at once, so the write below is not read back as
    // an outside move.
    applying = true;
    const Vector2 local = AnchorReferencePoint(ParentRect()) + anchoredPositionValue;
    writtenLocal = local;
    knownParent = parent();
    placed = true;
    const Vector3 current = localPosition();
    // Only x and y are driven by the layout; z keeps its current value.
    if (current.x != local.x || current.y != local.y) SetLocalPosition(Vector3(local.x, local.y, current.z));
    applying = false;
    // Children depend on this rect's size and pivot only, not on where it sits.
    const Rect r = rect();
    // An unchanged rect stops the recursion here, so merely moving a parent does not re-place its
    // descendants.
    if (!childrenPlaced || r != childrenRect) {
        childrenPlaced = true;
        childrenRect = r;
        PlaceChildren();
    }
}

void RectTransform::PlaceChildren() {
    for (Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->ApplyPlacement();
}

void RectTransform::Reapply() {
    // Forgetting the earlier placement makes ApplyPlacement visit the children even if this rect
    // is unchanged.
    childrenPlaced = false;
    ApplyPlacement();
}

void RectTransform::OnTransformChanged() {
    if (applying) return;
    const Vector3 local = localPosition();
    if (!placed) {
        // First sight (just added, possibly replacing a plain Transform): adopt the local position.
        placed = true;
        knownParent = parent();
        anchoredPositionValue = Vector2(local.x, local.y) - AnchorReferencePoint(ParentRect());
        writtenLocal = Vector2(local.x, local.y);
        return;
    }
    // Comparing with the last written position separates a real move from a notification that left
    // x and y alone, such as a parent change.
    const bool movedLocally = !SameFloat(local.x, writtenLocal.x) || !SameFloat(local.y, writtenLocal.y);
    if (movedLocally) {
        // The inverse of ApplyPlacement: subtracting the reference point leaves the
        // anchoredPosition that reproduces this local position. Size is unaffected, so the
        // children need no new placement.
        anchoredPositionValue = Vector2(local.x, local.y) - AnchorReferencePoint(ParentRect());
        writtenLocal = Vector2(local.x, local.y);
        knownParent = parent();
    } else if (knownParent != parent()) {
        // Re-parented with the local values kept: place against the new parent rect.
        ApplyPlacement();
    }
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    anchorMinValue = value;
    ApplyPlacement();
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    anchorMaxValue = value;
    ApplyPlacement();
}
void RectTransform::SetPivot(const Vector2& value) {
    pivotValue = value;
    ApplyPlacement();
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    anchoredPositionValue = value;
    ApplyPlacement();
}
Vector3 RectTransform::anchoredPosition3D() const {
    return Vector3(anchoredPositionValue.x, anchoredPositionValue.y, localPosition().z);
}
void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    const Vector3 local = localPosition();
    if (local.z != value.z) {
        // The z write is shielded so that it cannot alter anchoredPosition; x and y follow through
        // SetAnchoredPosition.
        applying = true;
        SetLocalPosition(Vector3(local.x, local.y, value.z));
        applying = false;
    }
    SetAnchoredPosition(Vector2(value.x, value.y));
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    sizeDeltaValue = value;
    ApplyPlacement();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPositionValue - Vector2::Scale(sizeDeltaValue, pivotValue);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPositionValue + Vector2::Scale(sizeDeltaValue, Vector2::one() - pivotValue);
}
// Moves the lower-left corner while the upper-right stays put. With sizeDelta 100, pivot 0.5 and
// anchoredPosition 0, raising offsetMin from -50 to -30 gives sizeDelta 80 and anchoredPosition
// 10, and offsetMax is still 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - offsetMin();
    sizeDeltaValue -= offset;
    anchoredPositionValue += Vector2::Scale(offset, Vector2::one() - pivotValue);
    ApplyPlacement();
}
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    sizeDeltaValue += offset;
    // Growing by offset moves the pivot by its own fraction of the growth, which keeps offsetMin
    // fixed.
    anchoredPositionValue += Vector2::Scale(offset, pivotValue);
    ApplyPlacement();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const auto c = GetLocalCorners();
    for (int i = 0; i < 4; ++i)
        corners[i] = c[static_cast<std::size_t>(i)];
}
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        corners[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parentRect = ParentRect();
    // The anchor span already supplies part of the size: a parent of 400 with anchors 0 and 0.5
    // gives 200, so a size of 300 needs sizeDelta 100.
    sizeDeltaValue[i] = size - parentRect.size()[i] * (anchorMaxValue[i] - anchorMinValue[i]);
    ApplyPlacement();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMinValue[axis] = anchor;
    anchorMaxValue[axis] = anchor;
    sizeDeltaValue[axis] = size;
    // Insets run inward, hence negative from the top or right: inset 10, size 100 and pivot 0.5
    // give -60 there and 60 from the left or bottom. The other axis is left untouched.
    anchoredPositionValue[axis] =
        fromEnd ? -inset - size * (1.0f - pivotValue[axis]) : inset + size * pivotValue[axis];
    ApplyPlacement();
}

} // namespace engine
