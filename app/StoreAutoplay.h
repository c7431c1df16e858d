#pragma once
// The scripted shopper of --autoplay: in the store it takes whatever pop-up the store's chain shows
// (the offline earnings, today's gift, the VIP offer) the way a player who wants everything would,
// and once the main menu is on top and accepts shelf taps it taps the first unlocked shelf, which
// starts a design. It acts only while the store is shown and no level is in progress, so the level
// drivers have the game to themselves otherwise.

namespace engine {
class Engine;
}

namespace app {

class StoreAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "store";
    /// Frames the shopper waits between two actions, so every pop-up is seen opening.
    static constexpr int FramesBetweenActions = 30;

    /// Registers the driver with AutoplayDrivers.
    static void Install();
    /// One frame of the shopper; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    int cooldown = FramesBetweenActions;
    /// The pop-up whose video the shopper asked for last (compared, never dereferenced).
    const void* lastVideoView = nullptr;
};

} // namespace app
