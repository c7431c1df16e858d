#pragma once
// Two-finger rotation. Began once the line between the fingers has turned AngleThresholdRadians from
// where they landed; Changed while it keeps turning; Ended when either finger lifts (lifting before
// it began fails it). Angles are counter-clockwise positive on the screen (y up).

#include "engine/input/GestureRecognizer.h"

namespace engine {

class RotateGestureRecognizer : public GestureRecognizer {
public:
    /// A rotation is made of two fingers.
    RotateGestureRecognizer() { NumberOfTouchesRequired = 2; }

    /// Turn needed before the rotation begins, in radians.
    float AngleThresholdRadians = 0.05f;

    /// Turn since the fingers landed, in radians.
    float RotationRadians() const { return total; }
    /// Turn since the previous report, in radians.
    float RotationRadiansDelta() const { return delta; }
    /// Turn since the fingers landed, in degrees.
    float RotationDegrees() const;
    /// Turn since the previous report, in degrees.
    float RotationDegreesDelta() const;

protected:
    void OnFrame(float time) override;
    void OnReset() override;

private:
    void Report(GestureState state);

    float lastAngle = 0.0f;
    float total = 0.0f;
    float reported = 0.0f;
    float delta = 0.0f;
};

} // namespace engine
