/*
 * Compares the centroid of the tracked touches at landing with the current one, waits until the
 * stroke is due for a decision, then either fails it or stores its results and moves to
 * Recognized.
 */
#include "engine/input/SwipeGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

SwipeGestureRecognizerDirection SwipeGestureRecognizer::ClassifyDirection(float dx, float dy,
                                                                          float threshold) {
    using D = SwipeGestureRecognizerDirection;
    if (dx == 0.0f && dy == 0.0f) return D::None;
    float ratio = std::isfinite(threshold) ? std::max(1.0f, threshold) : 1.0f;
    float ax = std::fabs(dx);
    float ay = std::fabs(dy);
    D horizontal = dx < 0.0f ? D::Left : D::Right;
    D vertical = dy < 0.0f ? D::Down : D::Up;
    // With a ratio of 1.5, (30, 10) is Right because 30 >= 15, while (30, 25) passes neither test
    // and becomes Right | Up. At a ratio of 1 a tie goes to the horizontal direction.
    if (ax >= ay * ratio) return horizontal;
    if (ay >= ax * ratio) return vertical;
    return horizontal | vertical;
}

void SwipeGestureRecognizer::OnFrame(float time) {
    const auto& tracked = Tracked();
    if (tracked.empty()) return;
    // A stroke the system took away is no swipe.
    if (std::any_of(tracked.begin(), tracked.end(), [](const TrackedTouch& t) { return t.canceled; })) {
        Fail();
        return;
    }

    TouchPoint start = StartCentroid();
    TouchPoint end = CurrentCentroid();
    float distance = PixelsToUnits(Distance(start, end));
    bool lifted = AllTrackedEnded();
    bool immediate = EndMode == SwipeGestureRecognizerEndMode::EndImmediately;
    if (!lifted && !(immediate && distance >= MinimumDistanceUnits)) return;

    float duration = time - EarliestStartTime();
    distanceUnits = distance;
    // A stroke without measurable duration counts as infinitely fast, so it passes the speed check
    // and nothing is divided by zero.
    speedUnits = duration > 0.0f ? distance / duration : std::numeric_limits<float>::infinity();
    SwipeGestureRecognizerDirection direction =
        ClassifyDirection(end.x - start.x, end.y - start.y, DirectionThreshold);
    // Each flag of the stroke must be accepted: Left | Up against Horizontal leaves just Left, so
    // the diagonal fails.
    bool allowed = direction != SwipeGestureRecognizerDirection::None && (direction & Direction) == direction;
    if (distance < MinimumDistanceUnits || speedUnits < MinimumSpeedUnits || !allowed) {
        Fail();
        return;
    }
    startFocus = start;
    endDirection = direction;
    SetFocus(end);
    SetState(GestureState::Recognized);
}

} // namespace engine
