/*
 * Measures the angle of the line between the first two tracked touches on each frame and adds up
 * the turns. Summing steps instead of comparing with the landing angle lets total pass half a turn
 * and keep counting.
 */
#include "engine/input/RotateGestureRecognizer.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Below this spread the angle between the fingers is noise.
constexpr float MinimumSpreadPixels = 1.0f;
constexpr float Pi = std::numbers::pi_v<float>;

// Brings a step into (-Pi, Pi], the shorter way round: from 3.1 to -3.1 the raw difference is
// -6.2, which becomes about 0.08.
float Wrap(float radians) {
    while (radians > Pi)
        radians -= 2.0f * Pi;
    while (radians <= -Pi)
        radians += 2.0f * Pi;
    return radians;
}

} // namespace

float RotateGestureRecognizer::RotationDegrees() const {
    return total * 180.0f / Pi;
}

float RotateGestureRecognizer::RotationDegreesDelta() const {
    return delta * 180.0f / Pi;
}

void RotateGestureRecognizer::OnReset() {
    lastAngle = total = reported = delta = 0.0f;
}

void RotateGestureRecognizer::Report(GestureState state) {
    delta = total - reported;
    reported = total;
    SetFocus(CurrentCentroid());
    SetState(state);
}

void RotateGestureRecognizer::OnFrame(float /*time*/) {
    const auto& tracked = Tracked();
    if (tracked.size() < 2) return;
    TouchPoint a = tracked[0].current;
    TouchPoint b = tracked[1].current;
    float angle = std::atan2(b.y - a.y, b.x - a.x);

    if (AnyTrackedBegan()) {
        OnReset();
        lastAngle = angle;
        return;
    }
    // lastAngle is kept while the fingers are too close, so the turn made meanwhile is taken in
    // one step once they part.
    if (Distance(a, b) >= MinimumSpreadPixels) {
        total += Wrap(angle - lastAngle);
        lastAngle = angle;
    }
    if (State() == GestureState::Possible) {
        if (AnyTrackedEnded()) {
            Fail();
            return;
        }
        if (std::fabs(total) >= AngleThresholdRadians) Report(GestureState::Began);
        return;
    }
    if (AnyTrackedEnded()) {
        Report(GestureState::Ended);
        return;
    }
    if (total != reported) Report(GestureState::Changed);
}

} // namespace engine
