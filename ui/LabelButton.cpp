/*
 * Tints one label after the base transition; the label found is kept, and looked up again if that
 * reference becomes empty.
 */
#include "ui/LabelButton.h"

#include "ui/SelectionColors.h"

namespace Vantorra::UI {

engine::Text* LabelButton::label() {
    if (!_label) _label = GetComponentInChildren<engine::Text>();
    return _label.Get();
}

void LabelButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    const engine::Color* color = SelectionColors::For(textColors, state);
    if (color == nullptr) return;
    if (engine::Text* text = label()) text->SetColor(*color);
}

} // namespace Vantorra::UI
