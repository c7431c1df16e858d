#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    /// When false (default), the last toggle on cannot be switched off.
    bool allowSwitchOff = false;

    /// Switches every other registered toggle off (with notification when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    /// The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    /// Switches every toggle off, ignoring allowSwitchOff for the duration.
    void SetAllTogglesOff(bool notify = true);
    /// Switches the first toggle on when none is and switching off is not allowed.
    void EnsureValidState();

    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles;
};

} // namespace engine
