#pragma once
// A button that tints its text labels with its own colour block and some extra images with the
// button's transition colours, per state and at once (the button's own graphic may still fade).

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Vantorra::UI {

class LabelAndImageButton : public engine::Button {
public:
    /// Images tinted with the button's own colour block (colors()).
    std::vector<engine::Ref<engine::Image>> additonalImages;
    /// Label colours per state.
    engine::ColorBlock textColors = engine::ColorBlock::defaultColorBlock();

    /// The labels tinted: the list set, or (while it is empty) every active label in the button's
    /// hierarchy, gathered on first use and kept.
    const std::vector<engine::Ref<engine::Text>>& labels();
    /// Sets the labels to tint (scene builders); the button does not own them.
    void SetLabels(std::vector<engine::Ref<engine::Text>> value) { _labels = std::move(value); }

protected:
    /// Runs the button's own transition, then tints the labels and the extra images.
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    std::vector<engine::Ref<engine::Text>> _labels;
};

} // namespace Vantorra::UI
