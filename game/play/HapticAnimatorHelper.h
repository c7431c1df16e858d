#pragma once
// Bound to animation events: each method asks the haptic manager for one kind of haptic. Animation
// events reach it through GameObject::SendMessage by these method names.

#include "engine/core/Component.h"

namespace Vantorra::Plugins {

class HapticAnimatorHelper : public engine::Behaviour {
public:
    /// Registers the five methods as messages of its object.
    HapticAnimatorHelper();

    /// A light impact (through the haptic manager, so silent while vibration is off).
    void TriggerLightImpact();
    /// A medium impact.
    void TriggerMediumImpact();
    /// A heavy impact.
    void TriggerHeavyImpact();
    /// A success notification.
    void TriggerSuccess();
    /// A failure notification.
    void TriggerFailure();
};

} // namespace Vantorra::Plugins
