#pragma once
// The mediation hub: the only entry the game uses for rewarded ads. The mediation manager starts it;
// the mediation provider registers the show and initialisation handlers and raises the revenue events.

#include "services/publisher/PLHubEvent.h"
#include "services/publisher/PLadInfo.h"

#include <array>
#include <functional>
#include <string>

namespace Pellora {

class PLMediation {
public:
    /// A show's result callback: (result text, callback text argument, callback integer argument);
    /// results are "succeeded" (the ad started), "success" (reward earned) and "fail".
    using RVCallback = std::function<void(const std::string&, const std::string&, int)>;
    using RevenueEvent = PLHubEvent<const std::string&, const PLadInfo&>;

    static inline PLHubEvent<> Initialisation;
    /// Assigned: the last registration is the one that runs.
    static inline PLAssignedEvent<> InitializeAds;
    static inline PLHubEvent<RVCallback, const std::string&, const std::string&, int> ShowRV;

    static inline RevenueEvent OnBannerAdRevenuePaidEvent;
    static inline RevenueEvent OnInterAdRevenuePaidEvent;
    static inline RevenueEvent OnRewardedAdRevenuePaidEvent;
    static inline RevenueEvent OnCrosspromoAdRevenuePaidEvent;
    static inline RevenueEvent OnMrecAdRevenuePaidEvent;
    static inline RevenueEvent OnRvInterAdRevenuePaidEvent;
    /// The six revenue events above, for providers that handle them all alike.
    static std::array<RevenueEvent*, 6> AllRevenueEvents() {
        return {&OnBannerAdRevenuePaidEvent, &OnInterAdRevenuePaidEvent, &OnRewardedAdRevenuePaidEvent,
                &OnCrosspromoAdRevenuePaidEvent, &OnMrecAdRevenuePaidEvent, &OnRvInterAdRevenuePaidEvent};
    }

    /// Runs the initialisation handlers, then the ads initialiser.
    static void Initialize() {
        Initialisation.Raise();
        InitializeAds.Raise();
    }
    /// Hands the request to the show handlers; nothing happens (the callback is not called) without
    /// a provider.
    static void ShowRewarded(RVCallback callback, const std::string& rewardedPlacementName,
                             const std::string& callbackArgsString, int callbackArgsInt) {
        ShowRV.Raise(std::move(callback), rewardedPlacementName, callbackArgsString, callbackArgsInt);
    }
};

} // namespace Pellora
