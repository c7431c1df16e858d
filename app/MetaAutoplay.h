#pragma once
// The scripted collector of --autoplay: around the other drivers' levels it buys the first store
// decoration once the in-game offer is affordable, opens the accessories screen once and picks an
// owned laces or box, collects an accessory the daily gift presents, and, while challenges are on,
// opens the challenges screen whenever a mission or big reward can be claimed and claims it. Every
// press is a touch injected at the button's place on screen; it adds the report keys
// "unlockedEnvironments" (the decorations owned), "unlockedAccessories" (the accessory and brush ids
// the player state holds as unlocked) and "challengesClaimed" (missions and big rewards claimed in
// this run).

#include "app/AutoplayTap.h"

namespace engine {
class Engine;
} // namespace engine

namespace app {

class MetaAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "meta";
    /// Frames between two presses, so every screen is seen opening.
    static constexpr int FramesBetweenActions = 20;

    /// Registers the driver with AutoplayDrivers and its report keys with ReportHooks.
    static void Install();
    /// One frame of the collector; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    /// Finger id of the collector's taps (apart from the other drivers' fingers).
    static constexpr int FingerId = 34;

    bool InStore();
    bool InLevel();

    AutoplayTap tap{FingerId, FramesBetweenActions};
    bool openedAccessories = false;
    bool pickedAccessory = false;
    bool boughtDecoration = false;
    bool visitedWeekly = false;
};

} // namespace app
