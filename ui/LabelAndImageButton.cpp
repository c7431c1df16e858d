/*
 * Picks one colour for the state from each of two colour blocks and writes them straight to the
 * labels and the extra images.
 */
#include "ui/LabelAndImageButton.h"

#include "ui/SelectionColors.h"

namespace Vantorra::UI {

const std::vector<engine::Ref<engine::Text>>& LabelAndImageButton::labels() {
    // An empty search result is not remembered, so a button without labels searches again on the
    // next transition.
    if (!_labels.empty()) return _labels;
    std::vector<engine::Ref<engine::Text>> gathered;
    for (engine::Text* text : GetComponentsInChildren<engine::Text>())
        gathered.emplace_back(text);
    _labels = std::move(gathered);
    return _labels;
}

void LabelAndImageButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    const engine::Color* textColor = SelectionColors::For(textColors, state);
    const engine::Color* imageColor = SelectionColors::For(colors(), state);
    // If either lookup gives null, neither labels nor images change.
    if (textColor == nullptr || imageColor == nullptr) return;
    for (const auto& text : labels())
        if (text) text->SetColor(*textColor);
    for (const auto& image : additonalImages)
        if (image) image->SetColor(*imageColor);
}

} // namespace Vantorra::UI
