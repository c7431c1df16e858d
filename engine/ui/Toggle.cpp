/*
 * Holds an on/off state and keeps it consistent with an optional group. Clicks and setters go
 * through Set, which applies the group's rules, fades the checkmark and then raises the event. The
 * toggle is registered with its group only while enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() = default;

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    // The state is stored before the group is consulted, so AnyTogglesOn sees the new value and
    // the toggles being switched off find this one already on.
    on = value;
    ToggleGroup* g = groupRef.Get();
    if (g != nullptr && g->isActiveAndEnabled() && IsActive()) {
        if (on || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            on = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = checkmark.Get()) g->CrossFadeAlpha(on ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = groupRef.Get()) old->UnregisterToggle(this);
    groupRef = value;
    // An inactive toggle is not registered here; OnEnable does that later.
    if (value != nullptr && IsActive()) {
        value->RegisterToggle(this);
        if (on) value->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* value) {
    checkmark = value;
    PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = groupRef.Get()) {
        g->RegisterToggle(this);
        // Joining on enable settles the group silently, without raising the others' events.
        if (on && g->isActiveAndEnabled()) g->NotifyToggleOn(this, false);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = groupRef.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

} // namespace engine
