/*
 * Turns five named messages into haptic requests. The constructor binds each message name to the
 * method of the same name, and each method passes its own haptic type to one local helper. That
 * helper looks the manager up on every call, so nothing here keeps a pointer to it.
 */
#include "game/play/HapticAnimatorHelper.h"

#include "game/play/HapticManager.h"

namespace Vantorra::Plugins {
namespace {

void Trigger(Managers::HapticTypes type) {
    // Without a manager instance the request is dropped silently; with one, TriggerFeedback still
    // applies the player's vibration setting.
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(type);
}

} // namespace

HapticAnimatorHelper::HapticAnimatorHelper() {
    RegisterMessage("TriggerLightImpact", [this](const engine::MessageArg&) { TriggerLightImpact(); });
    RegisterMessage("TriggerMediumImpact", [this](const engine::MessageArg&) { TriggerMediumImpact(); });
    RegisterMessage("TriggerHeavyImpact", [this](const engine::MessageArg&) { TriggerHeavyImpact(); });
    RegisterMessage("TriggerSuccess", [this](const engine::MessageArg&) { TriggerSuccess(); });
    RegisterMessage("TriggerFailure", [this](const engine::MessageArg&) { TriggerFailure(); });
}

void HapticAnimatorHelper::TriggerLightImpact() {
    Trigger(Managers::HapticTypes::LightImpact);
}
void HapticAnimatorHelper::TriggerMediumImpact() {
    Trigger(Managers::HapticTypes::MediumImpact);
}
void HapticAnimatorHelper::TriggerHeavyImpact() {
    Trigger(Managers::HapticTypes::HeavyImpact);
}
void HapticAnimatorHelper::TriggerSuccess() {
    Trigger(Managers::HapticTypes::Success);
}
void HapticAnimatorHelper::TriggerFailure() {
    Trigger(Managers::HapticTypes::Failure);
}

} // namespace Vantorra::Plugins
