/*
 * Simulates a rewarded-ad service with timers instead of a real connection. Initialize and
 * LoadRewardedAd only record a request; Update, run each frame, counts the timers down and raises
 * the resulting events. A unit moves from loads to readyUnits when it fills, and ShowRewardedAd
 * turns it into the single showing record. Close ends that record and reports the outcome, called
 * either by the view or by Update when no presenter is installed.
 */
#include "engine/sdk/DesktopAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/ServiceSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
constexpr const char* kPrefix = "[DesktopAds] ";

float SettingOr(const char* key, const char* variable, float fallback, float low, float high) {
    const std::string text = ServiceSettings::Get(key, variable);
    if (text.empty()) return fallback;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "1.5x" stops at the x and is refused, while a valid number
    // is clamped to low..high.
    if (end == text.c_str() || *end != '\0') {
        Log::Warning(std::string(kPrefix) + "setting \"" + key + "\" is not a number; " + std::to_string(fallback) +
                     " is used");
        return fallback;
    }
    return std::clamp(value, low, high);
}
} // namespace

void DesktopAdNetwork::ApplySettings() {
    // The current field value is the fallback, so a missing setting leaves whatever the component
    // already had.
    loadSeconds = SettingOr("adLoadSeconds", "SNEAKERS_AD_LOAD_SECONDS", loadSeconds, 0.0f, 600.0f);
    fillRate = SettingOr("adFillRate", "SNEAKERS_AD_FILL_RATE", fillRate, 0.0f, 1.0f);
    countdownSeconds = SettingOr("adCountdownSeconds", "SNEAKERS_AD_COUNTDOWN_SECONDS", countdownSeconds, 0.0f, 120.0f);
}

void DesktopAdNetwork::Awake() {
    ApplySettings();
}

void DesktopAdNetwork::Initialize() {
    // Repeated calls are ignored, both while the event is still waiting for Update and after it
    // has been raised.
    if (initialized || initializedPending) return;
    initializedPending = true;
}

void DesktopAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    // Asking for a new load gives up the ad already held, so the unit is not ready again until the
    // new load fills. A load already running keeps its timer.
    readyUnits.erase(std::remove(readyUnits.begin(), readyUnits.end(), adUnitId), readyUnits.end());
    for (const PendingLoad& load : loads)
        if (load.adUnitId == adUnitId) return; // one load per unit at a time
    loads.push_back({adUnitId, loadSeconds});
}

bool DesktopAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    // An ad on screen makes every unit report not ready, even those that stay in readyUnits.
    return !showing && std::find(readyUnits.begin(), readyUnits.end(), adUnitId) != readyUnits.end();
}

void DesktopAdNetwork::FinishLoad(const std::string& adUnitId) {
    if (adUnitId.empty()) {
        OnRewardedAdLoadFailedEvent.Raise(adUnitId, "no ad unit id");
        return;
    }
    // A rate of 1 or more fills and a rate of 0 fails without drawing a random number. At 0.25, a
    // draw of 0.2 fills and 0.3 does not.
    const bool filled = fillRate >= 1.0f || (fillRate > 0.0f && Random::value() < fillRate);
    if (!filled) {
        OnRewardedAdLoadFailedEvent.Raise(adUnitId, "no fill");
        return;
    }
    // The unit is listed before the event is raised, so a handler can show the ad straight away.
    readyUnits.push_back(adUnitId);
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    OnRewardedAdLoadedEvent.Raise(adUnitId, info);
}

void DesktopAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.Placement = placement;
    if (!IsRewardedAdReady(adUnitId)) {
        OnRewardedAdFailedToDisplayEvent.Raise(adUnitId, showing ? "an ad is already showing" : "no ad loaded", info);
        return;
    }
    // A loaded ad is used up by one show; the unit needs another load before the next.
    readyUnits.erase(std::remove(readyUnits.begin(), readyUnits.end(), adUnitId), readyUnits.end());
    Showing show;
    if (creatives.empty() && creativeSource) creatives = creativeSource();
    if (!creatives.empty()) {
        // Takes the creatives in turn: with three of them, the fourth show wraps to index 3 % 3 =
        // 0.
        show.creative = creatives[nextCreative % creatives.size()];
        ++nextCreative;
    } else {
        show.creative = {"house", "", "Design your own sneakers"};
    }
    info.CreativeIdentifier = show.creative.id;
    info.NetworkPlacement = placement.empty() ? "rewarded" : placement;
    info.Revenue = revenuePerImpression;
    show.info = info;
    show.secondsLeft = countdownSeconds;
    // The state must be in place before the presenter runs, because the view it builds reads it.
    showing = std::move(show);
    ++impressions;
    if (presenter) presenter(*this);
}

