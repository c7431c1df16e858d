#pragma once
// Checked handle to one play of a sound group. It reads invalid once the play has ended (clip end,
// Stop, a finished fade, or the mixer being destroyed), after which every setter does nothing and
// every getter returns its neutral value. Copies refer to the same play. Main thread only.

#include <cstdint>
#include <memory>

namespace engine {

class AudioMixer;

class SoundHandle {
public:
    /// An empty handle, invalid from the start (what Play returns for an unknown group).
    SoundHandle() = default;

    /// True while the play exists: waiting for its delay, playing, or fading out.
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    /// True once a delayed play has started (and it has not ended).
    bool IsPlaying() const;

    /// The play's own volume (linear, before group, fade and bus); 0 for an invalid handle.
    float Volume() const;
    /// Sets the play's own volume (linear, >= 0); applied from this call on.
    void SetVolume(float volume);
    /// The play's pitch factor (1 = as rendered); 0 for an invalid handle.
    float Pitch() const;
    /// Sets the play's pitch factor (clamped to 0.01..8).
    void SetPitch(float pitch);
    /// The linear gain the output was last given for this play (volume x group x fade x bus x mute);
    /// 0 for an invalid handle or one still waiting for its delay.
    float OutputGain() const;

    /// Stops the play now; the handle reads invalid afterwards.
    void Stop();
    /// Fades the play to silence over `seconds`, then ends it (<= 0: stops now).
    void FadeOut(float seconds);

    /// Mixer-wide id of the play; 0 for an empty handle.
    std::uint64_t Id() const { return id; }

private:
    friend class AudioMixer;
    SoundHandle(std::weak_ptr<AudioMixer*> owner, std::uint64_t id) : owner(std::move(owner)), id(id) {}
    AudioMixer* Mixer() const;

    std::weak_ptr<AudioMixer*> owner;
    std::uint64_t id = 0;
};

} // namespace engine
