/*
 * Gives layout groups their shared steps: collecting the children to place, storing the group's
 * own sizes per axis (0 horizontal, 1 vertical), and aligning and positioning children.
 * CalculateLayoutInputHorizontal rebuilds the child list, so it must run before code that relies
 * on that list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children.clear();
    for (Transform* t : transform()->Children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt == nullptr || !rt->gameObject()->activeInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(*rt)) continue;
        children.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

// The anchor value is read as a cell in a grid three wide: value 5 is column 2 and row 1, giving 1
// horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform()->rect().size()[axis];
    // With 200 available, padding of 10 on each side and content of 100, the surplus is 80;
    // centred content starts at 10 + 40 = 50. A negative surplus moves the start back.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    if (child == nullptr) return;
    const float size = child->sizeDelta()[axis];
    Vector2 anchorMin = child->anchorMin(), anchorMax = child->anchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (child->anchorMin() != anchorMin) child->SetAnchorMin(anchorMin);
    if (child->anchorMax() != anchorMax) child->SetAnchorMax(anchorMax);
    Vector2 anchored = child->anchoredPosition();
    // Vertical positions count down from the top while y grows upwards, hence the minus signs: pos
    // 10, height 20 and pivot 0.5 give -20.
    anchored[axis] =
        axis == 0 ? pos + size * child->pivot()[axis] : -pos - size * (1.0f - child->pivot()[axis]);
    if (child->anchoredPosition() != anchored) child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (child == nullptr) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

} // namespace engine
