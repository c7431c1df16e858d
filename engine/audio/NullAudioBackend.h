#pragma once
// Backend without a device (headless runs and tests): nothing is heard, but each voice keeps a play
// position advanced by the frame time, so sounds end exactly when they would on a device.

#include "engine/audio/AudioBackend.h"

#include <optional>
#include <unordered_map>

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "Null"; }
    void StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                    bool loop) override;
    void SetVoice(VoiceId id, float gain, float pitch) override;
    void StopVoice(VoiceId id) override;
    /// Moves every voice on by `dtSeconds` x its pitch; non-looping voices past their clip end finish.
    void Advance(float dtSeconds) override;
    std::vector<VoiceId> TakeFinishedVoices() override;

    /// Gain last set on a live voice, or none when the voice is not playing (for tests and tools).
    std::optional<float> VoiceGain(VoiceId id) const;
    /// Number of voices still playing.
    std::size_t VoiceCount() const { return voices.size(); }

private:
    struct Voice {
        double lengthSeconds = 0.0;
        double position = 0.0;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<VoiceId> finished;
};

} // namespace engine
