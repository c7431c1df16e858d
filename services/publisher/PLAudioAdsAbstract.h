#pragma once
// The base of the audio-ad provider: it wires the hub's play and stop requests to its slots.

#include "services/publisher/PLAudioAds.h"
#include "services/publisher/PLModuleTemplate.h"

namespace Pellora {

template <typename T>
class PLAudioAdsAbstract : public PLModuleChild<T> {
public:
    virtual void StopPlayingAd() = 0;
    /// `skipCountdown` in seconds.
    virtual void PlaySkippable(PLAudioAdsNetwork network, bool useImage, float skipCountdown) = 0;
    virtual void PlayRewarded(PLAudioAdsNetwork network, bool useImage) = 0;

    void InitializeCallbacks() override {
        this->Keep(PLAudioAds::Initialisation.Add([this] {
            this->Log("Initialisation started");
            this->Initialize();
        }));
        this->Keep(PLAudioAds::PlaySkippable.Add(
            [this](PLAudioAdsNetwork network, bool useImage, float countdown) { PlaySkippable(network, useImage, countdown); }));
        this->Keep(PLAudioAds::PlayRewarded.Add(
            [this](PLAudioAdsNetwork network, bool useImage) { PlayRewarded(network, useImage); }));
        this->Keep(PLAudioAds::StopAd.Add([this] { StopPlayingAd(); }));
    }
};

} // namespace Pellora
