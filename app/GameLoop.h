#pragma once
// The executable's run loop: opens the window (or runs headless), pumps SDL events into the input
// system in the engine's input stage, steps frames until the player, the window or --frames /
// --seconds ends the run, then takes the screenshot, delivers OnApplicationQuit (saves run there)
// and writes the report. SIGINT, SIGTERM and SIGHUP end the run the same way (see QuitSignals).
//
// Frame time: a windowed run steps by the real time of each frame (at most 0.1 s) and sleeps to
// Application::targetFrameRate(); a headless run steps by a fixed 1 / targetFrameRate (1/60 when
// unlimited) as fast as it can, so headless runs are repeatable.

#include "app/AppOptions.h"

#include <functional>

namespace engine {
class RenderBackend;
class Scene;
} // namespace engine

namespace app {

class GameLoop {
public:
    /// Window size used without --size (portrait phone).
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    /// Frames per second a window without vertical sync is held to when the game sets no rate.
    static constexpr int FallbackFrameRate = 60;
    /// Frames a headless run without --frames or --seconds stops after.
    static constexpr long DefaultHeadlessFrames = 600;

    explicit GameLoop(AppOptions options);

    /// Runs the game with `buildScene` filling the first scene (null: an empty scene). Returns the
    /// process exit code: 0, or 1 when the screenshot or report was asked for and not written.
    int Run(const std::function<void(engine::Scene&)>& buildScene);

private:
    /// Writes the next --record frame: read back from the window's renderer, or drawn offscreen when
    /// there is none. A failure is logged and ends the recording.
    bool RecordFrame(engine::RenderBackend* windowRenderer, int width, int height);

    AppOptions options;
    int recordedFrames = 0;
};

} // namespace app
