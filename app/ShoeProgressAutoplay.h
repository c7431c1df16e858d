#pragma once
// The scripted player of --autoplay on the shoe progress pop-up: once a button has grown in it claims
// a new shoe, or continues past plain progress. It never asks for the speed-up video, so a run
// without ads cannot loop on it. It acts only while that pop-up is on top of the store.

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
    int cooldown = FramesBetweenActions;
};

} // namespace app
