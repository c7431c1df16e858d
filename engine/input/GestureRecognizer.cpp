/*
 * Follows fingers from frame to frame and gives derived recognizers a tidy view of them.
 * ProcessFrame matches the frame's touches by finger id against the tracked list, updates or
 * cancels entries, then calls OnFrame, where the derived class reads the centroid, motion and time
 * helpers and reports through SetState. A final state moves fingers that are still down from the
 * tracked list to the ignored set, which keeps them out until they lift or begin anew.
 */
#include "engine/input/GestureRecognizer.h"

#include "engine/input/GestureRecognizerSet.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool HasEnded(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

const char* GestureStateName(GestureState state) {
    switch (state) {
    case GestureState::Possible:
        return "Possible";
    case GestureState::Began:
        return "Began";
    case GestureState::Changed:
        return "Changed";
    case GestureState::Ended:
        return "Ended";
    case GestureState::Failed:
        return "Failed";
    case GestureState::Recognized:
        return "Recognized";
    }
    return "?";
}

// The derived part is already destroyed here, so the Reset inside RemoveGesture runs the base
// OnReset, which does nothing.
GestureRecognizer::~GestureRecognizer() {
    if (owner) owner->RemoveGesture(*this);
}

void GestureRecognizer::SetPixelsPerUnit(float value) {
    // PixelsToUnits divides by this value, so zero, negative, infinite and NaN inputs keep the old
    // scale.
    if (std::isfinite(value) && value > 0.0f) pixelsPerUnit = value;
}

void GestureRecognizer::Reset() {
    ReleaseTracked();
    state = GestureState::Possible;
    OnReset();
}

void GestureRecognizer::ReleaseTracked() {
    for (const TrackedTouch& touch : tracked) {
        // A finger that already ended has nothing left to ignore; only those still down are
        // remembered.
        if (!touch.ended) ignored.insert(touch.fingerId);
    }
    tracked.clear();
}

void GestureRecognizer::SetState(GestureState newState) {
    state = newState;
    if (newState == GestureState::Ended || newState == GestureState::Failed ||
        newState == GestureState::Recognized) {
        // Runs before the event, so handlers of a final report see a TrackedTouchCount of 0, and
        // Tracked() is empty once SetState returns to OnFrame.
        ReleaseTracked();
    }
    StateUpdated.Raise(*this);
}

