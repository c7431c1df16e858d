#pragma once
// The scripted player of --autoplay on the shoe progress pop-up: once a button can be pressed it
// taps claim for a new shoe, or continue past plain progress. It never asks for the speed-up video,
// so a run without ads cannot loop on it. It acts only while that pop-up is on top of the store.

#include "app/AutoplayTap.h"

namespace engine {
class Engine;
}

namespace app {

class ShoeProgressAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "shoe-progress";
    /// Frames the driver waits between two actions, so the bar is seen moving.
    static constexpr int FramesBetweenActions = 30;

    /// Registers the driver with AutoplayDrivers.
    static void Install();
    /// One frame of the driver; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    /// Finger id of its taps (apart from the other drivers' fingers).
    static constexpr int FingerId = 36;

    AutoplayTap tap{FingerId, FramesBetweenActions};
    /// Frames left before the first press on the pop-up now open (the bar is seen moving).
    int settle = FramesBetweenActions;
};

} // namespace app
