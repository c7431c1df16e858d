/*
 * Keeps a running count of toggles on and derives the button state, and in ToggleCheck the
 * overlay, from it.
 */
#include "framework/UI/Widgets/ToggleCheck.h"

void TogglesCheck::Start() {
    buttonComponent = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* button = buttonComponent.Get()) button->SetInteractable(false);
}

void TogglesCheck::OnSwitch(bool on) {
    // Calls are counted, not toggles, so each change must be reported exactly once.
    _nbToggleOn += on ? 1 : -1;
    if (engine::Button* button = buttonComponent.Get()) button->SetInteractable(_nbToggleOn >= RequiredToggles);
}

void ToggleCheck::Start() {
    TogglesCheck::Start();
    if (engine::GameObject* shown = overlay.Get()) shown->SetActive(true);
}

void ToggleCheck::OnSwitch(bool on) {
    TogglesCheck::OnSwitch(on);
    if (engine::GameObject* shown = overlay.Get()) shown->SetActive(_nbToggleOn < RequiredToggles);
}
