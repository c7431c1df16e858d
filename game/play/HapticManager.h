#pragma once
// The single entry for haptics. Every request is dropped while the player's vibration setting is off
// (or while there is no player state to ask); otherwise it goes to the platform's haptics.

#include "game/play/HapticTypes.h"

#include "framework/Utils/MonoSingleton.h"

namespace Vantorra::Managers {

class HapticManager : public Kestrion::Utils::MonoSingleton<HapticManager> {
public:
    /// Plays a typed haptic, never replaced by a plain vibration where typed haptics are missing.
    /// `None` plays nothing.
    void TriggerFeedback(HapticTypes hapticType);
    /// Plays a plain vibration.
    void TriggerFeedback();

    /// True when the player allows vibration; false without a player state.
    static bool IsVibrationEnabled();

    /// Starts the device's haptics engine where the platform keeps one.
    void Init() override;
    /// Starts the engine again after a disable released it.
    void OnEnable() override;
    /// Releases the device's haptics engine where the platform keeps one.
    virtual void HandleDisable();
    void OnDisable() override { HandleDisable(); }

    /// Whether this component holds the device's haptics engine started.
    bool IsHapticsEngineStarted() const { return engineStarted; }

private:
    void StartHapticsEngine();

    bool initialised = false;
    bool engineStarted = false;
};

} // namespace Vantorra::Managers
