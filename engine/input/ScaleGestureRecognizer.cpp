/*
 * Follows the distance between the first two tracked touches and reports it as ratios: multiplier
 * against the previous report, TotalScale against the landing.
 */
#include "engine/input/ScaleGestureRecognizer.h"

#include <cmath>

namespace engine {

namespace {

// Fingers closer than this give no meaningful ratio; the scale then stays put.
constexpr float MinimumSpreadPixels = 1.0f;

float Ratio(float now, float before) {
    return before >= MinimumSpreadPixels ? now / before : 1.0f;
}

} // namespace

float ScaleGestureRecognizer::TotalScale() const {
    // lastDistance changes only on a reset, at a landing or in a report, so this stays 1 until the
    // pinch begins.
    return Ratio(lastDistance, startDistance);
}

void ScaleGestureRecognizer::OnReset() {
    startDistance = lastDistance = 0.0f;
    multiplier = 1.0f;
}

void ScaleGestureRecognizer::Report(GestureState state, float distance) {
    // From 100 pixels at landing, a Began at 120 gives 1.2 and a Changed at 150 gives 1.25; their
    // product is the TotalScale of 1.5.
    multiplier = Ratio(distance, State() == GestureState::Possible ? startDistance : lastDistance);
    lastDistance = distance;
    SetFocus(CurrentCentroid());
    SetState(state);
}

void ScaleGestureRecognizer::OnFrame(float /*time*/) {
    const auto& tracked = Tracked();
    if (tracked.size() < 2) return;
    float distance = Distance(tracked[0].current, tracked[1].current);

    if (AnyTrackedBegan()) {
        startDistance = lastDistance = distance;
        multiplier = 1.0f;
        return;
    }
    if (State() == GestureState::Possible) {
        if (AnyTrackedEnded()) {
            Fail();
            return;
        }
        if (PixelsToUnits(std::fabs(distance - startDistance)) >= ThresholdUnits)
            Report(GestureState::Began, distance);
        return;
    }
    if (AnyTrackedEnded()) {
        Report(GestureState::Ended, distance);
        return;
    }
    if (distance != lastDistance) Report(GestureState::Changed, distance);
}

} // namespace engine
