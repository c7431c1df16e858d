/*
 * Routes sound requests by name to a mixer that is looked up afresh on each call, so nothing here
 * holds a mixer pointer that could go stale. The on/off choice lives in the player state, not in
 * this class: setting it writes there first, and ApplySFXSetting then reads it back to mute or
 * unmute the bus. Start runs that same step to restore the stored choice.
 */
#include "game/play/SoundManager.h"

#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "framework/Managers/SoundManager.h"

namespace Vantorra::Managers {
namespace {

Game::UserData* PlayerState() {
    const Game::GameManager* game = Game::GameManager::Instance();
    return game != nullptr ? game->UserData() : nullptr;
}

} // namespace

engine::AudioMixer* SoundManager::Mixer() {
    return Kestrion::Managers::SoundManager::Mixer();
}

engine::SoundHandle SoundManager::PlaySound(const std::string& soundName) {
    return PlaySound(soundName, 1.0f, 0.0f);
}

engine::SoundHandle SoundManager::PlaySound(const std::string& soundName, float pitch) {
    return PlaySound(soundName, pitch, 0.0f);
}

// The two shorter overloads end here with pitch 1 and delay 0 filled in; a null mixer yields an
// empty handle.
engine::SoundHandle SoundManager::PlaySound(const std::string& soundName, float pitch, float delay) {
    engine::AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return {};
    return mixer->Play(soundName, 1.0f, pitch, delay);
}

engine::SoundHandle SoundManager::PlaySoundAtVolume(const std::string& soundName, float volume) {
    engine::AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return {};
    return mixer->Play(soundName, volume);
}

void SoundManager::FadeOutSound(const std::string& soundName, float fadeTime) {
    if (engine::AudioMixer* mixer = Mixer()) mixer->FadeOut(soundName, fadeTime);
}

void SoundManager::StopSound(const std::string& soundName) {
    if (engine::AudioMixer* mixer = Mixer()) mixer->Stop(soundName);
}

void SoundManager::SetSFXEnabled(bool enabled) {
    Game::UserData* user = PlayerState();
    if (user == nullptr) {
        // Without a player state the choice could not survive a restart; apply it to this run only.
        engine::Log::Warning("SoundManager :: no player state; the sound-effects setting is not stored");
        // ApplySFXSetting returns early without a player state, so the bus has to be switched
        // directly here.
        if (engine::AudioMixer* mixer = Mixer()) {
            if (enabled)
                mixer->Unmute(sfxBus);
            else
                mixer->Mute(sfxBus);
        }
        return;
    }
    // Store first: ApplySFXSetting reads the choice back, and in the reverse order the bus would
    // follow the old one.
    user->SetSFXEnabled(enabled);
    ApplySFXSetting();
}

void SoundManager::Start() {
    ApplySFXSetting();
}

void SoundManager::ApplySFXSetting() {
    engine::AudioMixer* mixer = Mixer();
    const Game::UserData* user = PlayerState();
    if (mixer == nullptr || user == nullptr) return;
    if (user->EnableSFX())
        mixer->Unmute(sfxBus);
    else
        mixer->Mute(sfxBus);
}

} // namespace Vantorra::Managers
