/*
 * Runs one self-timed audio ad at a time and keeps the game's mix in step with it. Requests pass a
 * network check and meet in Play, which sets the clock and the skip delay, starts the jingle and
 * the banner and raises a started notification through PLAudioAds. Update then advances the clock
 * until the ad runs out, and Close tears the ad down. The mixer handler follows the ad through
 * those notifications, with its own clock as a fallback. Initialize has to run before Play accepts
 * a request.
 */
#include "services/publisher/PLAudioAdProvider.h"

#include "framework/Managers/SoundManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Pellora {

namespace {

engine::AudioMixer* Mixer() { return Kestrion::Managers::SoundManager::Mixer(); }

bool IsRewarded(PLAudioAdFormat format) {
    return format == PLAudioAdFormat::AudioRewardedBannerAd || format == PLAudioAdFormat::AudioRewardedLogoAd;
}

} // namespace

const char* ToString(PLAudioAdFormat format) {
    switch (format) {
    case PLAudioAdFormat::AudioBannerAd: return "AudioBannerAd";
    case PLAudioAdFormat::AudioRewardedBannerAd: return "AudioRewardedBannerAd";
    case PLAudioAdFormat::AudioLogoAd: return "AudioLogoAd";
    case PLAudioAdFormat::AudioRewardedLogoAd: return "AudioRewardedLogoAd";
    }
    return "Unknown";
}

void PLAudioAdProvider::Initialize() {
    Log("Initialization started");
    // Clearing first lets a repeated initialisation rebuild the units from the current settings.
    adUnits.clear();
    if (settings.useAudioLogoAdFormat) CreateUnit(PLAudioAdFormat::AudioLogoAd);
    if (settings.useAudioBannerAdFormat) CreateUnit(PLAudioAdFormat::AudioBannerAd);
    if (settings.useAudioRewardedLogoAdFormat) CreateUnit(PLAudioAdFormat::AudioRewardedLogoAd);
    if (settings.useAudioRewardedBannerAdFormat) CreateUnit(PLAudioAdFormat::AudioRewardedBannerAd);
    initialized = true;
    Log("Initialization succeeded");
}

void PLAudioAdProvider::CreateUnit(PLAudioAdFormat format) {
    if (adUnits.count(format) != 0) return;
    adUnits[format] = Unit{format, settings.actionButtonDelayShowTime};
}

void PLAudioAdProvider::PlaySkippable(PLAudioAdsNetwork network, bool useImage, float skipCountdown) {
    if (network != PLAudioAdsNetwork::AUDIO_PRIMARY) return;
    Log("Play Skippable");
    Play(useImage ? PLAudioAdFormat::AudioLogoAd : PLAudioAdFormat::AudioBannerAd, skipCountdown);
}

void PLAudioAdProvider::PlayRewarded(PLAudioAdsNetwork network, bool useImage) {
    if (network != PLAudioAdsNetwork::AUDIO_PRIMARY) return;
    Log("Play Rewarded");
    Play(useImage ? PLAudioAdFormat::AudioRewardedLogoAd : PLAudioAdFormat::AudioRewardedBannerAd,
         RewardedCountdownSeconds);
}

void PLAudioAdProvider::Play(PLAudioAdFormat format, float countdown) {
    if (!initialized) {
        // As an SDK that has not been started: no ad before consent is settled.
        LogWarning("Not initialized yet (consent is not settled); request ignored");
        return;
    }
    if (playing) {
        LogWarning("An ad is already playing; request ignored");
        return;
    }
    // A format switched off in the settings has no unit yet, so its first request creates one
    // here; an existing unit is kept and only its delay is overwritten below.
    CreateUnit(format);
    Unit& unit = adUnits[format];
    // A negative countdown becomes 0, which makes the ad skippable at once.
    unit.actionButtonDelay = std::max(0.0f, countdown);
    currentFormat = format;
    playing = true;
    elapsed = 0.0f;
    skipDelay = unit.actionButtonDelay;
    ++played;
    // The bus is muted or unmuted again at each start, so the state left by the previous ad does
    // not carry over. Without a mixer the ad still runs on its clock.
    if (engine::AudioMixer* mixer = Mixer()) {
        // A player who turned the game's sounds off does not hear the jingle either.
        if (mixer->IsMuted("SFX")) mixer->Mute(AdsBus);
        else mixer->Unmute(AdsBus);
        mixer->Play(JingleSound);
    }
    if (viewBuilder) view = viewBuilder(*this);
    Log(std::string("Ad Unit FORMAT : ") + ToString(format));
    if (IsRewarded(format)) PLAudioAds::RewardedAdStarted();
    else PLAudioAds::SkippableAdStarted();
}

