#pragma once
// The scripted player of --autoplay on a shoe's details: on the level details it taps the first tile
// whose design is neither made nor locked, which starts that design (guided ones first, so the
// free-style tiles open up), and closes the details when none is left; a design details screen that
// opens is closed again with its back button. Every press is a touch at the button's place.

#include "app/AutoplayTap.h"

namespace engine {
class Engine;
}

namespace app {

class LevelDetailsAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "details";
    /// Frames between two taps, so each screen is seen opening.
    static constexpr int FramesBetweenActions = 30;

    /// Registers the driver with AutoplayDrivers.
    static void Install();
    /// One frame of the player; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    static constexpr int FingerId = 32;
    AutoplayTap tap{FingerId, FramesBetweenActions};
};

} // namespace app
