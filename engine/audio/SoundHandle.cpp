/*
 * Looks the play up afresh on every call and stores no instance pointer, so one that has ended is
 * noticed on the next use. An accessor locks the weak owner, finds the id in the mixer and takes
 * its neutral path if either step fails. The volume and pitch setters change the instance first,
 * then hand it to PushGain.
 */
#include "engine/audio/SoundHandle.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer* SoundHandle::Mixer() const {
    // The weak pointer watches a shared cell holding the mixer's address. The lock is released on
    // return, so callers must not keep the raw pointer beyond their own call.
    if (auto alive = owner.lock()) return *alive;
    return nullptr;
}

bool SoundHandle::IsValid() const {
    AudioMixer* mixer = Mixer();
    return mixer != nullptr && mixer->FindInstance(id) != nullptr;
}

bool SoundHandle::IsPlaying() const {
    AudioMixer* mixer = Mixer();
    const auto* instance = mixer ? mixer->FindInstance(id) : nullptr;
    return instance != nullptr && instance->started;
}

float SoundHandle::Volume() const {
    AudioMixer* mixer = Mixer();
    const auto* instance = mixer ? mixer->FindInstance(id) : nullptr;
    return instance ? instance->volume : 0.0f;
}

void SoundHandle::SetVolume(float volume) {
    AudioMixer* mixer = Mixer();
    auto* instance = mixer ? mixer->FindInstance(id) : nullptr;
    if (instance == nullptr) return;
    instance->volume = volume > 0.0f ? volume : 0.0f; // also turns NaN into silence
    mixer->PushGain(id, *instance);
}

float SoundHandle::Pitch() const {
    AudioMixer* mixer = Mixer();
    const auto* instance = mixer ? mixer->FindInstance(id) : nullptr;
    return instance ? instance->pitch : 0.0f;
}

void SoundHandle::SetPitch(float pitch) {
    AudioMixer* mixer = Mixer();
    auto* instance = mixer ? mixer->FindInstance(id) : nullptr;
    if (instance == nullptr) return;
    // NaN is caught first because it compares false with both bounds and would pass through clamp
    // unchanged.
    instance->pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.01f, 8.0f);
    mixer->PushGain(id, *instance);
}

float SoundHandle::OutputGain() const {
    AudioMixer* mixer = Mixer();
    const auto* instance = mixer ? mixer->FindInstance(id) : nullptr;
    return instance && instance->started ? instance->lastGain : 0.0f;
}

void SoundHandle::Stop() {
    if (AudioMixer* mixer = Mixer()) mixer->StopInstance(id);
}

void SoundHandle::FadeOut(float seconds) {
    if (AudioMixer* mixer = Mixer()) mixer->FadeOutInstance(id, seconds);
}

} // namespace engine
