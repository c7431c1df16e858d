#pragma once
// The localised on/off toggle of the settings screen: a button whose caption reads the "on" or "off"
// term. It only mirrors a value the player state owns: SetToggle shows a stored value, a press flips
// it and reports the new value through OnToggleButtonPressed for the screen to store. The caption
// follows the language: while enabled it relabels on SettingsScreen::OnLanguageChanged.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Vantorra::UI {

class SettingsButtonElement : public engine::Behaviour {
public:
    using ToggleButtonPressedDelegate = engine::Event<bool>;

    // Set by the layout.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    std::string trueLocalizationKey;
    std::string falseLocalizationKey;

    /// Raised by a press (not by SetToggle or Toggle) with the value after the flip.
    ToggleButtonPressedDelegate OnToggleButtonPressed;

    bool IsOn() const { return isOn; }
    /// Shows `value` without raising the event; relabels in the current language.
    void SetToggle(bool value);
    /// Flips the value and relabels, without raising the event.
    void Toggle();
    /// The button's click: flips, relabels, then raises OnToggleButtonPressed.
    void OnPressed();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Relabel();
    bool isOn = false;
    engine::EventToken clickToken = 0;
    engine::Subscription languageChanged;
};

} // namespace Vantorra::UI
