/*
 * Stores keyframes ordered by time and interpolates between neighbours with cubic Hermite
 * segments. Both constructors and SetKeys sort, while AddKey and MoveKey insert at the right
 * place, because the binary searches in Evaluate and AddKey depend on that order. Outside the key
 * range the curve holds its first or last value.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

void CheckIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw std::out_of_range("AnimationCurve key index " + std::to_string(index) + " out of range");
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyframes(std::move(keys)) {
    Sort();
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keyframes(keys) {
    Sort();
}

void AnimationCurve::Sort() {
    // The stable sort keeps keys that share a time in the order given.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // The slope goes on the two tangents facing the segment, which makes the cubic a straight
    // line: (0, 0) to (2, 10) gives 5. Equal times returned earlier, so this never divides by
    // zero.
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (keyframes.empty()) return 0.0f;
    const Keyframe& first = keyframes.front();
    const Keyframe& last = keyframes.back();
    // NaN fails both range checks below and would make the search return end(), which must not be
    // dereferenced.
    if (std::isnan(time)) return first.value;
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;

    // First key strictly after `time`; the segment starts at the key before it.
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // A tangent that is not finite makes the segment a step: it holds the left value until the
    // right key's time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    // Position within the segment, from 0 to 1. Tangents are value per unit of time, hence the
    // factor dt below. For EaseInOut(0, 0, 2, 10) at 0.5, s is 0.25, h01 is 0.15625 and the result
    // is 1.5625.
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keyframes = std::move(keys);
    Sort();
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index, keyframes.size());
    return keyframes[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keyframes.begin(), keyframes.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // A key at an occupied time is refused with -1 and the curve stays as it was.
    if (at != keyframes.end() && at->time == key.time) return -1;
    at = keyframes.insert(at, key);
    return static_cast<int>(at - keyframes.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index, keyframes.size());
    // Looks for a clash before erasing, so a refused move loses no key. The key's own old time is
    // allowed.
    for (std::size_t i = 0; i < keyframes.size(); ++i) {
        if (static_cast<int>(i) != index && keyframes[i].time == key.time) return -1;
    }
    keyframes.erase(keyframes.begin() + index);
    // The index may change: with keys at 0, 1 and 2, moving key 0 to 1.5 returns 1.
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index, keyframes.size());
    keyframes.erase(keyframes.begin() + index);
}

} // namespace engine
