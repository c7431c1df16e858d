#pragma once
// A button that also tints one text label per state, at once, with its own colour block.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

class LabelButton : public engine::Button {
public:
    /// Label colours per state; the state's colour is applied as it stands (no fade, no multiplier).
    engine::ColorBlock textColors = engine::ColorBlock::defaultColorBlock();

    /// The label tinted: the one set, else the first active label in the button's hierarchy (kept).
    engine::Text* label();
    /// Sets the label to tint (scene builders); the button does not own it.
    void SetLabel(engine::Text* value) { _label = value; }

protected:
    /// Runs the button's own transition, then tints the label.
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    engine::Ref<engine::Text> _label;
};

} // namespace Vantorra::UI
