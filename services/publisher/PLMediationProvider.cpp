/*
 * Connects the mediation hub to the ad network component for rewarded ads. Waking registers the
 * hub handlers; the hub's initialisation event then configures and starts the SDK, and a separate
 * hub call subscribes to the ad events and begins the first load. A show request stores its
 * callback and arguments, and a later network event picks the final result and hands it over
 * through Deliver, which empties the slot so that one show gets one final result. The end of a
 * show starts the next load, and a failed load schedules another through a coroutine.
 */
#include "services/publisher/PLMediationProvider.h"

#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/net/ServiceSettings.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLDeviceInfo.h"
#include "services/publisher/PLTrackingAutorization.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Pellora {

using AdInfo = engine::DesktopAdNetwork::AdInfo;

// The lambda runs on the first call and its outcome is kept for the rest of the run, so a failed
// read is also remembered and the asset is not tried again. A key absent from the asset gives an
// empty string, while an exception discards the whole set. Callers must therefore test the
// optional before using it.
const std::optional<PLMediationProviderSettings>& PLMediationProviderSettings::settings() {
    static const std::optional<PLMediationProviderSettings> loaded = []() -> std::optional<PLMediationProviderSettings> {
        try {
            const auto json = engine::Resources::LoadJson(AssetPath);
            if (!json || !json->is_object()) return std::nullopt;
            PLMediationProviderSettings s;
            s.iOSRewardedAdUnitId = json->value("iOSRewardedAdUnitId", "");
            s.androidRewardedAdUnitId = json->value("androidRewardedAdUnitId", "");
            s.mediationSdkKey = engine::ServiceSettings::Get("mediationSdkKey", "SNEAKERS_MEDIATION_SDK_KEY");
            return s;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[PL Mediation] ") + AssetPath + ": " + e.what());
            return std::nullopt;
        }
    }();
    return loaded;
}

float PLMediationProvider::RetryDelaySeconds(int attempts) {
    // 2^n grows without end (and overflows as an int); a minute between retries is plenty.
    if (attempts <= 0) return 0.0f;
    // From the sixth failure on the cap applies, which equals 2^6 = 64. Below it the power is
    // used: three failures in a row give 2^3 = 8 seconds.
    if (attempts >= 6) return MaxRetrySeconds;
    return std::min(MaxRetrySeconds, std::pow(2.0f, static_cast<float>(attempts)));
}

void PLMediationProvider::InitializeCallbacks() {
    // An ad network component already on the object is reused, so one placed there beforehand does
    // not get a twin.
    network = gameObject()->GetComponent<engine::DesktopAdNetwork>();
    if (!network) network = gameObject()->AddComponent<engine::DesktopAdNetwork>();
    Keep(PLMediation::Initialisation.Add([this] { Initialize(); }));
    Keep(PLMediation::InitializeAds.Assign([this] { InitializeAds(); }));
    Keep(PLMediation::ShowRV.Add([this](PLMediation::RVCallback callback, const std::string& placement,
                                        const std::string& argString, int argInt) {
        ShowRewarded(std::move(callback), placement, argString, argInt);
    }));
    // Revenue is subscribed to here rather than in InitializeAds, so the relay is in place before
    // the SDK starts. The registration goes into networkSubscriptions, which OnDestroy clears.
    if (engine::DesktopAdNetwork* sdk = network.Get())
        networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnRewardedAdRevenuePaidEvent,
                                          [this](const std::string&, const AdInfo& info) { OnRevenuePaid(info); }));
}

void PLMediationProvider::Initialize() {
    // A repeated initialisation event stops here, so the SDK is configured and started once and
    // its initialised event gets one handler.
    if (initialized) return;
    initialized = true;
    Log("Initialize started");
    const auto& settings = PLMediationProviderSettings::settings();
    // LoadRewardedAd, IsRewardedAdReady and ShowRewarded all pass this id to the network, so
    // Initialize has to run before InitializeAds for the first load to name a unit. Without
    // settings it stays empty.
    rewardedAdUnitId = settings ? settings->androidRewardedAdUnitId : "";
    engine::DesktopAdNetwork* sdk = network.Get();
    if (sdk == nullptr) return;
    // The consent answer is read once, at this point, and handed over before sdk->Initialize()
    // below.
    sdk->SetHasUserConsent(PLTrackingAutorization::HasFullConsent());
    sdk->SetIsAgeRestrictedUser(false);
    sdk->SetDoNotSell(false);
    sdk->SetSdkKey(settings ? settings->mediationSdkKey : "");
    // Subscribed before sdk->Initialize(), because an event raised from inside that call would
    // otherwise be missed.
    networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnSdkInitializedEvent, [](engine::DesktopAdNetwork::ConsentDialogState state) {
        PLTrackingAutorization::isGDPRCompliant = state == engine::DesktopAdNetwork::ConsentDialogState::Applies;
    }));
    sdk->SetUserId(PLDeviceInfo::DeviceUniqueIdentifier());
    sdk->Initialize();
    engine::Log::Info("Initializing PelloraAds");
}

