#pragma once
// The scripted shopper of --autoplay: in the store it takes whatever pop-up the store's chain shows
// (the offline earnings, today's gift, the VIP offer) the way a player who wants everything would,
// and once the main menu is on top and accepts shelf taps it taps the first unlocked shelf whose shoe
// still has a design to make, which starts a design or opens the shoe's details. When no normal
// shoe has a design left the game is played through: the shopper closes the game-complete pop-up,
// ends the run (a normal quit, which saves) and the report's "allLevelsComplete" says so. Every
// press is a touch injected at the button's or the shelf's place on screen. It acts only while the
// store is shown and no level is in progress, so the level drivers have the game to themselves
// otherwise.

#include "app/AutoplayTap.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace app {

class StoreAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "store";
    /// Frames the shopper waits between two actions, so every pop-up is seen opening.
    static constexpr int FramesBetweenActions = 30;
    /// Frames the shopper waits for a rewarded ad to load before it declines a pop-up's video.
    static constexpr int AdWaitFrames = 600;
    /// Frames the finished game's store stays on screen before the run ends.
    static constexpr int QuitAfterFrames = 120;

    /// Registers the driver with AutoplayDrivers.
    static void Install();
    /// One frame of the shopper; called in the input stage.
    void RunFrame(engine::Engine& engine);

    /// Whether the level `levelId` has a design the player has not completed yet.
    static bool HasDesignLeft(const std::string& levelId);
    /// Whether every design of every normal (not fake) level is completed.
    static bool AllNormalLevelsComplete();

private:
    /// Finger id of the shopper's taps (apart from the level drivers' fingers).
    static constexpr int FingerId = 31;

    AutoplayTap tap{FingerId, FramesBetweenActions};
    /// The pop-up whose video the shopper asked for last (compared, never dereferenced).
    const void* lastVideoView = nullptr;
    /// Frames the pop-up on top has waited for a rewarded ad to load.
    int adWaitFrames = 0;
    /// Set once every normal level was found complete (logged once).
    bool finished = false;
    /// Frames left before the finished run ends (0: not finishing).
    int quitCountdown = 0;
};

} // namespace app
