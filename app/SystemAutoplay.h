#pragma once
// The scripted visitor of --autoplay for the system screens and sharing: once in the store it opens
// the settings from the main menu, switches the sound off and on again and closes the screen; at the
// first level-complete screen it presses share and waits for the share to end before the others go
// on (it holds the screen meanwhile). Every press is a touch injected at the button's place; it adds
// the report keys "settings" and "shared".

#include "app/AutoplayTap.h"

#include <string>

namespace engine {
class Engine;
class InputSystem;
} // namespace engine

namespace app {

class SystemAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "system";
    /// Frames between two presses, so every screen is seen opening.
    static constexpr int FramesBetweenActions = 20;
    /// Seconds-worth of frames the share may take before the visitor lets go anyway.
    static constexpr int ShareTimeoutFrames = 600;

    /// Registers the driver with AutoplayDrivers and its report keys with ReportHooks.
    static void Install();
    /// Opens `name` ("ConsentScreen", "GameCompleteScreen", "DebugMenuScreen", "PrivacyPanel", or "share": the first
    /// completed design's share card) over the store's menu for --tap "open:<name>"; false until the
    /// menu is the open top screen.
    static bool OpenForTour(const std::string& name);
    /// One frame of the visitor; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    static constexpr int FingerId = 33;
    enum class Settings { NotOpened, Opening, SoundOff, SoundOn, Closing, Done };

    void RunSettings(engine::InputSystem& input);
    bool RunShare(engine::InputSystem& input);

    AutoplayTap tap{FingerId, FramesBetweenActions};
    Settings settings = Settings::NotOpened;
    bool sharePressed = false;
    bool shareDone = false;
    int shareFrames = 0;
    int settingsFrames = 0;

public:
    /// Report figures.
    static inline int settingsOpened = 0;
    static inline int soundToggles = 0;
};

} // namespace app
