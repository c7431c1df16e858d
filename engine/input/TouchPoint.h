#pragma once
// A tiny point type of our own so the input layer stands apart from the math module.

#include <cmath>

namespace engine {

/// A screen point or offset in pixels; origin at the bottom-left of the screen, y grows upwards.
struct TouchPoint {
    /// Pixels from the left edge.
    float x = 0.0f;
    /// Pixels from the bottom edge.
    float y = 0.0f;

    /// Exact comparison, for tests and change checks.
    friend bool operator==(const TouchPoint&, const TouchPoint&) = default;
};

/// Straight-line distance between two screen points, in pixels.
inline float Distance(TouchPoint a, TouchPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace engine
