#pragma once
// A component that tells the layout pass how big its element would like to be. Values below zero
// mean "no opinion" (LayoutUtility skips them). The pass calls CalculateLayoutInputHorizontal on
// every element of a subtree (children first) before widths are set, and
// CalculateLayoutInputVertical before heights are set, so heights may depend on the final width.

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    /// Among several elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

/// Something that sets rect sizes or positions in the layout pass: widths first, then heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Self controllers (size fitters) run before group controllers on the same object.
    virtual bool IsSelfController() const { return false; }
};

} // namespace engine
