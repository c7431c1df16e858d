#pragma once
// Lays children out in one row (horizontal) or one column (vertical), `spacing` apart. Along the
// other axis each child fills the inner size (when it controls that size and the child is flexible)
// or keeps its size, aligned by childAlignment. Along the main axis children get sizes between
// their min and preferred sizes as space allows, and share any surplus by flexible size;
// childForceExpand makes every child at least flexible 1. With childControl off a child keeps its
// own size and is only positioned.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Lays the children out in reverse sibling order.
    bool reverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

} // namespace engine
