/*
 * Adds up the tracked touches' motion in two running sums: travelled counts from the landing and
 * decides when the pan begins, while unreported counts from the last report and is handed out by
 * Report.
 */
#include "engine/input/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PanGestureRecognizer::OnReset() {
    travelled = unreported = delta = {};
}

void PanGestureRecognizer::Report(GestureState state) {
    // Motion of 5, 5 and 4 pixels, with the threshold crossed on the last, gives a Began delta of
    // 14; a further 3 gives a Changed delta of 3.
    delta = unreported;
    unreported = {};
    SetFocus(CurrentCentroid());
    SetState(state);
}

void PanGestureRecognizer::OnFrame(float /*time*/) {
    const auto& tracked = Tracked();
    if (tracked.empty()) return;

    bool freshStart =
        State() == GestureState::Possible &&
        std::all_of(tracked.begin(), tracked.end(), [](const TrackedTouch& t) { return t.began; });
    if (freshStart) OnReset();

    TouchPoint motion = FrameMotion();
    travelled.x += motion.x;
    travelled.y += motion.y;
    unreported.x += motion.x;
    unreported.y += motion.y;

    if (State() == GestureState::Possible) {
        if (AllTrackedEnded()) {
            Fail();
            return;
        }
        if (NumberOfTouchesRequired > 0 &&
            tracked.size() < static_cast<std::size_t>(NumberOfTouchesRequired)) {
            return;
        }
        float distance = std::hypot(travelled.x, travelled.y);
        // The zero test keeps a minimum distance of 0 from starting a pan without motion.
        if (distance > 0.0f && PixelsToUnits(distance) >= MinimumDistanceUnits) Report(GestureState::Began);
        return;
    }
    if (AllTrackedEnded()) {
        Report(GestureState::Ended);
        return;
    }
    if (unreported.x != 0.0f || unreported.y != 0.0f) Report(GestureState::Changed);
}

} // namespace engine
