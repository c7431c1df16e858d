#pragma once
// The game's single entry for sound effects: plays named sound groups (the names of
// SoundClipNames::SFX) through the application's mixer, and keeps the effects bus muted while the
// player has sound effects off. Without a mixer every call does nothing.

#include "engine/audio/SoundHandle.h"
#include "framework/Utils/MonoSingleton.h"

#include <string>

namespace engine {
class AudioMixer;
}

namespace Vantorra::Managers {

class SoundManager : public Kestrion::Utils::MonoSingleton<SoundManager> {
public:
    /// Bus of every sound effect.
    std::string sfxBus = "SFX";

    /// The mixer in use: the one the application handed the framework's sound manager, or null.
    static engine::AudioMixer* Mixer();

    /// Plays the group at volume 1 and its own pitch, now; the handle reads invalid for an unknown
    /// group or without a mixer.
    engine::SoundHandle PlaySound(const std::string& soundName);
    /// Same, at `pitch` (a factor, 1 = as recorded).
    engine::SoundHandle PlaySound(const std::string& soundName, float pitch);
    /// Same, starting after `delay` seconds.
    engine::SoundHandle PlaySound(const std::string& soundName, float pitch, float delay);
    /// Plays at `volume` (linear, 0..1).
    engine::SoundHandle PlaySoundAtVolume(const std::string& soundName, float volume);
    /// Fades every playing instance of the group out over `fadeTime` seconds.
    void FadeOutSound(const std::string& soundName, float fadeTime);
    /// Stops every playing instance of the group now.
    void StopSound(const std::string& soundName);
    /// Stores the choice in the player state, then mutes or unmutes the bus to match it.
    void SetSFXEnabled(bool enabled);

    /// Applies the stored choice before the first frame, so it holds from the first sound on.
    void Start() override;

private:
    void ApplySFXSetting();
};

} // namespace Vantorra::Managers
