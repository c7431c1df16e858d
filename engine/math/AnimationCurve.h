#pragma once
// Piecewise cubic Hermite curve through keys sorted by time. Before the first key and after the last
// the curve holds the end values (clamped); an empty curve evaluates to 0.

#include "engine/math/Keyframe.h"

#include <initializer_list>
#include <vector>

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order: they are sorted by time (stable, so equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times match.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An ease in and out (flat tangents at both ends); one key when the times match.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A flat line at `value` between the two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// The curve's value at `time`.
    float Evaluate(float time) const;

    /// Keys in time order.
    const std::vector<Keyframe>& keys() const { return keyframes; }
    /// Replaces all keys (sorted by time).
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keyframes.size()); }
    /// Key by index; out of range throws std::out_of_range.
    const Keyframe& operator[](int index) const;

    /// Adds a key with flat tangents; returns its index, or -1 when a key already has that time.
    int AddKey(float time, float value);
    /// Adds a key; returns its index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    /// Replaces the key at `index` and re-sorts; returns the key's new index, or -1 when another key
    /// already has that time (the curve is then unchanged). Out of range throws std::out_of_range.
    int MoveKey(int index, const Keyframe& key);
    /// Removes the key at `index`; out of range throws std::out_of_range.
    void RemoveKey(int index);

private:
    std::vector<Keyframe> keyframes;

    void Sort();
};

} // namespace engine
