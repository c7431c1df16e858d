#pragma once
// The game's ad interface: a scene component that shows rewarded ads and reports how they ended.
// The game manager's rewarded show is its only caller, on the main thread.
//
// ShowRewardedAd promises: the reward callback comes before the close callback; a show that ends
// without the reward ends with the close callback alone; with no ad ready the close callback gets
// Failed at once. Each show's close callback runs once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/state/ShowResult.h"
#include "services/ads/VideoAdType.h"

#include <functional>

namespace Vantorra::Ads {

class AdMediator : public engine::Behaviour {
public:
    using CloseCallback = std::function<void(ShowResult)>;
    using RewardCallback = std::function<void()>;

    CloseCallback resultCallback;
    RewardCallback onRewardCallback;
    /// Seconds.
    float timeSinceLastAd = 0.0f;
    float timeUntilNextAd = 0.0f;
    bool resetTimerOnRewarded = false;
    int adStartLevel = 0;
    /// Seconds.
    float adFrequency = 0.0f;
    bool hasInitAdUnits = false;
    bool doesSupportVisualDebugging = false;
    bool isDebugging = false;
    /// What IsRewardedAdLoaded answers in the editor (never on a device or the desktop build).
    bool debugIsRewardedAdReady = true;

    bool IsInitialized() const { return initializedFlag; }
    bool IsRewardedAdShowing() const { return showingFlag; }

    /// Raised by no one in this build; analytics listens.
    engine::Event<bool> OnInitialized;
    /// Raised with Rewarded when a rewarded show starts.
    static inline engine::Event<VideoAdType> OnShowAd;
    /// Raised when the readiness of a rewarded ad changes (checked once a frame).
    static inline engine::Event<bool> OnRewardedAdAvailabilityChanged;

    virtual bool IsRewardedAdLoaded() const { return debugIsRewardedAdReady; }
    virtual void SetIsRewardedAdLoaded(bool value) { debugIsRewardedAdReady = value; }
    virtual void Load() { CheckIfRelease(); }
    virtual void InitAdUnits() = 0;
    virtual void CheckIfRelease() { isDebugging = false; }
    /// Once a frame, from the ads manager.
    virtual void UpdateTimeSinceLastAd();
    virtual void OnPause(bool isPaused) = 0;
    virtual void ShowRewardedAd(CloseCallback onCloseCallback, RewardCallback onRewardClaimed) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void SetUserConsent(bool hasConsent) = 0;
    virtual void LoadRemoteConfig() = 0;
    virtual void InitializeRewardedAds() { LoadRewardedAd(); }
    virtual void LoadRewardedAd() = 0;
    virtual void RewardedAdAvailabilityChanged(bool availability) {
        if (!OnRewardedAdAvailabilityChanged.Empty()) OnRewardedAdAvailabilityChanged.Raise(availability);
    }

    /// False while the developer menu hides ads: a rewarded show then grants its reward at once,
    /// without an ad on screen, so flows can be tried (and filmed) without waiting for one.
    bool ShowsAds() const { return showAds; }
    /// Listens to the developer menu's ad switch for the mediator's lifetime.
    void Awake() override;
    void OnDestroy() override;

protected:
    void SetIsInitialized(bool value) { initializedFlag = value; }
    void SetIsRewardedAdShowing(bool value) { showingFlag = value; }

    /// Answers a show while ads are hidden: the reward, then Finished. False (nothing done) while
    /// ads show.
    bool GrantWithoutAd(CloseCallback& onCloseCallback, RewardCallback& onRewardClaimed);

private:
    bool showAds = true;
    engine::Subscription hideAdsChanged;
    bool initializedFlag = false;
    bool showingFlag = false;
};

} // namespace Vantorra::Ads
