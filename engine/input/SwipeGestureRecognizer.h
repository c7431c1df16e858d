#pragma once
// Quick straight stroke. Decided when the fingers lift (EndWhenTouchEnds) or as soon as they have
// travelled MinimumDistanceUnits (EndImmediately): it is Recognized when the travel is long enough,
// its average speed reaches MinimumSpeedUnits and its direction is one Direction allows; otherwise
// it fails.

#include "engine/input/GestureRecognizer.h"

namespace engine {

/// Swipe directions as flags, so a recognizer can accept several and a stroke between two axes can
/// be reported as both (a diagonal: Left | Up, ...).
enum class SwipeGestureRecognizerDirection : unsigned {
    None = 0,
    Left = 1,
    Right = 2,
    Down = 4,
    Up = 8,
    Horizontal = Left | Right,
    Vertical = Down | Up,
    Any = Left | Right | Down | Up
};

/// Union of two direction sets.
constexpr SwipeGestureRecognizerDirection operator|(SwipeGestureRecognizerDirection a,
                                                    SwipeGestureRecognizerDirection b) {
    return static_cast<SwipeGestureRecognizerDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Intersection of two direction sets.
constexpr SwipeGestureRecognizerDirection operator&(SwipeGestureRecognizerDirection a,
                                                    SwipeGestureRecognizerDirection b) {
    return static_cast<SwipeGestureRecognizerDirection>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

/// When a swipe is decided.
enum class SwipeGestureRecognizerEndMode {
    /// As soon as the minimum distance is covered, with the finger still down.
    EndImmediately,
    /// When the finger lifts.
    EndWhenTouchEnds
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    /// Travel needed, in units (centimetres).
    float MinimumDistanceUnits = 1.0f;
    /// Average speed needed from landing to the decision, in units (centimetres) per second.
    float MinimumSpeedUnits = 3.0f;
    /// Directions that count; a stroke in any other fails.
    SwipeGestureRecognizerDirection Direction = SwipeGestureRecognizerDirection::Any;
    /// How many times longer the main axis of the stroke must be than the other for a plain
    /// direction; anything less is a diagonal (two flags). Values below 1 count as 1.
    float DirectionThreshold = 1.5f;
    /// When the stroke is decided.
    SwipeGestureRecognizerEndMode EndMode = SwipeGestureRecognizerEndMode::EndWhenTouchEnds;

    /// Where the stroke started, in pixels (the end is FocusX / FocusY).
    float StartFocusX() const { return startFocus.x; }
    /// Vertical start of the stroke, in pixels.
    float StartFocusY() const { return startFocus.y; }
    /// Direction of the last recognised stroke (None before any).
    SwipeGestureRecognizerDirection EndDirection() const { return endDirection; }
    /// Length of the last decided stroke, in units (centimetres).
    float DistanceUnits() const { return distanceUnits; }
    /// Average speed of the last decided stroke, in units per second.
    float SpeedUnits() const { return speedUnits; }

    /// The direction of a stroke of (dx, dy) pixels (y up) under a direction threshold.
    static SwipeGestureRecognizerDirection ClassifyDirection(float dx, float dy, float threshold);

protected:
    void OnFrame(float time) override;

private:
    TouchPoint startFocus;
    SwipeGestureRecognizerDirection endDirection = SwipeGestureRecognizerDirection::None;
    float distanceUnits = 0.0f;
    float speedUnits = 0.0f;
};

} // namespace engine
