#pragma once
// One key of an AnimationCurve. Tangents are slopes (value units per time unit); an infinite tangent
// makes the segment on that side a step that holds the earlier key's value.

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope arriving at this key from the left.
    float inTangent = 0.0f;
    /// Slope leaving this key to the right.
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    /// Flat tangents.
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

} // namespace engine
