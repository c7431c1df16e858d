#pragma once
// Plays a haptic on every click of the button on the same object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/play/HapticTypes.h"

namespace Vantorra::UI {

class ButtonHapticHelper : public engine::Behaviour {
public:
    /// The haptic played on a click.
    Managers::HapticTypes hapticType = Managers::HapticTypes::LightImpact;

    /// Finds the button beside it and starts hearing its clicks (for the component's whole life).
    void Awake() override;
    void OnDestroy() override;
    /// Asks the haptic manager for hapticType (silent while vibration is off or without a manager).
    void TriggerHaptic();

private:
    engine::Ref<engine::Button> button;
    engine::EventToken clickToken = 0;
};

} // namespace Vantorra::UI
