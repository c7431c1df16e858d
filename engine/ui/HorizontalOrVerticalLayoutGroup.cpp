/*
 * Serves rows and columns with one algorithm, in which the axis and the isVertical flag together
 * tell whether children follow one another or lie side by side on that axis. CalcAlongAxis folds
 * the child sizes into totals for the group; SetChildrenAlongAxis compares those totals with the
 * actual rect and hands out the space. The totals of an axis must therefore be calculated before
 * its children are set. Both steps read child sizes through GetChildSizes, so measuring and
 * placing use the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        // An uncontrolled child reports its present size as both minimum and preferred, so
        // interpolating between them leaves it unchanged.
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises zero and negative "no opinion" values to 1 but keeps larger weights, so a child with
    // flexible 3 still gets three times the share of a forced one.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMinValue = combinedPadding;
    float totalPreferredValue = combinedPadding;
    float totalFlexibleValue = 0;
    // True when the axis crosses the direction of the group: a vertical group gives true for axis
    // 0 and false for axis 1.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the group the largest child decides, while along it the sizes add up. With
            // padding 20, spacing 10 and minimums of 50 and 30, the cross total is 70 and the main
            // total 20 + 60 + 40 - 10 = 110.
            totalMinValue = std::max(min + combinedPadding, totalMinValue);
            totalPreferredValue = std::max(preferred + combinedPadding, totalPreferredValue);
            totalFlexibleValue = std::max(flexible, totalFlexibleValue);
        } else {
            totalMinValue += min + spacing;
            totalPreferredValue += preferred + spacing;
            totalFlexibleValue += flexible;
        }
    }
    // The loop added a spacing after the last child too. An empty group added none, so its total
    // stays at the padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMinValue -= spacing;
        totalPreferredValue -= spacing;
    }
    // A child may report a preferred size below its minimum; raising the total keeps the range
    // used for interpolation from running backwards.
    totalPreferredValue = std::max(totalMinValue, totalPreferredValue);
    SetLayoutInputForAxis(totalMinValue, totalPreferredValue, totalFlexibleValue, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform()->rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(children.size());
    // The end index is exclusive in both directions: three children in reverse run 2, 1, 0 and
    // stop at -1.
    const int start = reverseArrangement ? count - 1 : 0;
    const int end = reverseArrangement ? -1 : count;
    const int step = reverseArrangement ? -1 : 1;
    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = start; i != end; i += step) {
            RectTransform* child = children[static_cast<std::size_t>(i)];
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With an inner size of 180, a child with minimum 50 and preferred 120 gets 120, or
            // 180 when flexible. If the inner size is only 40 it still gets 50 and sticks out.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                // The child keeps its own size and is aligned within the space reserved for it: a
                // width of 100 in a space of 180 at alignment 0.5 is shifted by 40.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Surplus space either moves the whole block by the alignment, when no child is flexible,
        // or is divided by flexible weight. A surplus of 60 over a total weight of 3 gives 20 per
        // unit, so a child of weight 2 grows by 40.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // The comparison avoids dividing by zero when the totals are equal. Otherwise a size of 150
    // between totals of 100 and 200 gives 0.5, so each child lands halfway between its own minimum
    // and preferred size. Below the minimum total the factor is 0 and children overflow rather
    // than shrink further.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = start; i != end; i += step) {
        RectTransform* child = children[static_cast<std::size_t>(i)];
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the allotted size, not the child's own, so an uncontrolled child that is
        // smaller than its share still leaves the full share free.
        pos += childSize + spacing;
    }
}

} // namespace engine
