/*
 * Follows one press at a time across OnFrame calls, from first landing to last lift, and adds each
 * good press to a running count until the count completes the gesture or a broken limit clears it.
 */
#include "engine/input/TapGestureRecognizer.h"

#include <algorithm>

namespace engine {

void TapGestureRecognizer::OnReset() {
    tapsSoFar = 0;
    pressing = false;
    pressTouches = 0;
}

void TapGestureRecognizer::OnExtraTouch() {
    // More fingers than the tap is made of: a two-finger touch is not a one-finger tap.
    if (!Tracked().empty()) FailTap();
}

void TapGestureRecognizer::FailTap() {
    OnReset();
    Fail();
}

void TapGestureRecognizer::OnFrame(float time) {
    const auto& tracked = Tracked();
    if (tracked.empty()) {
        // Between taps no finger is down, so the pause is timed here: after a lift at 2.0 s, a
        // frame at 2.4 s exceeds 0.35 s and fails the sequence.
        if (tapsSoFar > 0 && time - lastTapEndTime > ThresholdSeconds) FailTap();
        return;
    }

    if (!pressing) {
        pressing = true;
        pressTouches = 0;
        pressStartTime = EarliestStartTime();
        TouchPoint start = StartCentroid();
        bool tooLate = pressStartTime - lastTapEndTime > ThresholdSeconds;
        bool tooFar = PixelsToUnits(Distance(start, firstTapPoint)) > ThresholdUnits;
        // A late or distant press becomes tap one of a new sequence. The anchor point is set just
        // for a first tap, so later taps cannot drift away step by step.
        if (tapsSoFar > 0 && (tooLate || tooFar)) tapsSoFar = 0;
        if (tapsSoFar == 0) firstTapPoint = start;
    }
    // Fingers may land in different frames, so the highest count seen is what the check after the
    // lift uses.
    pressTouches = std::max(pressTouches, tracked.size());

    for (const TrackedTouch& touch : tracked) {
        if (MovedUnits(touch) > ThresholdUnits) {
            FailTap();
            return;
        }
    }
    if (time - pressStartTime > ThresholdSeconds ||
        std::any_of(tracked.begin(), tracked.end(), [](const auto& t) { return t.canceled; })) {
        FailTap();
        return;
    }
    if (!AllTrackedEnded()) return;

    pressing = false;
    if (NumberOfTouchesRequired > 0 && pressTouches != static_cast<std::size_t>(NumberOfTouchesRequired)) {
        FailTap();
        return;
    }
    ++tapsSoFar;
    lastTapEndTime = time;
    SetFocus(CurrentCentroid());
    if (tapsSoFar >= std::max(1, NumberOfTapsRequired)) {
        tapsSoFar = 0;
        SetState(GestureState::Recognized);
    }
}

} // namespace engine
