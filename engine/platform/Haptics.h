#pragma once
// The process's haptics: one backend, the desktop recorder until the platform layer installs another.
// Main thread only.

#include "engine/platform/HapticsBackend.h"

#include <memory>

namespace engine {

class DesktopHaptics;

class Haptics {
public:
    Haptics() = delete;

    /// The backend in use; never null.
    static HapticsBackend& Backend();
    /// Installs a backend (null puts a fresh desktop recorder back). The previous one is destroyed.
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    /// Installs a fresh desktop recorder and returns it (tests read its record); valid until the
    /// next SetBackend or InstallDesktop.
    static DesktopHaptics& InstallDesktop(bool usesHapticsEngine = false);

    /// A plain vibration.
    static void Vibrate() { Backend().Vibrate(); }
    /// A typed haptic; see HapticsBackend::Play.
    static void Play(HapticStyle style, bool fallbackToVibrate) { Backend().Play(style, fallbackToVibrate); }
};

} // namespace engine
