#pragma once
// Press and hold. Began once the touches have been down for MinimumDurationSeconds without any of
// them moving more than ThresholdUnits (moving farther, or lifting earlier, fails it). After that
// it reports Changed when the held touches move and Ended when the last one lifts.
// NumberOfTouchesRequired = -1 lets any number of fingers make the press.

#include "engine/input/GestureRecognizer.h"

namespace engine {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    /// How long the touches must be held, in seconds.
    float MinimumDurationSeconds = 0.6f;
    /// How far a touch may move before the hold counts, in units (centimetres).
    float ThresholdUnits = 0.35f;

protected:
    void OnFrame(float time) override;
};

} // namespace engine
