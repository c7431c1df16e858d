#pragma once
// The scripted lacer of --autoplay: while the level is in its lacing stage and the lacing screen shows
// its markers, it puts a finger on the current marker and drags it, through injected touches only,
// straight to the next marker, then on to each following one without lifting, and lifts once the last
// eyelet is reached. It does nothing in any other stage, so it runs beside the other drivers.

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class InputSystem;
} // namespace engine

namespace app {

class LacingAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "lacing";
    /// Screen pixels the finger travels per frame.
    static constexpr float PixelsPerFrame = 24.0f;
    /// Frames to wait after the markers appear, so their spawn animation has ended.
    static constexpr int SettleFrames = 20;
    /// Game seconds one eyelet may take before the lacer lifts and starts that drag again.
    static constexpr float SecondsPerEyelet = 4.0f;

    /// Registers the driver with AutoplayDrivers and the "lacing" report key with ReportHooks.
    static void Install();
    /// What the lacer saw this run: the furthest step reached ("eyeletsReached", 0 before any
    /// lacing), whether a lace was completed ("lacedUp") and how often the level finished lacing
    /// ("finished").
    static nlohmann::ordered_json LacingReport();

    /// One frame of the lacer; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    void Lift(engine::InputSystem& input);

    bool fingerDown = false;
    float fingerX = 0.0f;
    float fingerY = 0.0f;
    int settle = 0;
    int lastStep = -1;
    float stepTime = 0.0f;
    int furthestStep = 0;
    bool sawLacedUp = false;
    int finished = 0;
};

} // namespace app
