#pragma once
// Sizes its own rect to the min or preferred size of its object's layout elements (for instance a
// layout group or a Text), per axis, keeping the anchors.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

private:
    void Fit(int axis);
};

} // namespace engine
