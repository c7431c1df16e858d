/*
 * Keeps one boolean and its caption in step and turns clicks on the button into events. Start
 * hooks the click once and OnDestroy releases it, while the language subscription lasts from
 * OnEnable to OnDisable. Both handlers hold a Ref and test it on each call, so they do nothing
 * once it yields no element.
 */
#include "ui/SettingsButtonElement.h"

#include "game/state/GameLibrary.h"
#include "ui/SettingsScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

void SettingsButtonElement::Start() {
    engine::Button* target = button.Get();
    // A token of 0 means no listener is attached; a nonzero one stops a second Start from making
    // each click flip the value twice.
    if (target == nullptr || clickToken != 0) return;
    engine::Ref<SettingsButtonElement> self = this;
    clickToken = target->onClick.AddListener([self] {
        if (SettingsButtonElement* element = self.Get()) element->OnPressed();
    });
}

void SettingsButtonElement::OnDestroy() {
    if (engine::Button* target = button.Get(); target != nullptr && clickToken != 0) target->onClick.RemoveListener(clickToken);
    clickToken = 0;
}

void SettingsButtonElement::OnEnable() {
    engine::Ref<SettingsButtonElement> self = this;
    languageChanged = engine::Subscription(SettingsScreen::OnLanguageChanged, [self] {
        // Reapplies the value already held, so only the caption's text changes.
        if (SettingsButtonElement* element = self.Get()) element->SetToggle(element->isOn);
    });
}

void SettingsButtonElement::OnDisable() {
    languageChanged.Reset();
}

void SettingsButtonElement::SetToggle(bool value) {
    isOn = value;
    Relabel();
}

void SettingsButtonElement::Toggle() {
    isOn = !isOn;
    Relabel();
}

void SettingsButtonElement::OnPressed() {
    Toggle();
    OnToggleButtonPressed.Raise(isOn);
}

void SettingsButtonElement::Relabel() {
    if (engine::Text* text = label.Get())
        text->SetText(Data::GameLibrary::GetLocalizedString(isOn ? trueLocalizationKey : falseLocalizationKey));
}

} // namespace Vantorra::UI
