/*
 * Passes sound-group, bus and playlist requests on to the mixer installed with SetMixer, and does
 * nothing while that pointer is null. No on/off state is kept here: the two switches act on the
 * mixer at once, so the play calls go through whatever was last enabled or disabled.
 */
#include "framework/Managers/SoundManager.h"

namespace Kestrion::Managers {

void SoundManager::SetSFXEnabled(bool isEnabled) {
    if (mixer == nullptr) return;
    for (const std::string& bus : sfxBuses) {
        if (isEnabled)
            mixer->Unmute(bus);
        else
            mixer->Mute(bus);
    }
}

void SoundManager::SetMusicEnabled(bool isEnabled) {
    if (mixer == nullptr) return;
    // An empty playlist name takes the other branch even when enabling, so the call then stops and
    // mutes the playlists.
    if (isEnabled && !musicPlaylist.empty()) {
        mixer->UnmuteAllPlaylists();
        mixer->PlaylistStart(musicPlaylist);
    } else {
        mixer->StopAllPlaylists();
        mixer->MuteAllPlaylists();
    }
}

void SoundManager::PlaySound(const std::string& name) {
    if (mixer) mixer->Play(name, 1.0f);
}
void SoundManager::PlaySoundAtVolume(const std::string& name, float volume) {
    if (mixer) mixer->Play(name, volume);
}
void SoundManager::PlaySoundAtPitch(const std::string& name, float pitch) {
    if (mixer) mixer->Play(name, 1.0f, pitch);
}
void SoundManager::PlaySoundWithDelay(const std::string& name, float pitch, float delay) {
    if (mixer) mixer->Play(name, 1.0f, pitch, delay);
}
void SoundManager::FadeOutSound(const std::string& name, float fadeTime) {
    if (mixer) mixer->FadeOut(name, fadeTime);
}
void SoundManager::StopSound(const std::string& name) {
    if (mixer) mixer->Stop(name);
}

} // namespace Kestrion::Managers
