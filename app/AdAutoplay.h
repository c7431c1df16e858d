#pragma once
// The scripted ad watcher of --autoplay. Through injected touches only, it watches one rewarded ad
// per run, the level-complete bonus: once the tally has ended and the bonus button can be pressed,
// it presses it. Whatever rewarded ad is on screen (this one or one another driver's press opened),
// it waits for the countdown and taps the close button, so the reward is earned. It uses its own
// finger, and acts on the level-complete screen only before its footer takes presses.
//
// The report gains "ads" (rewarded shows started, completed with the reward, and failed) and
// "abTests" (every registered remote-config key with its merged value).

#include "app/AutoplayTap.h"

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class InputSystem;
} // namespace engine

namespace app {

class AdAutoplay {
public:
    static constexpr const char* DriverName = "ads";
    /// Finger id of the watcher's touches (apart from the other drivers' fingers).
    static constexpr int FingerId = 7;

    /// Registers the driver and the "ads" and "abTests" report keys.
    static void Install();
    static nlohmann::ordered_json AdsReport();
    static nlohmann::ordered_json AbTestsReport();

    void RunFrame(engine::Engine& engine);

private:
    bool CloseShowingAd(engine::InputSystem& input);
    bool PressLevelCompleteBonus(engine::InputSystem& input);

    /// No pause after a tap: the ad's close button is pressed the moment it can be.
    AutoplayTap tap{FingerId, 0};
    bool bonusPressed = false;
};

} // namespace app
