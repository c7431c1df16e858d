#pragma once
// Base of the touch-gesture recognizers. Each frame a recognizer is handed the frame's touches and
// time; it follows the touches that begin while it listens (up to NumberOfTouchesRequired) and
// reports what it sees through StateUpdated.
//
// Distances are in units: centimetres. The conversion from pixels is set by the owning
// GestureRecognizerSet each frame (from the screen density, or from the design-time resolution);
// a recognizer used on its own assumes 160 dpi.
//
// Once a gesture is over (Recognized, Ended or Failed) the touches it followed are ignored until
// they lift, so a finger that is still down never starts the same gesture again; the state goes
// back to Possible, without a report, at the next frame.

#include "engine/core/Event.h"
#include "engine/input/Touch.h"

#include <unordered_set>
#include <vector>

namespace engine {

class GestureRecognizerSet;

/// Where a recognizer stands. Continuous gestures (long press, pan, pinch, rotation) report Began,
/// then Changed, then Ended; discrete ones (tap, swipe) report Recognized once.
enum class GestureState { Possible, Began, Changed, Ended, Failed, Recognized };

/// Name of a state for logs and test messages.
const char* GestureStateName(GestureState state);

class GestureRecognizer {
public:
    /// Centimetres in an inch.
    static constexpr float CentimetresPerInch = 2.54f;
    /// Density assumed until a set (or SetPixelsPerUnit) says otherwise.
    static constexpr float DefaultDpi = 160.0f;

    /// Starts Possible, enabled, at 160 dpi, following nothing.
    GestureRecognizer() = default;
    /// Leaves its set, if it is in one.
    virtual ~GestureRecognizer();
    /// Not copyable: sets and handlers hold on to the recognizer by address.
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    /// When false the recognizer drops what it follows and ignores frames until enabled again.
    bool Enabled = true;
    /// Fingers the gesture is made of; -1 accepts any number (at least one). Touches beyond the
    /// count are ignored (a tap fails on them). Read when a touch begins.
    int NumberOfTouchesRequired = 1;

    /// Raised for every report (Began, Changed, Ended, Recognized, Failed), from inside
    /// ProcessFrame, after the recognizer's properties describe that report. A handler must not
    /// destroy the recognizer that calls it.
    Event<GestureRecognizer&> StateUpdated;

    /// State of the last report, or Possible.
    GestureState State() const { return state; }
    /// Where the gesture is, in pixels (bottom-left origin); the average of its touches for several.
    float FocusX() const { return focus.x; }
    /// Vertical part of the focus, in pixels.
    float FocusY() const { return focus.y; }
    /// Number of touches it follows right now.
    int TrackedTouchCount() const { return static_cast<int>(tracked.size()); }

    /// Feeds one frame: the frame's touches and its time in seconds (monotonic). Called once per
    /// frame by the set, or directly by tests.
    void ProcessFrame(const std::vector<Touch>& touches, float time);
    /// Drops the touches it follows (they are ignored until lifted) and returns to Possible
    /// without a report.
    void Reset();

    /// Pixels per unit (centimetre) for the frames to come; non-positive values are ignored.
    void SetPixelsPerUnit(float pixelsPerUnit);
    /// Pixels per unit (centimetre) in use.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    /// Converts a pixel distance to units (centimetres) with the current scale.
    float PixelsToUnits(float pixels) const { return pixels / pixelsPerUnit; }
    /// Converts units (centimetres) to pixels with the current scale.
    float UnitsToPixels(float units) const { return units * pixelsPerUnit; }

protected:
    /// A touch the recognizer follows, as seen in this frame.
    struct TrackedTouch {
        int fingerId = 0;
        TouchPoint start;
        TouchPoint previous;
        TouchPoint current;
        float startTime = 0.0f;
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };

    /// The recognizer's rules for one frame; Tracked() is up to date (touches lifted this frame
    /// are still in it, flagged ended). After reporting a final state it must return at once.
    virtual void OnFrame(float time) = 0;
    /// Clears the recognizer's own bookkeeping after Reset.
    virtual void OnReset() {}
    /// A touch began beyond NumberOfTouchesRequired; it is ignored after this call.
    virtual void OnExtraTouch() {}

    /// Sets the state and raises StateUpdated; a final state lets go of the tracked touches.
    void SetState(GestureState newState);
    /// Reports Failed.
    void Fail() { SetState(GestureState::Failed); }
    /// Where the next report says the gesture is, in pixels.
    void SetFocus(TouchPoint point) { focus = point; }

    /// The touches followed in this frame, in the order they began.
    const std::vector<TrackedTouch>& Tracked() const { return tracked; }
    /// Average of the tracked touches' current (or start) positions; (0, 0) when none.
    TouchPoint CurrentCentroid() const;
    /// Average of where the tracked touches began.
    TouchPoint StartCentroid() const;
    /// Average movement of the tracked touches since the last frame, leaving out touches that
    /// began this frame.
    TouchPoint FrameMotion() const;
    /// Some tracked touch began this frame.
    bool AnyTrackedBegan() const;
    /// Some tracked touch lifted (or was canceled) this frame.
    bool AnyTrackedEnded() const;
    /// There are tracked touches and every one lifted this frame.
    bool AllTrackedEnded() const;
    /// Earliest and latest start time of the tracked touches (0 when none).
    float EarliestStartTime() const;
    /// Start time of the touch that began last, in seconds.
    float LatestStartTime() const;
    /// How far (in units) a tracked touch is from where it began.
    float MovedUnits(const TrackedTouch& touch) const;

private:
    friend class GestureRecognizerSet;

    void ReleaseTracked();

    GestureState state = GestureState::Possible;
    TouchPoint focus;
    float pixelsPerUnit = DefaultDpi / CentimetresPerInch;
    std::vector<TrackedTouch> tracked;
    std::unordered_set<int> ignored;
    GestureRecognizerSet* owner = nullptr;
};

} // namespace engine