void PLMediationProvider::InitializeAds() {
    Log("Initialize Ads");
    engine::DesktopAdNetwork* sdk = network.Get();
    if (sdk == nullptr) {
        Log("Failed Load Rewarded : Please Check Ad Unit");
        return;
    }
    // InitializeAds can be called again: the flag keeps each network event at one handler, since a
    // second set would report every event to analytics twice. The load at the end runs on each
    // call.
    if (!callbacksRegistered) {
        callbacksRegistered = true;
        networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnRewardedAdLoadedEvent,
                                          [this](const std::string&, const AdInfo& info) { OnLoaded(info); }));
        networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnRewardedAdLoadFailedEvent,
                                          [this](const std::string&, const std::string& error) { OnLoadFailed(error); }));
        networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnRewardedAdDisplayedEvent,
                                          [this](const std::string&, const AdInfo& info) { OnDisplayed(info); }));
        networkSubscriptions.push_back(ListenTo(*sdk,
            sdk->OnRewardedAdFailedToDisplayEvent,
            [this](const std::string&, const std::string&, const AdInfo& info) { OnDisplayFailed(info); }));
        networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnRewardedAdClickedEvent, [this](const std::string&, const AdInfo& info) {
            PLAnalytics::NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, info.NetworkName, _rewardedPlacementName);
        }));
        networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnRewardedAdHiddenEvent,
                                          [this](const std::string&, const AdInfo& info) { OnHidden(info); }));
        networkSubscriptions.push_back(ListenTo(*sdk, sdk->OnRewardedAdReceivedRewardEvent,
                                          [this](const std::string&, const AdInfo& info) { OnRewardReceived(info); }));
    }
    LoadRewardedAd();
}

// Only requests the ad; the outcome arrives later in OnLoaded or OnLoadFailed. Called for the
// first load, after a show ends or fails to display, and by the retry coroutine.
void PLMediationProvider::LoadRewardedAd() {
    _isRewardedLoaded = false;
    if (engine::DesktopAdNetwork* sdk = network.Get()) sdk->LoadRewardedAd(rewardedAdUnitId);
}

bool PLMediationProvider::IsRewardedAdReady() const {
    const engine::DesktopAdNetwork* sdk = network.Get();
    return sdk != nullptr && sdk->IsRewardedAdReady(rewardedAdUnitId);
}

// A request that finds an ad gets two answers: "succeeded" at once, meaning the show was started,
// and later "success" or "fail" through Deliver. A request that finds none gets a single "fail"
// before this method returns.
void PLMediationProvider::ShowRewarded(PLMediation::RVCallback callback, const std::string& placementName,
                                       const std::string& argString, int argInt) {
    Log("Show Rewarded Ad");
    if (showOpen) {
        // The open show keeps its requester; this one is told at once that no ad can be shown.
        LogWarning("A rewarded ad is already showing");
        if (callback) callback("fail", argString, argInt);
        return;
    }
    if (callback) {
        // If an earlier callback is still pending, the new one is chained behind it and both
        // receive the final result, the earlier one first. Both then get the arguments of the
        // newer request, because the fields below are overwritten.
        PLMediation::RVCallback previous = std::move(_rewardedCallback);
        _rewardedCallback = [previous, callback](const std::string& r, const std::string& s, int i) {
            if (previous) previous(r, s, i);
            callback(r, s, i);
        };
    }
    _rewardedCallbackArgString = argString;
    _rewardedPlacementName = placementName;
    _rewardedCallbackArgInt = argInt;
    try {
        engine::DesktopAdNetwork* sdk = network.Get();
        if (sdk != nullptr && IsRewardedAdReady()) {
            // Set before the call into the network, so that a hidden or display-failed event
            // raised during that call clears the flag last and does not leave it stuck at true.
            showOpen = true;
            sdk->ShowRewardedAd(rewardedAdUnitId, placementName);
            PLAnalytics::NewDesignEvent("Rewarded" + argString + ":succeeded", 0.0f);
            if (callback) callback("succeeded", argString, argInt);
            return;
        }
        if (callback) callback("fail", argString, argInt);
        PLAnalytics::NewDesignEvent("RewardedNoAd" + argString + ":NoAdReady", 0.0f);
        // The requester has already been told "fail". Were the callback kept, the next failed load
        // would deliver a second "fail" for the same request.
        _rewardedCallback = nullptr;
    } catch (const std::exception& e) {
        // Clearing the flag lets later requests through; left set, each of them would be refused
        // as already showing. The exception is passed on after the requester has been answered.
        showOpen = false;
        if (callback) callback("fail", argString, argInt);
        PLAnalytics::NewDesignEvent("RewardedError" + argString + ":UserQuitBeforeEndingAd", 0.0f);
        LogError(e.what());
        _rewardedCallback = nullptr;
        throw;
    }
}

