#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    ++frames;
    unscaledDelta = unscaledSeconds;
    delta = unscaledSeconds * scale;
    unscaledTotal += unscaledSeconds;
    scaledTime += delta;
    // Same weighting as a short moving average: responsive, but a single hitch does not dominate.
    smoothDelta = frames == 1 ? delta : smoothDelta + (delta - smoothDelta) * 0.2f;
}

void Time::Reset() {
    delta = unscaledDelta = 0;
    scaledTime = unscaledTotal = 0;
    scale = 1;
    frames = 0;
    smoothDelta = 0;
    fixedDelta = 0.02f;
}

} // namespace engine
