#pragma once
// Frame time. The engine advances it once per frame (Engine::Step); tests step with a fixed dt.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of the current frame.
    static float deltaTime() { return delta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    /// Scaled seconds since start, at the beginning of this frame.
    static float time() { return static_cast<float>(scaledTime); }
    static double timeAsDouble() { return scaledTime; }
    static float unscaledTime() { return static_cast<float>(unscaledTotal); }
    static double unscaledTimeAsDouble() { return unscaledTotal; }
    /// Same as unscaled time: the engine's clock is the frame clock.
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTotal); }
    static float timeScale() { return scale; }
    static void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }
    /// Frames begun since start (the first frame is 1).
    static std::int64_t frameCount() { return frames; }
    /// Exponentially smoothed deltaTime.
    static float smoothDeltaTime() { return smoothDelta; }
    /// Physics step in seconds (0.02 by default).
    static float fixedDeltaTime() { return fixedDelta; }
    static void SetFixedDeltaTime(float value) { fixedDelta = value; }

    /// Starts a new frame of `unscaledSeconds`; called by the engine only.
    static void BeginFrame(float unscaledSeconds);
    /// Back to time zero; the engine calls it when it is created.
    static void Reset();

private:
    static inline float delta = 0;
    static inline float unscaledDelta = 0;
    static inline double scaledTime = 0;
    static inline double unscaledTotal = 0;
    static inline float scale = 1;
    static inline std::int64_t frames = 0;
    static inline float smoothDelta = 0;
    static inline float fixedDelta = 0.02f;
};

} // namespace engine
