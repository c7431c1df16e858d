#pragma once
// Picks the colour of a colour block that belongs to a selectable's state.

#include "engine/ui/ColorBlock.h"
#include "engine/ui/Selectable.h"

namespace Vantorra::UI {

class SelectionColors {
public:
    SelectionColors() = delete;
    /// The same-named colour of `block` for `state`; nullptr for a state the block has no colour for.
    static const engine::Color* For(const engine::ColorBlock& block,
                                    engine::Selectable::SelectionState state) {
        using State = engine::Selectable::SelectionState;
        switch (state) {
        case State::Normal:
            return &block.normalColor;
        case State::Highlighted:
            return &block.highlightedColor;
        case State::Pressed:
            return &block.pressedColor;
        case State::Selected:
            return &block.selectedColor;
        case State::Disabled:
            return &block.disabledColor;
        }
        return nullptr;
    }
};

} // namespace Vantorra::UI
