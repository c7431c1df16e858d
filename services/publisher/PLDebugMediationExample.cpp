/*
 * Lets a developer exercise ad mediation by hand. Start subscribes to the load results of the
 * provider's network, and the other operations look the provider up again at each call, so they
 * also work when it appeared after Start.
 */
#include "services/publisher/PLDebugMediationExample.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "services/publisher/PLMediation.h"
#include "services/publisher/PLMediationProvider.h"

namespace Pellora {

namespace {
PLMediationProvider* Provider() {
    return engine::FindObjectOfType<PLMediationProvider>();
}
} // namespace

void PLDebugMediationExample::Start() {
    PLMediationProvider* provider = Provider();
    engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr;
    // Without a network nothing is subscribed and _rewardedLoaded stays false; Start does not try
    // again later.
    if (network == nullptr) return;
    // The handlers capture this, so their registrations are held in the component and dropped in
    // OnDestroy.
    listening.push_back(ListenTo(*network, network->OnRewardedAdLoadedEvent,
                                 [this](const std::string&, const engine::DesktopAdNetwork::AdInfo&) {
                                     _rewardedLoaded = true;
                                     AssertionLine(true, "Rewarded ");
                                 }));
    listening.push_back(ListenTo(*network, network->OnRewardedAdLoadFailedEvent,
                                 [this](const std::string&, const std::string&) {
                                     _rewardedLoaded = false;
                                     AssertionLine(false, "Rewarded ");
                                 }));
}

void PLDebugMediationExample::OnDestroy() {
    listening.clear();
}

void PLDebugMediationExample::ShowRewarded() {
    // Goes through the PLMediation hub rather than the provider, so the button takes the same
    // entry point as a caller in the game.
    PLMediation::ShowRewarded(nullptr, RewardedPlacement, "", 0);
}

void PLDebugMediationExample::ShowMediationDebugger() {
    PLMediationProvider* provider = Provider();
    if (engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr) network->ShowMediationDebugger();
    else engine::Log::Warning("[PLDebugMediationExample] no mediation provider in the scene");
}

void PLDebugMediationExample::ShowFullDiagnostic() {
    // Mediation is started once by its manager; starting it again here would register and load twice.
    PLMediationProvider* provider = Provider();
    // A missing provider or network is not an early exit here: the checks below turn it into NOK
    // lines, so the log still shows a complete report.
    engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr;
    engine::Log::Info(std::string("******************** ") + engine::DesktopAdNetwork::NetworkName +
                      " ********************");
    AssertionLine(network != nullptr && network->IsInitialized(), "SDK initialised");
    // Asks the provider for its present state instead of using _rewardedLoaded, which only records
    // the last load event seen since Start.
    AssertionLine(provider != nullptr && provider->IsRewardedAdReady(), "Rewarded ");
    engine::Log::Info(std::string(49, '*'));
}

// The message goes in front of the verdict, so "Rewarded " with true logs "Rewarded : OK!" in
// green; a false result is logged at error level.
void PLDebugMediationExample::AssertionLine(bool result, const std::string& message) {
    if (result) engine::Log::Info("<color=green>" + message + ": OK!</color>\n");
    else engine::Log::Error(message + ": NOK!");
}

} // namespace Pellora
