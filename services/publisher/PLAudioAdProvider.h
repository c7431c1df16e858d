#pragma once
// The audio-ad provider of the desktop build: it stands in for the outside audio-ad SDK with our own
// ad, a synthesised jingle ("Audio_Ad_Jingle" on the mixer's "Ads" bus, which the "AdPlaying"
// snapshot leaves alone) with a logo banner and a skip button that shows after the requested
// countdown. The banner is built by the view builder the content layer installs; without one (tests,
// tools) the ad still plays, counts down and ends. The jingle is silent while the game's sound
// effects are off.
//
// One ad plays at a time; a request while one plays is ignored. The ad ends by itself after
// AdLengthSeconds of unscaled time (paused while the application is), or when skipped once the
// countdown is over. Either way the started notification is answered by exactly one completed one.
// Counts of played and skipped ads cover this run.

#include "services/publisher/PLAudioAdsAbstract.h"

#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <functional>
#include <map>

namespace engine {
class GameObject;
}

namespace Pellora {

/// Ad unit formats; banner and logo are skippable, the rewarded ones pay a reward at their end.
enum class PLAudioAdFormat : int { AudioBannerAd = 0, AudioRewardedBannerAd = 1, AudioLogoAd = 2, AudioRewardedLogoAd = 3 };
const char* ToString(PLAudioAdFormat format);

/// Editor data of the audio-ad provider.
struct PLAudioAdSettings {
    std::string version = "1.0.1";
    bool useAudioLogoAdFormat = true;
    bool useAudioBannerAdFormat = true;
    bool useAudioRewardedLogoAdFormat = false;
    bool useAudioRewardedBannerAdFormat = false;
    engine::Color adUnitProgressBarTint = engine::Color(1, 1, 1, 1);
    /// Seconds before the skip button shows when a request names none.
    float actionButtonDelayShowTime = 7.0f;
};

class PLAudioAdProvider : public PLAudioAdsAbstract<PLAudioAdProvider> {
public:
    static constexpr const char* JingleSound = "Audio_Ad_Jingle";
    /// The jingle's bus; muted with the game's sound effects.
    static constexpr const char* AdsBus = "Ads";
    static constexpr float AdLengthSeconds = 15.0f;
    static constexpr float RewardedCountdownSeconds = 5.0f;

    /// Builds the on-screen banner of the ad that starts; returns its root (destroyed when the ad ends).
    using ViewBuilder = std::function<engine::GameObject*(PLAudioAdProvider&)>;
    static void SetViewBuilder(ViewBuilder builder) { viewBuilder = std::move(builder); }

    struct Unit {
        PLAudioAdFormat format = PLAudioAdFormat::AudioLogoAd;
        float actionButtonDelay = 7.0f;
    };

    PLAudioAdSettings settings;

    std::string ModuleVersion() const override { return settings.version; }
    std::string ModuleName() const override { return "Audio Ad Network"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("AudioAds"); }
    /// Creates the units of the enabled formats.
    void Initialize() override;
    void StopPlayingAd() override;
    void PlaySkippable(PLAudioAdsNetwork network, bool useImage, float skipCountdown) override;
    void PlayRewarded(PLAudioAdsNetwork network, bool useImage) override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    bool IsPlaying() const { return playing; }
    /// True once the hub initialised the provider, which happens when consent is settled; until then
    /// requests play nothing.
    bool IsInitialized() const { return initialized; }
    /// The format playing (meaningful while IsPlaying).
    PLAudioAdFormat CurrentFormat() const { return currentFormat; }
    bool HasUnit(PLAudioAdFormat format) const { return adUnits.count(format) != 0; }
    /// Seconds until the skip button shows (0 once it does).
    float SkipSecondsLeft() const;
    bool CanSkip() const { return playing && SkipSecondsLeft() <= 0.0f; }
    /// Seconds of the ad still to play.
    float SecondsLeft() const;
    /// Ends the ad early once the countdown is over; false (nothing happens) before that.
    bool Skip();

    static int PlayedCount() { return played; }
    static int SkippedCount() { return skipped; }
    static void ResetCounts() { played = skipped = 0; }

private:
    void CreateUnit(PLAudioAdFormat format);
    void Play(PLAudioAdFormat format, float countdown);
    void Close(bool wasSkipped);

    static inline ViewBuilder viewBuilder;
    static inline int played = 0;
    static inline int skipped = 0;

    std::map<PLAudioAdFormat, Unit> adUnits;
    PLAudioAdFormat currentFormat = PLAudioAdFormat::AudioLogoAd;
    bool playing = false;
    bool initialized = false;
    bool paused = false;
    float elapsed = 0.0f;
    float skipDelay = 0.0f;
    engine::Ref<engine::GameObject> view;
};

/// Moves the game's mix to the ad snapshot while an audio ad plays and back when it ends. An ad that
/// never reports its end gives the mix back after `timeoutSeconds`, and pausing the application gives
/// it back at once, so the game is never left silent.
class PLAudioMixerHandler : public engine::Behaviour {
public:
    bool muteOtherInGameAudio = true;
    /// Seconds of each snapshot transition.
    float transitionTime = 0.25f;
    std::string normalMixerSnapshot = "Normal";
    std::string adPlayingSnapshot = "AdPlaying";
    /// Unscaled seconds after an ad started at which the mix is restored if it has not ended.
    float timeoutSeconds = PLAudioAdProvider::AdLengthSeconds + 15.0f;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override { registrations.clear(); }

    bool AdMixActive() const { return adMix; }

private:
    void AdStarted();
    void AdCompleted();
    void Restore(const char* why);

    std::vector<PLRegistration> registrations;
    bool adMix = false;
    float sinceStart = 0.0f;
};

} // namespace Pellora
