/*
 * Recognises a press held in place: while Possible, each frame checks for too much movement or an
 * early lift before it tests the time, and afterwards it follows the centroid until the last touch
 * lifts.
 */
#include "engine/input/LongPressGestureRecognizer.h"

namespace engine {

void LongPressGestureRecognizer::OnFrame(float time) {
    const auto& tracked = Tracked();
    if (tracked.empty()) return;

    if (State() == GestureState::Possible) {
        for (const TrackedTouch& touch : tracked) {
            if (MovedUnits(touch) > ThresholdUnits) {
                Fail();
                return;
            }
        }
        if (AnyTrackedEnded()) {
            Fail();
            return;
        }
        if (NumberOfTouchesRequired > 0 &&
            tracked.size() < static_cast<std::size_t>(NumberOfTouchesRequired)) {
            return;
        }
        // A small tolerance so a frame that lands exactly on the duration counts despite float steps.
        if (time - LatestStartTime() + 1e-5f >= MinimumDurationSeconds) {
            SetFocus(CurrentCentroid());
            SetState(GestureState::Began);
        }
        return;
    }

    TouchPoint focus = CurrentCentroid();
    // Tested before the movement check, so touches that move and lift in the same frame report
    // Ended with the final focus, not Changed.
    if (AllTrackedEnded()) {
        SetFocus(focus);
        SetState(GestureState::Ended);
        return;
    }
    if (focus.x != FocusX() || focus.y != FocusY()) {
        SetFocus(focus);
        SetState(GestureState::Changed);
    }
}

} // namespace engine
