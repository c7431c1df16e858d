#pragma once
// Overrides the layout sizes of its object (priority 1, above graphics' own sizes). Values below
// zero (the default -1) leave a size to the other elements.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    /// Layout groups skip this object entirely.
    bool ignoreLayout = false;
    float minWidthValue = -1;
    float minHeightValue = -1;
    float preferredWidthValue = -1;
    float preferredHeightValue = -1;
    float flexibleWidthValue = -1;
    float flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    void SetMinWidth(float v) { minWidthValue = v; }
    void SetMinHeight(float v) { minHeightValue = v; }
    void SetPreferredWidth(float v) { preferredWidthValue = v; }
    void SetPreferredHeight(float v) { preferredHeightValue = v; }
    void SetFlexibleWidth(float v) { flexibleWidthValue = v; }
    void SetFlexibleHeight(float v) { flexibleHeightValue = v; }
};

} // namespace engine
