#pragma once
// A named mix: target volumes for some buses, in decibels (0 = unchanged level, -6 about half,
// SilentDb or below = silence). Buses a snapshot does not name keep their volume when it is applied.

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct MixerSnapshot {
    /// At or below this many decibels a bus is silent.
    static constexpr float SilentDb = -80.0f;

    std::string name;
    /// (bus name, volume in dB) pairs, applied in order.
    std::vector<std::pair<std::string, float>> busVolumesDb;
};

} // namespace engine
