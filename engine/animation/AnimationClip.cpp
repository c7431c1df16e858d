/*
 * Samples a keyframed track by finding the two keys around a time and blending their values.
 */
#include "engine/animation/AnimationClip.h"

namespace engine {

std::array<float, 4> AnimationClip::Sample(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time)
        ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Keys at 1 and 3 seconds sampled at 1.5 give t = 0.5 / 2 = 0.25, which Smooth eases to about
    // 0.16. The earlier key chooses the curve.
    const float span = b.time - a.time;
    float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    switch (a.interpolation) {
    case Interpolation::Constant:
        return a.value;
    case Interpolation::Smooth:
        t = t * t * (3.0f - 2.0f * t);
        break;
    case Interpolation::Linear:
        break;
    }
    std::array<float, 4> out{};
    for (int d = 0; d < 4; ++d)
        out[d] = a.value[d] + (b.value[d] - a.value[d]) * t;
    return out;
}

} // namespace engine