void DesktopAdNetwork::Close() {
    if (!showing) return;
    // The record is moved out and cleared before any event, so handlers see no ad on screen and
    // one of them may start the next show.
    Showing ended = std::move(*showing);
    showing.reset();
    const std::string unit = ended.info.AdUnitIdentifier;
    // Closing before the first Update would otherwise skip the displayed event, which has to
    // precede the others.
    if (!ended.displayedSent) OnRewardedAdDisplayedEvent.Raise(unit, ended.info);
    const bool rewarded = ended.secondsLeft <= 0.0f;
    if (rewarded) OnRewardedAdReceivedRewardEvent.Raise(unit, ended.info);
    OnRewardedAdHiddenEvent.Raise(unit, ended.info);
    if (rewarded) OnRewardedAdRevenuePaidEvent.Raise(unit, ended.info);
}

void DesktopAdNetwork::Click() {
    if (showing) OnRewardedAdClickedEvent.Raise(showing->info.AdUnitIdentifier, showing->info);
}

std::vector<DesktopAdNetwork::DebuggerRow> DesktopAdNetwork::DebuggerRows() const {
    auto yesNo = [](bool value) { return std::string(value ? "yes" : "no"); };
    auto number = [](double value, int decimals) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return std::string(text);
    };
    std::string ready;
    for (const std::string& unit : readyUnits) ready += (ready.empty() ? "" : ", ") + unit;
    std::string loading;
    for (const PendingLoad& load : loads) loading += (loading.empty() ? "" : ", ") + load.adUnitId;
    return {
        {"Network", NetworkName},
        {"Initialised", yesNo(initialized)},
        {"User consent", yesNo(hasUserConsent)},
        {"Age restricted", yesNo(ageRestricted)},
        {"Do not sell", yesNo(doNotSell)},
        {"Ready units", ready.empty() ? "none" : ready},
        {"Loading", loading.empty() ? "none" : loading},
        {"Showing", showing ? showing->info.AdUnitIdentifier + " (" + number(showing->secondsLeft, 1) + " s left)" : "no"},
        {"Impressions", std::to_string(impressions)},
        {"Load time", number(loadSeconds, 1) + " s"},
        {"Fill rate", number(static_cast<double>(fillRate) * 100.0, 0) + " %"},
        {"Countdown", number(countdownSeconds, 1) + " s"},
    };
}

void DesktopAdNetwork::ShowMediationDebugger() {
    std::string line;
    // Joins the rows into one log line, such as "Network: DesktopAds; Initialised: yes".
    for (const DebuggerRow& row : DebuggerRows()) line += (line.empty() ? "" : "; ") + row.name + ": " + row.value;
    Log::Info(std::string(kPrefix) + line);
    if (debuggerPresenter) debuggerPresenter(*this);
}

void DesktopAdNetwork::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (initializedPending) {
        initializedPending = false;
        // Set before the event so that handlers already find IsInitialized true.
        initialized = true;
        OnSdkInitializedEvent.Raise(ConsentDialogState::DoesNotApply);
    }
    if (!loads.empty()) {
        std::vector<std::string> finished;
        for (PendingLoad& load : loads) {
            load.secondsLeft -= dt;
            if (load.secondsLeft <= 0.0f) finished.push_back(load.adUnitId);
        }
        // Finished loads leave the list before their events go out: a handler that calls
        // LoadRewardedAd would otherwise find the old entry and start nothing, or change the list
        // during the loop.
        loads.erase(std::remove_if(loads.begin(), loads.end(), [](const PendingLoad& l) { return l.secondsLeft <= 0.0f; }),
                    loads.end());
        for (const std::string& unit : finished) FinishLoad(unit);
    }
    if (showing) {
        if (!showing->displayedSent) {
            showing->displayedSent = true;
            OnRewardedAdDisplayedEvent.Raise(showing->info.AdUnitIdentifier, showing->info);
            return; // the countdown starts counting from the frame the ad is on screen
        }
        // Stops at exactly 0, so a long frame never shows negative time; SecondsLeft, CanClose and
        // the reward test in Close all read this value.
        showing->secondsLeft = std::max(0.0f, showing->secondsLeft - dt);
        if (!presenter && showing->secondsLeft <= 0.0f) Close();
    }
}

} // namespace engine
