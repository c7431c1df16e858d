#pragma once
// Keeps a windowed run at Application::targetFrameRate() by sleeping out the rest of each frame.

#include <chrono>

namespace app {

class FrameLimiter {
public:
    FrameLimiter();
    /// Sleeps until one frame at `framesPerSecond` has passed since the previous call; values
    /// of 0 or less (unlimited) return at once. A frame that ran late restarts the schedule
    /// instead of rushing the following frames.
    void Wait(int framesPerSecond);
    /// Seconds since the previous Tick (the first call: since construction); the run loop's
    /// frame time.
    double Tick();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame;
    Clock::time_point lastTick;
};

} // namespace app
