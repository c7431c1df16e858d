/*
 * Turns pointer, selection and interactability changes into one visible state. The handlers record
 * flags, currentSelectionState ranks them, and DoStateTransition maps the result to a tint, sprite
 * or trigger name. Events go through EvaluateAndTransitionToSelectionState, which allows a fade,
 * while enabling, disabling and restyling call DoStateTransition directly and skip it.
 * lastInteractable holds the last effective flag seen, so that Update can detect changes made
 * elsewhere.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Selectable::~Selectable() = default;

void Selectable::Awake() {
    if (!target) target = gameObject()->GetComponent<Graphic>();
    lastInteractable = IsInteractable();
}

void Selectable::OnEnable() {
    // Takes a fresh baseline: a change made while disabled is shown by the instant transition
    // below, and Update does not replay it as a fade.
    lastInteractable = IsInteractable();
    // OnDisable clears hasSelection without telling the EventSystem, so the flag is restored here
    // if this object is still the selected one.
    if (EventSystem* es = EventSystem::Current(); es && es->currentSelectedGameObject() == gameObject())
        hasSelection = true;
    pointerDown = false;
    DoStateTransition(currentSelectionState(), true);
}

// Forgets hover, press and selection, then asks for Normal directly, even if the control is not
// interactable. DoStateTransition ignores the request when the object is inactive in the
// hierarchy; the next OnEnable then refreshes the look.
void Selectable::OnDisable() {
    pointerInside = false;
    pointerDown = false;
    hasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // CanvasGroups do not notify their selectables; notice changes of the effective flag here.
    const bool now = IsInteractable();
    if (now != lastInteractable) {
        lastInteractable = now;
        // Drops a press in progress, so that becoming interactable again does not bring back
        // Pressed.
        if (!now) pointerDown = false;
        EvaluateAndTransitionToSelectionState();
    }
}

void Selectable::SetInteractable(bool value) {
    if (interactableValue == value) return;
    interactableValue = value;
    if (!value) pointerDown = false;
    // Syncs the baseline, otherwise Update would notice the same change and start a second
    // transition.
    lastInteractable = IsInteractable();
    if (isActiveAndEnabled()) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTransition(Transition value) {
    transitionValue = value;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}
void Selectable::SetColors(const ColorBlock& value) {
    colorBlock = value;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}
void Selectable::SetSpriteState(const SpriteState& value) {
    spriteStateValue = value;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}
void Selectable::SetTargetGraphic(Graphic* value) {
    target = value;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(target.Get());
}

bool Selectable::IsInteractable() const {
    return interactableValue && CanvasGroup::EffectiveInteractable(transform());
}

// The first match wins, so the order of the tests is the priority. A selected control under the
// pointer reports Selected, not Highlighted; pressing it gives Pressed, which lasts until release
// even if the pointer leaves.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // While inactive, the handlers still record their flags but nothing is drawn; OnEnable shows
    // the resulting state.
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    Color tint;
    std::shared_ptr<Sprite> sprite;
    // Each state must set this pointer, because the Animation case dereferences it without a
    // check.
    const std::string* trigger = nullptr;
    switch (state) {
    // Normal leaves the sprite null, which clears the override and brings back the image's own
    // sprite.
    case SelectionState::Normal:
        tint = colorBlock.normalColor;
        trigger = &triggers.normalTrigger;
        break;
    case SelectionState::Highlighted:
        tint = colorBlock.highlightedColor;
        sprite = spriteStateValue.highlightedSprite;
        trigger = &triggers.highlightedTrigger;
        break;
    case SelectionState::Pressed:
        tint = colorBlock.pressedColor;
        sprite = spriteStateValue.pressedSprite;
        trigger = &triggers.pressedTrigger;
        break;
    case SelectionState::Selected:
        tint = colorBlock.selectedColor;
        sprite = spriteStateValue.selectedSprite;
        trigger = &triggers.selectedTrigger;
        break;
    case SelectionState::Disabled:
        tint = colorBlock.disabledColor;
        sprite = spriteStateValue.disabledSprite;
        trigger = &triggers.disabledTrigger;
        break;
    }
    // Only the tint honours `instant`; sprite swaps and triggers take effect at once either way.
    switch (transitionValue) {
    case Transition::ColorTint:
        StartColorTween(tint * colorBlock.colorMultiplier, instant);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(sprite);
        break;
    case Transition::Animation:
        onAnimationTrigger.Raise(*trigger);
        break;
    case Transition::None:
        break;
    }
}

// An instant change is a cross-fade of zero seconds. Without a target graphic nothing happens.
void Selectable::StartColorTween(const Color& color, bool instant) {
    if (Graphic* g = target.Get())
        g->CrossFadeColor(color, instant ? 0.0f : colorBlock.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    if (Image* img = image()) img->SetOverrideSprite(sprite);
}

// Leaves hasSelection alone, since OnSelect sets it. Does nothing without an EventSystem or while
// one is already changing the selection.
void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    if (es == nullptr || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        // Selecting first is harmless to the final look: Pressed outranks Selected in the
        // evaluation below.
        if (EventSystem* es = EventSystem::Current(); es && !es->alreadySelecting())
            es->SetSelectedGameObject(gameObject(), &eventData);
    }
    pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(PointerEventData*) {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(PointerEventData*) {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

} // namespace engine
