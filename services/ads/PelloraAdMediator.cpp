/*
 * Runs rewarded ads over the publisher's provider, which is looked up whenever it is needed, and
 * keeps the state of the one open show. ShowRewardedAd stores the two callbacks and starts the
 * show; its end arrives through HandleResult or the network's hidden event. Both lead to Close,
 * which clears the callbacks, so whichever comes second finds none left to call. The per-frame
 * update also picks up a network that finishes starting late.
 */
#include "services/ads/PelloraAdMediator.h"

#include "engine/core/Log.h"
#include "game/state/ContentManager.h"
#include "services/publisher/PLMediation.h"
#include "services/publisher/PLMediationProvider.h"

namespace Vantorra::Ads {

namespace {
Pellora::PLMediationProvider* Provider() {
    // Found, never created: a mediator without a provider simply has no ad ready.
    return engine::FindObjectOfType<Pellora::PLMediationProvider>();
}
} // namespace

bool PelloraAdMediator::IsRewardedAdLoaded() const {
    const Pellora::PLMediationProvider* provider = Provider();
    return provider != nullptr && provider->IsRewardedAdReady();
}

void PelloraAdMediator::Load() {
    CheckIfRelease();
    const Pellora::PLMediationProvider* provider = Provider();
    const engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr;
    // The network may still be starting here; UpdateTimeSinceLastAd keeps checking until it is
    // initialised.
    SetIsInitialized(network != nullptr && network->IsInitialized());
}

void PelloraAdMediator::InitAdUnits() {
    if (hasInitAdUnits) return;
    InitializeRewardedAds();
    // Must run before the timer is set below: it can replace adFrequency, and timeUntilNextAd is
    // copied from that value, not linked to it.
    LoadRemoteConfig();
    hasInitAdUnits = true;
    timeSinceLastAd = 0.0f;
    timeUntilNextAd = adFrequency;
}

void PelloraAdMediator::LoadRemoteConfig() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    // Without a game library the current ad settings stay as they are, and InitAdUnits carries on
    // with them.
    if (library == nullptr) return;
    const Data::GameConstants& constants = library->GetConstants();
    adStartLevel = constants.firstAdLevelOrder;
    adFrequency = constants.firstAdDelay;
    resetTimerOnRewarded = constants.resetTimerOnRewarded;
}

void PelloraAdMediator::LoadRewardedAd() {
    Pellora::PLMediationProvider* provider = Provider();
    engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr;
    if (network == nullptr) return;
    // Hiding the ad ends the show as Finished even if no result string has come. The handler
    // captures a plain this, which is why OnDestroy resets hiddenSubscription.
    hiddenSubscription = Pellora::ListenTo(*network, network->OnRewardedAdHiddenEvent,
                                           [this](const std::string&, const engine::DesktopAdNetwork::AdInfo&) {
                                               CloseAsFinished();
                                           });
}

void PelloraAdMediator::UpdateTimeSinceLastAd() {
    if (!IsInitialized()) {
        const Pellora::PLMediationProvider* provider = Provider();
        const engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr;
        if (network != nullptr && network->IsInitialized()) SetIsInitialized(true);
    }
    AdMediator::UpdateTimeSinceLastAd();
    const bool available = IsRewardedAdLoaded();
    // Raises only on a change. lastAvailability starts false, so a first frame without an ad
    // raises nothing, and readiness of false, true, true, false raises twice: true, then false.
    if (available != lastAvailability) {
        lastAvailability = available;
        RewardedAdAvailabilityChanged(available);
    }
}

void PelloraAdMediator::ShowRewardedAd(CloseCallback onCloseCallback, RewardCallback onRewardClaimed) {
    if (IsRewardedAdShowing()) {
        // The open show keeps its callbacks; this requester hears at once that nothing was shown.
        engine::Log::Warning("[PelloraAdMediator]:: a rewarded ad is already showing");
        if (onCloseCallback) onCloseCallback(ShowResult::Failed);
        return;
    }
    // When this returns true the request ends here: no callbacks are stored and no show is opened.
    if (GrantWithoutAd(onCloseCallback, onRewardClaimed)) return;
    const Pellora::PLMediationProvider* provider = Provider();
    if (provider == nullptr || !provider->IsRewardedAdReady()) {
        if (onCloseCallback) onCloseCallback(ShowResult::Failed);
        return;
    }
    // The callbacks and the showing flag are set before the hub is called, so a result delivered
    // during that call already finds them.
    resultCallback = std::move(onCloseCallback);
    onRewardCallback = std::move(onRewardClaimed);
    SetIsRewardedAdShowing(true);
    engine::Ref<PelloraAdMediator> self(this);
    Pellora::PLMediation::ShowRewarded(
        [self](const std::string& result, const std::string&, int) {
            if (PelloraAdMediator* mediator = self.Get()) mediator->HandleResult(result);
        },
        "", "0", 0);
    OnShowAd.Raise(VideoAdType::Rewarded);
}

// Acts on the two status strings only; any other result leaves the show open and its callbacks
// kept.
void PelloraAdMediator::HandleResult(const std::string& result) {
    if (result == Status_AdLoadSuccess) {
        if (onRewardCallback) {
            // Moved out and cleared before the call, so a repeated success, or one arriving while
            // the reward runs, cannot grant it twice.
            RewardCallback reward = std::move(onRewardCallback);
            onRewardCallback = nullptr;
            reward();
        }
        CloseAsFinished();
    } else if (result == Status_AdLoadFailed) {
        // The requester hears Failed from this first call, which uses up its callback. The
        // CloseAsFinished after it is what restarts the ad timer when resetTimerOnRewarded is set.
        CloseAsFailed();
        CloseAsFinished();
    }
}

void PelloraAdMediator::CloseAsFailed() {
    Close(ShowResult::Failed);
}

void PelloraAdMediator::CloseAsFinished() {
    if (resetTimerOnRewarded) {
        timeSinceLastAd = 0.0f;
        timeUntilNextAd = adFrequency;
    }
    Close(ShowResult::Finished);
}

// The showing flag and both stored callbacks are cleared before the requester is called. Its
// callback may therefore ask for another show at once: that request is not refused as a second
// show, and the callbacks it stores are not wiped afterwards. A reward still unclaimed at this
// point is dropped.
void PelloraAdMediator::Close(ShowResult result) {
    SetIsRewardedAdShowing(false);
    onRewardCallback = nullptr;
    if (!resultCallback) return;
    CloseCallback callback = std::move(resultCallback);
    resultCallback = nullptr;
    callback(result);
}

void PelloraAdMediator::ShowMediationDebugger() {
    Pellora::PLMediationProvider* provider = Provider();
    engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr;
    if (network != nullptr && network->IsInitialized()) {
        network->ShowMediationDebugger();
        return;
    }
    engine::Log::Warning("[PelloraAdMediator]:: the ad network is not initialised, so its debugger cannot be shown");
}

void PelloraAdMediator::SetUserConsent(bool hasConsent) {
    Pellora::PLMediationProvider* provider = Provider();
    if (engine::DesktopAdNetwork* network = provider ? provider->Network() : nullptr)
        network->SetHasUserConsent(hasConsent);
    engine::Log::Info(std::string("[PelloraAdMediator]:: the ad network's user consent was set to ") +
                      (hasConsent ? "true" : "false"));
}

} // namespace Vantorra::Ads
