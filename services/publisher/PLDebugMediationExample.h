#pragma once
// A developer panel for ad mediation (placed in the scene in debug builds only): request a rewarded
// ad, open the ad network's debugger, log a diagnostic. Its buttons call the operations below.
//
// The diagnostic reads the state as it is; it does not start mediation a second time.

#include "engine/core/Component.h"
#include "services/publisher/PLHubEvent.h"

#include <string>
#include <vector>

namespace Pellora {

class PLDebugMediationExample : public engine::Behaviour {
public:
    static constexpr const char* InterstitialPlacement = "";
    static constexpr const char* RewardedPlacement = "DebugRewarded";

    bool _rewardedLoaded = false;

    /// Listens to the ad network's load results.
    void Start() override;
    void OnDestroy() override;

    /// Asks the hub for a rewarded ad with no requester callback.
    void ShowRewarded();
    void ShowMediationDebugger();
    void ShowFullDiagnostic();
    /// The bid-request button: nothing to ask the bidding stand-in.
    void RequestBid() {}

    /// Logs "<color=green>" + message + ": OK!</color>\n" for true, and the error message + ": NOK!" for false.
    static void AssertionLine(bool result, const std::string& message);

private:
    std::vector<PLRegistration> listening;
};

} // namespace Pellora