void GestureRecognizer::ProcessFrame(const std::vector<Touch>& touches, float time) {
    if (!Enabled) {
        // Resets only when there is something to drop, so OnReset is not called on every disabled
        // frame.
        if (state != GestureState::Possible || !tracked.empty()) Reset();
        return;
    }
    if (state == GestureState::Ended || state == GestureState::Failed || state == GestureState::Recognized) {
        // A final state stays readable through State() until this next frame.
        state = GestureState::Possible;
    }

    for (TrackedTouch& touch : tracked) {
        touch.began = false;
        // Must happen before new positions are read, so that FrameMotion measures exactly one
        // frame; a finger that reports no change yields zero.
        touch.previous = touch.current;
    }
    // Runs parallel to tracked: seen[i] belongs to tracked[i], so each insertion or removal below
    // has to change both.
    std::vector<bool> seen(tracked.size(), false);

    for (const Touch& touch : touches) {
        auto it = std::find_if(tracked.begin(), tracked.end(),
                               [&](const TrackedTouch& t) { return t.fingerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            // A Began touch is always a new finger, even if its id was ignored or followed before.
            ignored.erase(touch.fingerId);
            if (it != tracked.end()) {
                seen.erase(seen.begin() + (it - tracked.begin()));
                tracked.erase(it);
            }
            // Zero or a negative count means no limit, as the cast of -1 gives the largest size_t.
            std::size_t limit = NumberOfTouchesRequired > 0
                                    ? static_cast<std::size_t>(NumberOfTouchesRequired)
                                    : static_cast<std::size_t>(-1);
            if (tracked.size() >= limit) {
                OnExtraTouch();
                ignored.insert(touch.fingerId);
                // OnExtraTouch may report Failed, which empties tracked; the flags are rebuilt to
                // match its new size.
                seen.assign(tracked.size(), true);
                continue;
            }
            TrackedTouch fresh;
            fresh.fingerId = touch.fingerId;
            // All three positions start equal, so a new touch has moved 0 units.
            fresh.start = fresh.previous = fresh.current = touch.position;
            fresh.startTime = time;
            fresh.began = true;
            tracked.push_back(fresh);
            seen.push_back(true);
            continue;
        }
        if (ignored.contains(touch.fingerId)) {
            if (HasEnded(touch.phase)) ignored.erase(touch.fingerId);
            continue;
        }
        // Neither followed nor ignored, for example a finger that went down while the recognizer
        // was disabled; it stays out until it begins again.
        if (it == tracked.end()) continue;
        it->current = touch.position;
        it->ended = HasEnded(touch.phase);
        it->canceled = touch.phase == TouchPhase::Canceled;
        seen[static_cast<std::size_t>(it - tracked.begin())] = true;
    }
    // A followed touch missing from the frame was taken away: treat it as canceled where it was.
    for (std::size_t i = 0; i < tracked.size() && i < seen.size(); ++i) {
        if (!seen[i]) {
            tracked[i].ended = true;
            tracked[i].canceled = true;
        }
    }
    // Forgets ids that are no longer reported, so the set cannot grow with fingers long gone.
    std::erase_if(ignored, [&](int id) {
        return std::none_of(touches.begin(), touches.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    });

    OnFrame(time);
    // Lifted touches are dropped only after OnFrame, which needs them to notice the lift.
    std::erase_if(tracked, [](const TrackedTouch& touch) { return touch.ended; });
}

// Touches at (100, 200) and (300, 400) give (200, 300). Touches that lifted this frame still
// count.
TouchPoint GestureRecognizer::CurrentCentroid() const {
    TouchPoint sum;
    if (tracked.empty()) return sum;
    for (const TrackedTouch& touch : tracked) {
        sum.x += touch.current.x;
        sum.y += touch.current.y;
    }
    float count = static_cast<float>(tracked.size());
    return {sum.x / count, sum.y / count};
}

TouchPoint GestureRecognizer::StartCentroid() const {
    TouchPoint sum;
    if (tracked.empty()) return sum;
    for (const TrackedTouch& touch : tracked) {
        sum.x += touch.start.x;
        sum.y += touch.start.y;
    }
    float count = static_cast<float>(tracked.size());
    return {sum.x / count, sum.y / count};
}

TouchPoint GestureRecognizer::FrameMotion() const {
    TouchPoint sum;
    int count = 0;
    for (const TrackedTouch& touch : tracked) {
        // A touch that just began has no earlier position and would dilute the average: x moves of
        // 4 and 8 beside a new finger give 6, not 4.
        if (touch.began) continue;
        sum.x += touch.current.x - touch.previous.x;
        sum.y += touch.current.y - touch.previous.y;
        ++count;
    }
    if (count == 0) return {};
    return {sum.x / static_cast<float>(count), sum.y / static_cast<float>(count)};
}

bool GestureRecognizer::AnyTrackedBegan() const {
    return std::any_of(tracked.begin(), tracked.end(), [](const TrackedTouch& t) { return t.began; });
}

bool GestureRecognizer::AnyTrackedEnded() const {
    return std::any_of(tracked.begin(), tracked.end(), [](const TrackedTouch& t) { return t.ended; });
}

bool GestureRecognizer::AllTrackedEnded() const {
    // all_of is true for an empty list, so emptiness is ruled out first.
    return !tracked.empty() &&
           std::all_of(tracked.begin(), tracked.end(), [](const TrackedTouch& t) { return t.ended; });
}

float GestureRecognizer::EarliestStartTime() const {
    if (tracked.empty()) return 0.0f;
    float earliest = tracked.front().startTime;
    for (const TrackedTouch& touch : tracked)
        earliest = std::min(earliest, touch.startTime);
    return earliest;
}

float GestureRecognizer::LatestStartTime() const {
    if (tracked.empty()) return 0.0f;
    float latest = tracked.front().startTime;
    for (const TrackedTouch& touch : tracked)
        latest = std::max(latest, touch.startTime);
    return latest;
}

// Measured straight from start to current position, not along the path. At the default scale of
// about 63 pixels per unit, 126 pixels are about 2 units.
float GestureRecognizer::MovedUnits(const TrackedTouch& touch) const {
    return PixelsToUnits(Distance(touch.start, touch.current));
}

} // namespace engine
