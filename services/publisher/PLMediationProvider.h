#pragma once
// The mediation provider: drives the ad network, keeps the pending result callback of a rewarded
// show, keeps a rewarded ad loaded, reports ad events to analytics and relays ad revenue.
//
// A failed load is retried after 2, 4, 8 ... seconds, at most MaxRetrySeconds. While a show is open
// a second show request is answered "fail" at once and leaves the open show's callback alone.
// The ad network is a component on the provider's own object.

#include "engine/core/Routine.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "services/publisher/PLMediation.h"
#include "services/publisher/PLModuleTemplate.h"

#include <string>

namespace Pellora {

/// Adds `handler` to an event of `network`; the registration removes it only while the network
/// still exists (it may be destroyed first, with its object or the scene).
template <typename... Args, typename Handler>
PLRegistration ListenTo(engine::DesktopAdNetwork& network, engine::Event<Args...>& event, Handler handler) {
    const engine::EventToken token = event.Add(std::move(handler));
    engine::Ref<engine::DesktopAdNetwork> alive(&network);
    engine::Event<Args...>* target = &event;
    return PLRegistration([alive, target, token] {
        if (alive) target->Remove(token);
    });
}

/// The mediation settings asset "Pellora/PLMediationProviderSettings" (ad unit ids). The SDK key is
/// a secret of the publisher's account: it comes from the settings (SNEAKERS_MEDIATION_SDK_KEY or
/// "mediationSdkKey"), never from the asset.
struct PLMediationProviderSettings {
    static constexpr const char* AssetPath = "Pellora/PLMediationProviderSettings";
    std::string mediationSdkKey;
    std::string iOSRewardedAdUnitId;
    std::string androidRewardedAdUnitId;

    /// Loaded on first use; none when the asset is missing.
    static const std::optional<PLMediationProviderSettings>& settings();
};

class PLMediationProvider : public PLModuleChild<PLMediationProvider> {
public:
    static constexpr float MaxRetrySeconds = 64.0f;

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return engine::DesktopAdNetwork::NetworkName; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("MediationProvider"); }
    void InitializeCallbacks() override;
    void Initialize() override;
    void InitializeAds();
    void LoadRewardedAd();
    void ShowRewarded(PLMediation::RVCallback callback, const std::string& placementName,
                      const std::string& argString, int argInt);

    /// True when the network has a rewarded ad ready for the rewarded unit.
    bool IsRewardedAdReady() const;
    /// True between a show's start and its end (hidden or display failure).
    bool IsShowing() const { return showOpen; }
    /// Seconds since the last rewarded ad was displayed; -1 until the first one.
    static float timeSinceLastAd() { return _timeSinceLastAd; }
    /// Wait before the next retry after `attempts` failures in a row.
    static float RetryDelaySeconds(int attempts);

    engine::DesktopAdNetwork* Network() const { return network.Get(); }
    const std::string& RewardedAdUnitId() const { return rewardedAdUnitId; }
    int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }

    void Update() override;
    void OnDestroy() override;

    static inline float _timeSinceLastAd = -1.0f;

private:
    void Deliver(const std::string& result);
    engine::Routine CR_RetryLoad(float seconds);
    void OnLoaded(const engine::DesktopAdNetwork::AdInfo& info);
    void OnLoadFailed(const std::string& error);
    void OnDisplayed(const engine::DesktopAdNetwork::AdInfo& info);
    void OnDisplayFailed(const engine::DesktopAdNetwork::AdInfo& info);
    void OnHidden(const engine::DesktopAdNetwork::AdInfo& info);
    void OnRewardReceived(const engine::DesktopAdNetwork::AdInfo& info);
    void OnRevenuePaid(const engine::DesktopAdNetwork::AdInfo& info);

    engine::Ref<engine::DesktopAdNetwork> network;
    std::string rewardedAdUnitId;
    std::string _rewardedPlacementName;
    int _rewardedRetryAttempt = 0;
    PLMediation::RVCallback _rewardedCallback;
    std::string _rewardedCallbackArgString;
    int _rewardedCallbackArgInt = 0;
    bool _isRewardedLoaded = false;
    bool showOpen = false;
    bool initialized = false;
    bool callbacksRegistered = false;
    std::vector<PLRegistration> networkSubscriptions;
};

} // namespace Pellora
