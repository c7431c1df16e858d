#pragma once
// A single-line text field. Clicking it (or selecting it) focuses it; while focused it takes the
// frame's typed text and editing keys from Input (typing, Backspace/Delete, caret moves, Shift to
// select, Home/End, select all, copy/cut/paste through the Clipboard, Return to submit, Escape to
// cancel the edit). Every inserted character goes through `onValidateInput` (when set) and the
// character limit, so a long paste is cut at the limit and characters the hook refuses are dropped.
// Newlines and control characters are never inserted. The text shown by `textComponent` is always
// plain (rich-text tags typed by the player are shown as typed). Positions are in code points.
//
// The label is positioned by ForceLabelUpdate, which the field runs whenever its text, caret or
// focus changes; a caret graphic, when given, is moved to the caret and blinks while focused.

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <string>

namespace engine {

class Input;

class InputField : public Selectable, public IPointerClickHandler {
public:
    /// Returns the character to insert at `charIndex` of `text`, or 0 to refuse it.
    using OnValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    /// Shows the text.
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// Moved to the caret and blinked while focused (optional).
    Ref<Graphic> caretGraphic;
    /// Most code points the text may hold; 0 means no limit.
    int characterLimit = 0;
    /// Seconds per caret blink cycle.
    float caretBlinkRate = 0.85f;
    OnValidateInput onValidateInput;

    /// After every change of the text, with the new text.
    UIEvent<const std::string&> onValueChanged;
    /// When the field loses focus (or the edit is submitted), with the final text.
    UIEvent<const std::string&> onEndEdit;
    /// Return pressed while focused.
    UIEvent<const std::string&> onSubmit;
    /// The field was selected (clicked or selected from code), with its text.
    UIEvent<const std::string&> onSelect;

    /// The text in UTF-8.
    std::string text() const;
    /// Replaces the text (cut at the limit, control characters dropped) and puts the caret at its
    /// end; raises onValueChanged when it changed.
    void SetText(const std::string& value);
    /// Same without onValueChanged.
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused; }
    /// Focuses the field (caret at the end, whole text selected when `selectAll`).
    void ActivateInputField(bool selectAll = false);
    /// Ends the edit: raises onEndEdit.
    void DeactivateInputField();

    int caretPosition() const { return caret; }
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return anchor; }
    /// The selected text (empty without a selection).
    std::string SelectedText() const;
    void SelectAll();

    /// Applies one frame of keyboard input (the field's Update does it while focused).
    void ProcessInput(const Input& input);
    /// Inserts text at the caret, replacing the selection, through validation and the limit.
    void Insert(const std::string& utf8);

    /// Puts the label's text, the placeholder and the caret graphic in place for the current state.
    void ForceLabelUpdate();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool HasSelection() const { return anchor != caret; }
    void DeleteSelection();
    void MoveCaret(int position, bool extend);
    void Changed();
    std::u32string Clean(const std::u32string& in) const;

    std::u32string value;
    int caret = 0;
    int anchor = 0;
    bool focused = false;
    std::u32string valueAtFocus;
    float blinkStart = 0.0f;
};

} // namespace engine
