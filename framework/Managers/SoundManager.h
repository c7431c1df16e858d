#pragma once
// The library's own sound singleton: a thin front of the audio mixer by sound-group name. The game
// has its own twin with the same operations; this one is kept for tools and other titles.

#include "engine/audio/AudioMixer.h"
#include "framework/Utils/MonoSingleton.h"

#include <string>
#include <vector>

namespace Kestrion::Managers {

class SoundManager : public Kestrion::Utils::MonoSingleton<SoundManager> {
public:
    /// Buses muted and unmuted together by SetSFXEnabled.
    std::vector<std::string> sfxBuses{"SFX"};
    /// Playlist started by SetMusicEnabled(true).
    std::string musicPlaylist = "Music";

    /// The mixer every sound goes to; the application sets it at start. Without one, calls do nothing.
    static void SetMixer(engine::AudioMixer* value) { mixer = value; }
    static engine::AudioMixer* Mixer() { return mixer; }

    void SetSFXEnabled(bool isEnabled);
    void SetMusicEnabled(bool isEnabled);
    void PlaySound(const std::string& name);
    void PlaySoundAtVolume(const std::string& name, float volume);
    void PlaySoundAtPitch(const std::string& name, float pitch);
    /// Starts after `delay` seconds.
    void PlaySoundWithDelay(const std::string& name, float pitch, float delay);
    /// Fades every playing instance of the group out over `fadeTime` seconds.
    void FadeOutSound(const std::string& name, float fadeTime);
    void StopSound(const std::string& name);

private:
    static inline engine::AudioMixer* mixer = nullptr;
};

} // namespace Kestrion::Managers
