#pragma once
// A toggle of a radio group: its group is every RadioToggle among the active children of its
// parent. Exactly one of the group stays on: switching one on switches the others off, and the only
// one on cannot be switched off.

#include "engine/ui/Toggle.h"

#include <vector>

class RadioToggle : public engine::Toggle {
public:
    /// Switches this one on when none of its group is, then listens to its own changes.
    void Start() override;
    void OnDestroy() override;
    /// The other RadioToggles among the active children of its parent.
    std::vector<RadioToggle*> Group() const;

private:
    void Changed(bool on);
    engine::EventToken listener = 0;
    bool listening = false;
};
