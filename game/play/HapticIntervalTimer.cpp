/*
 * Gathers frame time into one sum and fires when it passes the interval.
 */
#include "game/play/HapticIntervalTimer.h"

namespace Vantorra::Managers {

bool HapticIntervalTimer::Advance(float deltaSeconds, float intervalSeconds) {
    elapsed += deltaSeconds;
    if (elapsed <= intervalSeconds) return false;
    // The surplus is dropped: 0.25 s against an interval of 0.1 fires once.
    elapsed = 0.0f;
    return true;
}

} // namespace Vantorra::Managers
