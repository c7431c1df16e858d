#pragma once
// Drag. Began once the touches' average has travelled MinimumDistanceUnits from where they landed;
// then Changed on every frame the touches move, and Ended when the last one lifts (lifting before
// the pan began fails it). Each report carries the movement since the previous report, so the
// deltas of Began, Changed... and Ended add up to the whole drag. With several fingers the
// movement is their average; a finger joining or leaving makes no jump.

#include "engine/input/GestureRecognizer.h"

namespace engine {

class PanGestureRecognizer : public GestureRecognizer {
public:
    /// Travel needed before the pan begins, in units (centimetres).
    float MinimumDistanceUnits = 0.2f;

    /// Movement since the previous report, in pixels.
    float DeltaX() const { return delta.x; }
    /// Vertical movement since the previous report, in pixels (up is positive).
    float DeltaY() const { return delta.y; }
    /// Movement since the previous report, in units (centimetres).
    float DeltaXUnits() const { return PixelsToUnits(delta.x); }
    /// Vertical movement since the previous report, in units (centimetres).
    float DeltaYUnits() const { return PixelsToUnits(delta.y); }
    /// Movement since the touches landed, in pixels.
    float DistanceX() const { return travelled.x; }
    /// Vertical movement since the touches landed, in pixels.
    float DistanceY() const { return travelled.y; }

protected:
    void OnFrame(float time) override;
    void OnReset() override;

private:
    void Report(GestureState state);

    TouchPoint travelled;
    TouchPoint unreported;
    TouchPoint delta;
};

} // namespace engine
