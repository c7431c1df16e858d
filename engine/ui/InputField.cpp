/*
 * Holds the text as code points with a caret and an anchor, whose span is the selection, and edits
 * them from one frame's input. A click or ActivateInputField gives focus; Update then feeds
 * ProcessInput, which goes through the caret and text helpers. Edits that change the text end in
 * Changed, which refreshes the label and then notifies listeners. DeactivateInputField is the
 * common exit for submit, cancel, deselect and disable.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

} // namespace

std::string InputField::text() const { return TextGenerator::EncodeUtf8(value); }

// The limit counts kept characters, not input ones: with a limit of 3, "a", newline, "bcd" becomes
// "abc". The validation hook is not consulted here, so text set from code bypasses it.
std::u32string InputField::Clean(const std::u32string& in) const {
    std::u32string out;
    for (const char32_t c : in) {
        if (IsControl(c)) continue;
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        out.push_back(c);
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    value = Clean(TextGenerator::DecodeUtf8(text));
    caret = anchor = static_cast<int>(value.size());
    ForceLabelUpdate();
}

void InputField::SetText(const std::string& text) {
    const std::u32string before = value;
    SetTextWithoutNotify(text);
    // The comparison uses the cleaned text. With a limit of 3 and "abc" held, setting "abcd"
    // raises no event, though the caret still moves to the end.
    if (value != before) onValueChanged.Invoke(this->text());
}

// The label is refreshed first, so listeners run with the new text already on display.
void InputField::Changed() {
    ForceLabelUpdate();
    onValueChanged.Invoke(text());
}

void InputField::ActivateInputField(bool selectAll) {
    // The text to restore on cancel is taken only when focus begins. Activating a focused field
    // again moves the caret but keeps the original text.
    if (!focused) {
        focused = true;
        valueAtFocus = value;
    }
    caret = static_cast<int>(value.size());
    anchor = selectAll ? 0 : caret;
    blinkStart = Time::unscaledTime();
    ForceLabelUpdate();
}

void InputField::DeactivateInputField() {
    // This guard raises onEndEdit once per edit, even when a submit is followed by a deselect. The
    // flag is cleared before the event, so a listener that calls back in returns here.
    if (!focused) return;
    focused = false;
    anchor = caret;
    ForceLabelUpdate();
    onEndEdit.Invoke(text());
}

void InputField::SetCaretPosition(int position) { MoveCaret(position, false); }

// Clamping lets callers pass caret - 1 or caret + 1 without checking the ends. With `extend` the
// anchor stays put and the selection grows or shrinks; restarting the blink shows the caret at
// once after a move.
void InputField::MoveCaret(int position, bool extend) {
    caret = std::clamp(position, 0, static_cast<int>(value.size()));
    if (!extend) anchor = caret;
    blinkStart = Time::unscaledTime();
    ForceLabelUpdate();
}

std::string InputField::SelectedText() const {
    // The caret may lie on either side of the anchor: anchor 5 and caret 2 select the three
    // characters from index 2.
    const int from = std::min(anchor, caret);
    const int to = std::max(anchor, caret);
    return TextGenerator::EncodeUtf8(value.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

void InputField::SelectAll() {
    anchor = 0;
    caret = static_cast<int>(value.size());
    ForceLabelUpdate();
}

// Changes only the text and the positions. The caller must refresh the label and raise the event,
// which lets Insert report a replacement as one change.
void InputField::DeleteSelection() {
    const int from = std::min(anchor, caret);
    const int to = std::max(anchor, caret);
    value.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    caret = anchor = from;
}

void InputField::Insert(const std::string& utf8) {
    const std::u32string added = TextGenerator::DecodeUtf8(utf8);
    const std::u32string before = value;
    // The selection goes first so that its room counts towards the limit. With a limit of 5,
    // pasting "abcd" over the "ell" of "hello" leaves "ho", takes three characters and gives
    // "habco".
    if (HasSelection()) DeleteSelection();
    for (const char32_t c : added) {
        if (IsControl(c)) continue;
        if (characterLimit > 0 && static_cast<int>(value.size()) >= characterLimit) break;
        char32_t accepted = c;
        // The hook sees the text as built so far, including characters accepted earlier in this
        // call. Its answer is checked again, because it may return a control character.
        if (onValidateInput) accepted = onValidateInput(text(), caret, c);
        if (accepted == 0 || IsControl(accepted)) continue;
        value.insert(value.begin() + caret, accepted);
        ++caret;
    }
    anchor = caret;
    blinkStart = Time::unscaledTime();
    // Replacing a selection with identical text raises no event, but the caret may have moved, so
    // the label is still refreshed.
    if (value != before)
        Changed();
    else
        ForceLabelUpdate();
}

void InputField::ProcessInput(const Input& input) {
    if (!focused) return;
    for (const EditKey& key : input.EditKeys()) {
        // Read again for each key, because an earlier key in the same frame may have changed the
        // text.
        const int length = static_cast<int>(value.size());
        switch (key.command) {
        case EditCommand::Backspace:
            if (HasSelection()) {
                DeleteSelection();
                Changed();
            } else if (caret > 0) {
                value.erase(static_cast<std::size_t>(caret - 1), 1);
                caret = anchor = caret - 1;
                Changed();
            }
            break;
        case EditCommand::Delete:
            if (HasSelection()) {
                DeleteSelection();
                Changed();
            } else if (caret < length) {
                value.erase(static_cast<std::size_t>(caret), 1);
                Changed();
            }
            break;
        case EditCommand::Left:
            // Without Shift an arrow collapses the selection to its near end and doesn't step:
            // with anchor 5 and caret 2, Left goes to 2 and Right to 5.
            if (HasSelection() && !key.shift)
                MoveCaret(std::min(anchor, caret), false);
            else
                MoveCaret(caret - 1, key.shift);
            break;
        case EditCommand::Right:
            if (HasSelection() && !key.shift)
                MoveCaret(std::max(anchor, caret), false);
            else
                MoveCaret(caret + 1, key.shift);
            break;
        case EditCommand::Home:
            MoveCaret(0, key.shift);
            break;
        case EditCommand::End:
            MoveCaret(length, key.shift);
            break;
        case EditCommand::SelectAll:
            SelectAll();
            break;
        case EditCommand::Copy:
            if (HasSelection()) Clipboard::SetText(SelectedText());
            break;
        case EditCommand::Cut:
            if (HasSelection()) {
                Clipboard::SetText(SelectedText());
                DeleteSelection();
                Changed();
            }
            break;
        case EditCommand::Paste:
            Insert(Clipboard::GetText());
            break;
        // Submit and Cancel return at once, so later keys and the typed text of this frame are
        // dropped. Submit raises onSubmit before onEndEdit.
        case EditCommand::Submit:
            onSubmit.Invoke(text());
            DeactivateInputField();
            return;
        case EditCommand::Cancel:
            // The old text is restored before the edit ends, so onEndEdit reports the restored
            // text.
            if (value != valueAtFocus) {
                value = valueAtFocus;
                caret = anchor = static_cast<int>(value.size());
                Changed();
            }
            DeactivateInputField();
            return;
        }
    }
    if (!input.InputString().empty()) Insert(input.InputString());
}

void InputField::ForceLabelUpdate() {
    if (Text* label = textComponent.Get()) {
        label->SetSupportRichText(false);
        const std::string shown = text();
        // Update may call this every frame for the blink, so the label's text is set only when it
        // differs.
        if (label->text() != shown) label->SetText(shown);
    }
    if (Graphic* hint = placeholder.Get()) hint->gameObject()->SetActive(value.empty() && !focused);
    Graphic* caretShape = caretGraphic.Get();
    Text* label = textComponent.Get();
    if (caretShape == nullptr) return;
    // At the default rate of 0.85 the caret shows for 0.425 seconds and hides for as long. A rate
    // of zero or less keeps it on and skips the fmod by zero.
    const bool blinkOn =
        caretBlinkRate <= 0.0f || std::fmod(Time::unscaledTime() - blinkStart, caretBlinkRate) < caretBlinkRate * 0.5f;
    caretShape->SetEnabled(focused && blinkOn);
    if (label == nullptr) return;
    // The caret sits after the glyph before it (or before the first glyph), on the label's baseline.
    const TextLayout& layout = label->GetLayout();
    float x = layout.lines.empty() ? 0.0f : layout.lines.front().left;
    for (const GlyphQuad& quad : layout.quads) {
        // Takes the rightmost edge among the glyphs before the caret; at position 0 none qualify
        // and x stays at the line's left edge.
        if (quad.characterIndex < caret) x = std::max(x, quad.max().x);
    }
    if (auto* rect = caretShape->gameObject()->GetComponent<RectTransform>()) {
        const Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition(Vector2(x, at.y));
    }
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect(PointerEventData* eventData) {
    Selectable::OnSelect(eventData);
    onSelect.Invoke(text());
}

void InputField::OnDeselect(PointerEventData* eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    ForceLabelUpdate();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused) return;
    ProcessInput(Input::Current());
    // The blink depends on time alone, so it needs a refresh even in frames without input.
    if (caretGraphic) ForceLabelUpdate();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
