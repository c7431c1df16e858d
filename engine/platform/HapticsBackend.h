#pragma once
// What a platform offers for haptics. A phone backend talks to the device's vibration service; the
// desktop one only records what was asked. Main thread only.

#include "engine/platform/HapticStyle.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;

    /// Backend name for logs ("Desktop", ...).
    virtual const char* Name() const = 0;
    /// True where the device keeps a haptics engine that must be started before use and released
    /// afterwards; false where requests work without one.
    virtual bool UsesHapticsEngine() const { return false; }
    /// Starts the device's haptics engine (only called where UsesHapticsEngine is true).
    virtual void InitializeEngine() {}
    /// Releases the device's haptics engine.
    virtual void ReleaseEngine() {}

    /// A plain vibration of the device's default length.
    virtual void Vibrate() = 0;
    /// A typed haptic. Where the device has no typed haptics it falls back to a plain vibration only
    /// when `fallbackToVibrate` is set; otherwise it does nothing.
    virtual void Play(HapticStyle style, bool fallbackToVibrate) = 0;
};

} // namespace engine