// Hands the final result to the pending callback, and does nothing when none is waiting. That lets
// several events try to deliver: whichever comes first decides the result.
void PLMediationProvider::Deliver(const std::string& result) {
    if (!_rewardedCallback) return;
    PLMediation::RVCallback callback = std::move(_rewardedCallback);
    // The slot is emptied before the call, so a callback that requests another show can store its
    // own callback without having it wiped afterwards. The explicit null is needed because a
    // moved-from std::function has an unspecified state.
    _rewardedCallback = nullptr;
    callback(result, _rewardedCallbackArgString, _rewardedCallbackArgInt);
}

void PLMediationProvider::OnLoaded(const AdInfo& info) {
    // Ends the run of failures, so the next failed load waits 2 seconds again.
    _rewardedRetryAttempt = 0;
    _isRewardedLoaded = true;
    PLAnalytics::NewAdEvent(AdAction::Loaded, AdType::RewardedVideo, info.NetworkName, _rewardedPlacementName);
}

void PLMediationProvider::OnLoadFailed(const std::string& error) {
    // Counted before the delay is computed, so the first failure passes 1 and waits 2 seconds
    // rather than 0.
    ++_rewardedRetryAttempt;
    const float wait = RetryDelaySeconds(_rewardedRetryAttempt);
    LogWarning("Rewarded load failed (" + error + "); next try in " + std::to_string(static_cast<int>(wait)) + " s");
    StartCoroutine(CR_RetryLoad(wait));
    // The failure event carries no AdInfo, so the module name stands in for the network name.
    PLAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, ModuleName(), _rewardedPlacementName);
    Deliver("fail");
}

engine::Routine PLMediationProvider::CR_RetryLoad(float seconds) {
    co_yield engine::Wait::SecondsRealtime(seconds);
    LoadRewardedAd();
}

void PLMediationProvider::OnDisplayed(const AdInfo& info) {
    PLAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, info.NetworkName, _rewardedPlacementName);
    _timeSinceLastAd = 0.0f;
}

void PLMediationProvider::OnDisplayFailed(const AdInfo& info) {
    // Cleared before Deliver, so the callback may ask for another show without being refused as
    // already showing.
    showOpen = false;
    LoadRewardedAd();
    PLAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, info.NetworkName, _rewardedPlacementName);
    Deliver("fail");
}

void PLMediationProvider::OnRewardReceived(const AdInfo& info) {
    PLAnalytics::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, info.NetworkName, _rewardedPlacementName);
    // Comes before OnHidden in a rewarded show; the "fail" sent there then finds no callback, and
    // "success" stands.
    Deliver("success");
    _timeSinceLastAd = 0.0f;
}

// Closes the show. If no reward came first, the callback is still pending and receives "fail",
// which is how an ad closed early is reported.
void PLMediationProvider::OnHidden(const AdInfo&) {
    showOpen = false;
    LoadRewardedAd();
    Deliver("fail");
    // Restarts the count at closing, so the time spent watching is left out: an ad shown for 30
    // seconds still leaves the timer at 0 here.
    _timeSinceLastAd = 0.0f;
}

// Copies the network's record into the hub's own type, so revenue listeners need not know the ad
// network's type. They receive the fixed label "REWARDED" as first argument, and the unit id
// inside the record.
void PLMediationProvider::OnRevenuePaid(const AdInfo& info) {
    PLadInfo copy;
    copy.AdUnitIdentifier = info.AdUnitIdentifier;
    copy.AdFormat = info.AdFormat;
    copy.NetworkName = info.NetworkName;
    copy.NetworkPlacement = info.NetworkPlacement;
    copy.Placement = info.Placement;
    copy.CreativeIdentifier = info.CreativeIdentifier;
    copy.Revenue = info.Revenue;
    copy.RevenuePrecision = info.RevenuePrecision;
    if (!PLMediation::OnRewardedAdRevenuePaidEvent.Empty())
        PLMediation::OnRewardedAdRevenuePaidEvent.Raise("REWARDED", copy);
}

void PLMediationProvider::OnDestroy() {
    // Drops the network handlers, which capture this object; the base call then drops the hub
    // handlers kept through Keep.
    networkSubscriptions.clear();
    PLModuleChild::OnDestroy();
}

void PLMediationProvider::Update() {
    // A negative value means no ad has been shown yet, so the count stays at -1 until an ad event
    // sets it to 0.
    if (_timeSinceLastAd >= 0.0f) _timeSinceLastAd += engine::Time::deltaTime();
}

} // namespace Pellora
