#pragma once
// Tap and multi-tap (double tap with NumberOfTapsRequired = 2). A tap is a press of exactly
// NumberOfTouchesRequired fingers that lifts within ThresholdSeconds without any finger moving more
// than ThresholdUnits. Taps of a multi-tap must each follow the previous lift within
// ThresholdSeconds and land within ThresholdUnits of the first tap; a press that comes too late or
// too far starts a new sequence.

#include "engine/input/GestureRecognizer.h"

namespace engine {

class TapGestureRecognizer : public GestureRecognizer {
public:
    /// Taps in a row that make the gesture.
    int NumberOfTapsRequired = 1;
    /// Longest press, and longest pause between the taps of a multi-tap, in seconds.
    float ThresholdSeconds = 0.35f;
    /// Farthest a finger may move during a press, and farthest a later tap may land from the first,
    /// in units (centimetres).
    float ThresholdUnits = 0.35f;

    /// Taps counted so far in the sequence under way (0 when none).
    int TapCount() const { return tapsSoFar; }

protected:
    void OnFrame(float time) override;
    void OnReset() override;
    void OnExtraTouch() override;

private:
    void FailTap();

    int tapsSoFar = 0;
    bool pressing = false;
    float pressStartTime = 0.0f;
    float lastTapEndTime = 0.0f;
    std::size_t pressTouches = 0;
    TouchPoint firstTapPoint;
};

} // namespace engine
