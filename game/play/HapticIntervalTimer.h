#pragma once
// Paces a repeating haptic (the brush's painting buzz): frame time is added while the effect is
// wanted, and it fires when more than the interval has gathered, restarting from zero. So it fires at
// most once per interval, and at most once per frame however long the frame.

namespace Vantorra::Managers {

class HapticIntervalTimer {
public:
    /// Adds `deltaSeconds`; true (and the timer restarts) once the gathered time exceeds
    /// `intervalSeconds`. A non-positive interval fires on every call.
    bool Advance(float deltaSeconds, float intervalSeconds);
    /// Forgets the gathered time (e.g. when painting stops, so the next stroke waits a full interval).
    void Reset() { elapsed = 0.0f; }
    /// Seconds gathered since the last firing.
    float Elapsed() const { return elapsed; }

private:
    float elapsed = 0.0f;
};

} // namespace Vantorra::Managers
