/*
 * Mixes all live voices into one stereo float buffer each time SDL's audio thread asks for more.
 * The main thread edits the voice list under the mutex: StartVoice appends, while SetVoice and
 * StopVoice only set targets that the next Mix ramps towards. Mix also removes voices that ended
 * or were told to stop, leaving ids in finished and clips in retired until TakeFinishedVoices
 * collects both on the calling thread.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

SdlAudioBackend::SdlAudioBackend() {
    // The callback must never allocate in the common case.
    finished.reserve(64);
    retired.reserve(64);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The device goes first, because its callback uses this object's mutex and voices; closing it
    // here ends the callbacks before those members are destroyed.
    if (device != 0) SDL_CloseAudioDevice(device);
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(std::string* error) {
    if (device != 0) return true;
    if (!subsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        subsystemStarted = true;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = DeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = DeviceChannels;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have;
    // No allowed changes: SDL converts to whatever the hardware wants, so Mix always sees our format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        // Undoes the init above, so a later Open starts afresh and the destructor does not quit
        // the subsystem a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
        return false;
    }
    // SDL opens devices paused; the callback gets no turn to mix until this call.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioBackend::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioBackend*>(userdata);
    // The length is in bytes: 8192 bytes at 8 bytes per stereo frame make 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * DeviceChannels);
    self->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                                 bool loop) {
    if (!clip) return;
    Voice voice;
    voice.id = id;
    voice.clip = std::move(clip);
    voice.currentGain = gain;
    voice.targetGain = gain;
    voice.pitch = pitch;
    voice.loop = loop;
    std::lock_guard<std::mutex> lock(mutex);
    voices.push_back(std::move(voice));
}

void SdlAudioBackend::SetVoice(VoiceId id, float gain, float pitch) {
    std::lock_guard<std::mutex> lock(mutex);
    for (Voice& voice : voices)
        if (voice.id == id && !voice.stopping) {
            voice.targetGain = gain;
            voice.pitch = pitch;
        }
}

void SdlAudioBackend::StopVoice(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex);
    for (Voice& voice : voices)
        if (voice.id == id) {
            // The voice stays listed so that Mix can ramp it down to zero and then drop it. From
            // here on SetVoice skips it, which keeps a late gain update from cancelling the stop.
            voice.stopping = true;
            voice.targetGain = 0.0f;
        }
}

std::vector<AudioBackend::VoiceId> SdlAudioBackend::TakeFinishedVoices() {
    std::vector<VoiceId> out;
    std::vector<std::shared_ptr<const AudioClip>> release;
    {
        std::lock_guard<std::mutex> lock(mutex);
        out.assign(finished.begin(), finished.end());
        finished.clear();
        release.swap(retired);
        // The swap left retired without capacity. Reserving again here spares the callback an
        // allocation for the next 64 clips.
        retired.reserve(64);
    }
    return out; // `release` drops its clips here, outside the lock and off the audio thread
}

std::size_t SdlAudioBackend::VoiceCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return voices.size();
}

void SdlAudioBackend::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * DeviceChannels);
    std::lock_guard<std::mutex> lock(mutex);
    const float invFrames = 1.0f / static_cast<float>(frames);
    for (Voice& voice : voices) {
        const std::vector<float>& samples = voice.clip->Samples();
        const double length = static_cast<double>(samples.size());
        if (samples.empty()) {
            // Any position above zero lies past the end of an empty clip, so a voice that does not
            // loop is removed by the sweep below.
            voice.position = 1.0;
            continue;
        }
        // Clip frames to advance per output frame: a 24000 Hz clip at pitch 1 gives 0.5, so every
        // second output frame falls halfway between two samples and is interpolated.
        const double step =
            static_cast<double>(voice.pitch) * voice.clip->SampleRate() / static_cast<double>(DeviceRate);
        // Gain moves to its target across the buffer so volume changes and stops never click.
        const float startGain = voice.fresh ? voice.targetGain : voice.currentGain;
        const float gainStep = (voice.targetGain - startGain) * invFrames;
        voice.fresh = false;
        float gain = startGain;
        for (int i = 0; i < frames; ++i) {
            const auto index = static_cast<std::size_t>(voice.position);
            const float frac = static_cast<float>(voice.position - static_cast<double>(index));
            std::size_t next = index + 1;
            // The last sample has no successor: a loop blends into its first sample, while a
            // one-shot holds its last value.
            if (next >= samples.size()) next = voice.loop ? 0 : index;
            const float sample = samples[index] + (samples[next] - samples[index]) * frac;
            gain += gainStep;
            out[2 * i] += sample * gain;
            out[2 * i + 1] += sample * gain;
            voice.position += step;
            if (voice.position >= length) {
                // A one-shot that ends mid-buffer adds nothing to the remaining frames, which keep
                // what the other voices put there.
                if (!voice.loop) break;
                // Subtracts whole clip lengths, so even a step longer than the clip lands inside
                // it: position 250.5 with length 100 becomes 50.5.
                voice.position -=
                    length * static_cast<double>(static_cast<long long>(voice.position / length));
            }
        }
        voice.currentGain = voice.targetGain;
    }
    const std::size_t total = static_cast<std::size_t>(frames) * DeviceChannels;
    // Clamping waits until all voices are summed, since loud voices together can exceed full
    // scale.
    for (std::size_t i = 0; i < total; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);

    for (auto it = voices.begin(); it != voices.end();) {
        const bool ended = !it->loop && it->position >= static_cast<double>(it->clip->Samples().size());
        if (ended || it->stopping) {
            // Only natural ends are reported; a voice that was already stopping is dropped
            // silently, even if it also reached its end in this buffer.
            if (ended && !it->stopping) finished.push_back(it->id);
            // Moved rather than released, so freeing a clip's memory does not happen on the audio
            // thread.
            retired.push_back(std::move(it->clip));
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
