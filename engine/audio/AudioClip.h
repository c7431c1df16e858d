#pragma once
// A rendered sound: mono float samples at a fixed rate. Clips are immutable once made and shared
// between the mixer's registry, sound groups and the backend's voices (which may read them on the
// audio thread), so they are always held as std::shared_ptr<const AudioClip>.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Takes the samples (mono, nominally -1..1) played at `sampleRate` frames per second.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    /// Name the clip was registered under (a recipe name for synthesised clips).
    const std::string& Name() const { return name; }
    /// Mono samples; valid for the clip's whole life.
    const std::vector<float>& Samples() const { return samples; }
    /// Frames per second the samples were rendered at.
    int SampleRate() const { return sampleRate; }
    /// Length in seconds at pitch 1.
    float LengthSeconds() const;

private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
};

} // namespace engine
