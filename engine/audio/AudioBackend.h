#pragma once
// What the mixer needs from an output: voices that play a clip at a gain and a pitch until they end
// or are stopped. The mixer owns all the game-facing logic (groups, buses, fades, snapshots) and
// pushes one final gain per voice; a backend only plays samples and reports voices that ran out.
// All methods are called on the main thread; a backend that mixes elsewhere guards its own state.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend() = default;

    /// Short name for logs and reports ("Null", "SDL").
    virtual const char* Name() const = 0;
    /// Starts playing `clip` from its beginning. `gain` is linear (0 = silent), `pitch` a playback
    /// rate factor (> 0). A looping voice plays until StopVoice; others end at the clip's end.
    virtual void StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                            bool loop) = 0;
    /// Changes a playing voice's gain and pitch; an unknown or ended voice is ignored.
    virtual void SetVoice(VoiceId id, float gain, float pitch) = 0;
    /// Stops a voice at once (a backend may ramp the last few milliseconds to avoid a click).
    /// Stopped voices are not reported by TakeFinishedVoices.
    virtual void StopVoice(VoiceId id) = 0;
    /// Called once per frame by the mixer with the frame's time; a device-driven backend ignores it.
    virtual void Advance(float dtSeconds) = 0;
    /// Voices that reached the end of their clip since the last call, each reported once.
    virtual std::vector<VoiceId> TakeFinishedVoices() = 0;
};

} // namespace engine
