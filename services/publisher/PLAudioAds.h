#pragma once
// The audio-ad hub: play requests go to the audio-ad provider, which answers with the started and
// completed notifications. Every invoker does nothing without a handler.

#include "services/publisher/PLHubEvent.h"

namespace Pellora {

enum class PLAudioAdsNetwork : int { AUDIO_SECONDARY = 0, AUDIO_PRIMARY = 1 };

class PLAudioAds {
public:
    static inline PLHubEvent<> Initialisation;
    static inline PLHubEvent<> StopAd;
    /// (network, use the logo image, seconds before the ad may be skipped).
    static inline PLHubEvent<PLAudioAdsNetwork, bool, float> PlaySkippable;
    static inline PLHubEvent<PLAudioAdsNetwork, bool> PlayRewarded;
    static inline PLHubEvent<> OnSkippableStarted;
    static inline PLHubEvent<> OnSkippableCompleted;
    static inline PLHubEvent<> OnRewardedStarted;
    static inline PLHubEvent<> OnRewardedCompleted;

    static void Init() { Initialisation.Raise(); }
    static void PlaySkippableAd(PLAudioAdsNetwork network, bool useImage, float skipCountdown) {
        PlaySkippable.Raise(network, useImage, skipCountdown);
    }
    static void SkippableAdStarted() { OnSkippableStarted.Raise(); }
    static void SkippableAdCompleted() { OnSkippableCompleted.Raise(); }
    static void RewardedAdStarted() { OnRewardedStarted.Raise(); }
    static void RewardedAdCompleted() { OnRewardedCompleted.Raise(); }
};

} // namespace Pellora
