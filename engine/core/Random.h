#pragma once
// Random numbers for game code. The source is injectable so tests can pin both ends of a range.

#include <cstdint>
#include <functional>

namespace engine {

class Random {
public:
    /// A uniform float in [min, max], both ends included (as game code expects of float ranges).
    static float Range(float min, float max);
    /// A uniform int in [min, max), max excluded; returns min when max <= min.
    static int Range(int min, int max);
    /// A uniform float in [0, 1], both included.
    static float value();
    static void InitState(std::uint32_t seed);

    /// Replaces the source of unit values: the function returns floats in [0, 1]. Empty restores the
    /// default generator. Range(min, max) maps 0 to min and 1 to max.
    static void SetSource(std::function<float()> source);
};

} // namespace engine
