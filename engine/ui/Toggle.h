#pragma once
// An on/off Selectable. A click flips isOn (when active and interactable) and raises
// onValueChanged; its `graphic` (the checkmark) fades in when on and out when off. In a ToggleGroup,
// switching one on switches the others off, and the last one on stays on unless the group allows
// switching off.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };
    using ToggleEvent = UIEvent<bool>;

    ~Toggle() override;

    bool isOn() const { return on; }
    /// Sets the state and raises onValueChanged when it changed (see the group rules above).
    void SetIsOn(bool value) { Set(value, true); }
    /// Sets the state without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return groupRef.Get(); }
    void SetGroup(ToggleGroup* value);
    /// The checkmark graphic shown when on.
    Graphic* graphic() const { return checkmark.Get(); }
    void SetGraphic(Graphic* value);
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    /// Raised with the new value after every change made with notification.
    ToggleEvent onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);

    bool on = true;
    Ref<ToggleGroup> groupRef;
    Ref<Graphic> checkmark;
};

} // namespace engine
