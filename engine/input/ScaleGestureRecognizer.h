#pragma once
// Two-finger pinch. Began once the distance between the fingers has changed by ThresholdUnits from
// where they landed; Changed while it keeps changing; Ended when either finger lifts (lifting
// before it began fails it). Focus is the midpoint of the fingers.

#include "engine/input/GestureRecognizer.h"

namespace engine {

class ScaleGestureRecognizer : public GestureRecognizer {
public:
    /// A pinch is made of two fingers.
    ScaleGestureRecognizer() { NumberOfTouchesRequired = 2; }

    /// Change of finger spread needed before the pinch begins, in units (centimetres).
    float ThresholdUnits = 0.15f;

    /// Finger distance now divided by the distance at the previous report (at Began: at landing);
    /// above 1 spreads apart, below 1 pinches together.
    float ScaleMultiplier() const { return multiplier; }
    /// Finger distance now divided by the distance when both fingers landed.
    float TotalScale() const;

protected:
    void OnFrame(float time) override;
    void OnReset() override;

private:
    void Report(GestureState state, float distance);

    float startDistance = 0.0f;
    float lastDistance = 0.0f;
    float multiplier = 1.0f;
};

} // namespace engine
