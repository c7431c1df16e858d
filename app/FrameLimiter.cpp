/*
 * Paces frames against a steady clock, which changes to the system time cannot disturb; Wait and
 * Tick keep separate time points.
 */
#include "app/FrameLimiter.h"

#include <thread>

namespace app {

FrameLimiter::FrameLimiter() : nextFrame(Clock::now()), lastTick(Clock::now()) {}

void FrameLimiter::Wait(int framesPerSecond) {
    const Clock::time_point now = Clock::now();
    if (framesPerSecond <= 0) {
        nextFrame = now;
        return;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    // Adding to the schedule, not to now, absorbs small oversleeps: at 50 frames per second,
    // deadlines stay 20 ms apart.
    nextFrame += period;
    if (nextFrame < now) {
        nextFrame = now;
        return;
    }
    std::this_thread::sleep_until(nextFrame);
}

double FrameLimiter::Tick() {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - lastTick).count();
    lastTick = now;
    return seconds;
}

} // namespace app
