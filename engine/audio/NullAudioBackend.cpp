/*
 * Gives each voice a clock instead of sound. StartVoice records the clip's length, Advance moves
 * positions by frame time and shifts voices that reach their end into the finished list, and
 * TakeFinishedVoices hands that list over and empties it.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

namespace {
// Frame times summed in float fall a hair short of the exact end; half a sample at 48 kHz is not audible.
constexpr double EndTolerance = 1.0e-5;
} // namespace

void NullAudioBackend::StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                                  bool loop) {
    Voice voice;
    // Only the length is kept, not the clip; a null clip counts as zero seconds long.
    voice.lengthSeconds = clip ? clip->LengthSeconds() : 0.0;
    voice.gain = gain;
    voice.pitch = pitch;
    voice.loop = loop;
    voices[id] = voice;
}

void NullAudioBackend::SetVoice(VoiceId id, float gain, float pitch) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    it->second.gain = gain;
    it->second.pitch = pitch;
}

void NullAudioBackend::StopVoice(VoiceId id) {
    // Erased without entering finished, so a stop is not reported as a natural end.
    voices.erase(id);
}

void NullAudioBackend::Advance(float dtSeconds) {
    // The negated test also rejects NaN.
    if (!(dtSeconds > 0.0f)) return;
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& voice = it->second;
        voice.position += static_cast<double>(dtSeconds) * voice.pitch;
        if (voice.loop) {
            // Keeps the overshoot: 4.5 s into a 2 s loop becomes 0.5 s.
            if (voice.lengthSeconds > 0.0) voice.position = std::fmod(voice.position, voice.lengthSeconds);
            ++it;
        } else if (voice.position >= voice.lengthSeconds - EndTolerance) {
            finished.push_back(it->first);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<AudioBackend::VoiceId> NullAudioBackend::TakeFinishedVoices() {
    std::vector<VoiceId> out;
    out.swap(finished);
    return out;
}

std::optional<float> NullAudioBackend::VoiceGain(VoiceId id) const {
    auto it = voices.find(id);
    if (it == voices.end()) return std::nullopt;
    return it->second.gain;
}

} // namespace engine
