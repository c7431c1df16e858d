#pragma once
// Gates a button on a count of switched-on toggles: each toggle's change calls OnSwitch, and the
// button is interactable once three or more are on. ToggleCheck also shows an overlay while fewer
// than three are on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class TogglesCheck : public engine::Behaviour {
public:
    /// Toggles that must be on before the button is usable.
    static constexpr int RequiredToggles = 3;
    engine::Ref<engine::Button> buttonComponent;

    /// Takes the button on its object and makes it not interactable.
    void Start() override;
    /// Counts one toggle switched on or off.
    virtual void OnSwitch(bool on);
    int NumToggles() const { return _nbToggleOn; }

protected:
    int _nbToggleOn = 0;
};

class ToggleCheck : public TogglesCheck {
public:
    engine::Ref<engine::GameObject> overlay;
    void Start() override;
    void OnSwitch(bool on) override;
};
