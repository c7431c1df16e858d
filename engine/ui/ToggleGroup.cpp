/*
 * Tracks registered toggles and switches the others off when one comes on. Toggle::Set calls in
 * here, and these methods call back into the toggles' setters, which return at once when the state
 * is unchanged and so end the recursion.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const auto& t : toggles)
        if (t.Get() == toggle) return;
    toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle no longer exists are dropped in the same pass.
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return t.Get() == toggle || t.Get() == nullptr; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Iterates over a copy, since a change handler may register or unregister toggles and
    // invalidate iterators.
    const std::vector<Ref<Toggle>> snapshot = toggles;
    for (const auto& t : snapshot) {
        Toggle* other = t.Get();
        if (other == nullptr || other == toggle) continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& t : toggles)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle back on.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> snapshot = toggles;
    for (const auto& t : snapshot) {
        if (!t) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty())
        if (Toggle* first = toggles.front().Get()) first->SetIsOn(true);
}

} // namespace engine