// With a delay of 5 and 2 seconds elapsed this gives 3; from 5 seconds on it stays at 0, which is
// what CanSkip waits for.
float PLAudioAdProvider::SkipSecondsLeft() const { return playing ? std::max(0.0f, skipDelay - elapsed) : 0.0f; }

float PLAudioAdProvider::SecondsLeft() const { return playing ? std::max(0.0f, AdLengthSeconds - elapsed) : 0.0f; }

bool PLAudioAdProvider::Skip() {
    if (!CanSkip()) return false;
    Close(true);
    return true;
}

void PLAudioAdProvider::StopPlayingAd() {
    if (playing) Close(false);
}

void PLAudioAdProvider::Update() {
    if (!playing || paused) return;
    // Unscaled time keeps the ad moving while the game's time scale is 0.
    elapsed += engine::Time::unscaledDeltaTime();
    if (elapsed < AdLengthSeconds) return;
    // Played to the end: a rewarded format pays its reward before it closes.
    if (IsRewarded(currentFormat)) PLAudioAds::RewardedAdCompleted();
    Close(false);
}

void PLAudioAdProvider::Close(bool wasSkipped) {
    const PLAudioAdFormat format = currentFormat;
    // Dropped before the completed notification goes out, so a handler that requests the next ad
    // from there is not turned away by the check in Play.
    playing = false;
    if (wasSkipped) ++skipped;
    if (engine::AudioMixer* mixer = Mixer()) mixer->FadeOut(JingleSound, 0.2f);
    if (engine::GameObject* root = view.Get()) engine::Object::Destroy(root);
    // Clearing the reference keeps a later OnDestroy from destroying the same banner again.
    view = nullptr;
    if (!IsRewarded(format)) PLAudioAds::SkippableAdCompleted();
}

void PLAudioAdProvider::OnApplicationPause(bool isPaused) { paused = isPaused; }

void PLAudioAdProvider::OnDestroy() {
    if (engine::GameObject* root = view.Get()) engine::Object::Destroy(root);
    PLAudioAdsAbstract::OnDestroy();
}

// ---- mixer handler -------------------------------------------------------------------------------

void PLAudioMixerHandler::Awake() {
    engine::Log::Info(std::string("PLAudioMixerHandler :: Mute audio = ") + (muteOtherInGameAudio ? "True" : "False"));
    // With muting off nothing is registered, so adMix stays false and both Update and Restore
    // return early.
    if (!muteOtherInGameAudio) return;
    registrations.push_back(PLAudioAds::OnSkippableStarted.Add([this] { AdStarted(); }));
    registrations.push_back(PLAudioAds::OnRewardedStarted.Add([this] { AdStarted(); }));
    registrations.push_back(PLAudioAds::OnSkippableCompleted.Add([this] { AdCompleted(); }));
    registrations.push_back(PLAudioAds::OnRewardedCompleted.Add([this] { AdCompleted(); }));
}

void PLAudioMixerHandler::AdStarted() {
    engine::Log::Info("PLAudioMixerHandler :: Mute game audio");
    adMix = true;
    // The fallback timeout counts from the latest start.
    sinceStart = 0.0f;
    if (engine::AudioMixer* mixer = Mixer()) mixer->TransitionTo(adPlayingSnapshot, transitionTime);
}

void PLAudioMixerHandler::AdCompleted() {
    // A completion that arrives after a timeout or a pause has already restored the mix finds
    // adMix false and starts no second transition.
    if (!adMix) return;
    engine::Log::Info("PLAudioMixerHandler :: Unmute game audio");
    adMix = false;
    if (engine::AudioMixer* mixer = Mixer()) mixer->TransitionTo(normalMixerSnapshot, transitionTime);
}

void PLAudioMixerHandler::Restore(const char* why) {
    if (!adMix) return;
    engine::Log::Warning(std::string("PLAudioMixerHandler :: restoring the game mix: ") + why);
    AdCompleted();
}

void PLAudioMixerHandler::Update() {
    if (!adMix) return;
    sinceStart += engine::Time::unscaledDeltaTime();
    // By default this is 15 + 15 = 30 seconds after the start. Restoring clears adMix, so it fires
    // once per started ad.
    if (sinceStart >= timeoutSeconds) Restore("the ad never reported its end");
}

void PLAudioMixerHandler::OnApplicationPause(bool paused) {
    if (paused) Restore("the game was paused");
}

} // namespace Pellora
