#pragma once
// Reads the layout sizes of a rect from the ILayoutElement components on its object: per property the
// running element with the highest layoutPriority that has an opinion (a value of zero or more)
// wins, larger values winning ties. Missing values count as 0 (min, preferred) or 0 (flexible).

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    /// axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    /// Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
    /// True when a running LayoutElement on the object says ignoreLayout.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
