#pragma once
// Backend on an SDL2 audio device: 48 kHz stereo float, mixed in SDL's callback on the audio thread.
// The main thread and the callback share the voice list under one mutex; the main thread only holds
// it for short edits, never while doing work of its own. Clips whose last voice ends are released on
// the main thread (TakeFinishedVoices), never in the callback.

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int DeviceRate = 48000;
    static constexpr int DeviceChannels = 2;

    /// Does not touch SDL; call Open to get a device.
    SdlAudioBackend();
    /// Closes the device (if open) and releases SDL's audio subsystem.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Opens the default output and starts it. On failure returns false, fills `error` (when given)
    /// with SDL's reason, and leaves the backend usable without sound (Mix can still be driven).
    bool Open(std::string* error = nullptr);
    /// True once Open succeeded.
    bool IsOpen() const { return device != 0; }

    const char* Name() const override { return "SDL"; }
    void StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                    bool loop) override;
    void SetVoice(VoiceId id, float gain, float pitch) override;
    /// Ramps the voice to silence within the next buffer, then drops it.
    void StopVoice(VoiceId id) override;
    void Advance(float) override {}
    std::vector<VoiceId> TakeFinishedVoices() override;

    /// Mixes `frames` interleaved stereo frames into `out` (overwriting it), advancing every voice.
    /// The device callback calls this on the audio thread; tests call it directly.
    void Mix(float* out, int frames);
    /// Number of voices not yet dropped (including ones ramping out).
    std::size_t VoiceCount() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;    // in clip frames
        float currentGain = 0.0f; // gain reached at the end of the last buffer
        float targetGain = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool stopping = false;
        bool fresh = true; // starts at its gain at once: a sound's attack is in its samples
    };
    static void Callback(void* userdata, std::uint8_t* stream, int length);

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<VoiceId> finished;
    std::vector<std::shared_ptr<const AudioClip>> retired;
    std::uint32_t device = 0;
    bool subsystemStarted = false;
};

} // namespace engine
