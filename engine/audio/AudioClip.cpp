/*
 * Holds rendered samples and derives their length; a rate of zero or less becomes 1, so
 * LengthSeconds never divides by zero.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name(std::move(name)), samples(std::move(samples)), sampleRate(sampleRate > 0 ? sampleRate : 1) {}

float AudioClip::LengthSeconds() const {
    return static_cast<float>(static_cast<double>(samples.size()) / static_cast<double>(sampleRate));
}

} // namespace engine
