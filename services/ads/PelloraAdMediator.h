#pragma once
// The game's ad mediator over the publisher's mediation hub and provider.
//
// One show at a time: a show asked for while one is open is answered Failed at once and leaves the
// open show's callbacks alone. The readiness of the provider's rewarded ad is checked once a frame
// and a change is raised as OnRewardedAdAvailabilityChanged.

#include "engine/core/Event.h"
#include "services/ads/AdMediator.h"
#include "services/publisher/PLHubEvent.h"

#include <string>

namespace Vantorra::Ads {

class PelloraAdMediator : public AdMediator {
public:
    static constexpr const char* Status_AdLoadSuccess = "success";
    static constexpr const char* Status_AdLoadFailed = "fail";

    bool IsRewardedAdLoaded() const override;
    void Load() override;
    void InitAdUnits() override;
    void UpdateTimeSinceLastAd() override;
    void OnPause(bool isPaused) override { (void)isPaused; }
    void ShowRewardedAd(CloseCallback onCloseCallback, RewardCallback onRewardClaimed) override;
    void ShowMediationDebugger() override;
    void SetUserConsent(bool hasConsent) override;
    void LoadRemoteConfig() override;
    void LoadRewardedAd() override;

    /// The provider's result for the open show.
    void HandleResult(const std::string& result);

    void OnDestroy() override {
        hiddenSubscription.Reset();
        AdMediator::OnDestroy();
    }

private:
    void CloseAsFailed();
    void CloseAsFinished();
    /// Ends the open show: its close callback (if still kept) hears `result`, once.
    void Close(ShowResult result);

    Pellora::PLRegistration hiddenSubscription;
    bool lastAvailability = false;
};

} // namespace Vantorra::Ads
