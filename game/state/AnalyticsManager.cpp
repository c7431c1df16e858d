/*
 * Init subscribes to four game manager events, and each handler turns its event into a progression
 * or design event for PLAnalytics, naming the level through GetAnalyticsLevelId. Level events need
 * both a level and a design, while ad events are sent without a level too. The subscribed lambdas
 * hold this, so they must be dropped before the component goes away. The scene components below
 * work on their own: they look up their provider when needed and skip it when none is found.
 */
#include "game/state/AnalyticsManager.h"

#include "game/state/DesignData.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelLibrary.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLAttributionProvider.h"
#include "services/publisher/PLEventFile.h"
#include "services/publisher/PLLocalAnalyticsProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <cstdio>

namespace Vantorra::Analytics {

namespace {

const char* kLogPrefix = "[AnalyticsManager]::";

// Gives a string such as "RewardedAdStarted:<trigger>:Level003". Without a level the last part is
// empty, so the string ends in a colon.
std::string TriggerEvent(const char* name, const Data::LevelData* level, Ads::RewardedAdTrigger trigger) {
    return std::string(name) + ":" + Ads::ToString(trigger) + ":" + AnalyticsManager::GetAnalyticsLevelId(level);
}

// Looks the provider up afresh at each call, so callers must check the result for nullptr.
Pellora::PLAttributionProvider* Attribution() {
    return engine::FindObjectOfType<Pellora::PLAttributionProvider>();
}

} // namespace

std::string AnalyticsManager::GetAnalyticsLevelId(const Data::LevelData* level) {
    if (level == nullptr) return {};
    // Stays -1 when there is no game manager or library to ask, which gives "Level000". A level at
    // index 2 gives "Level003".
    int index = -1;
    if (Game::GameManager* game = Game::GameManager::Instance())
        if (Data::LevelLibrary* library = game->LevelLibrary()) index = library->GetLevelIndex(level);
    // Sixteen bytes are enough for a 32-bit int with its sign and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", index + 1);
    return std::string(level->LevelType() == Data::LevelType::VIP ? "VIPLevel" : "Level") + digits;
}

Ads::RewardedAdTrigger AnalyticsManager::GetTriggerForAccessory(Data::AccessoryType type) {
    // There is no default case, so a number outside the enumeration leaves the switch and reaches
    // the error log and Unknown below.
    switch (type) {
    case Data::AccessoryType::Laces: return Ads::RewardedAdTrigger::ClaimLacesAccessory;
    case Data::AccessoryType::ShoeBox: return Ads::RewardedAdTrigger::ClaimShoeboxAccessory;
    case Data::AccessoryType::PremiumPaint: return Ads::RewardedAdTrigger::ClaimPaintAccessory;
    case Data::AccessoryType::Brush: return Ads::RewardedAdTrigger::ClaimBrushAccessory;
    }
    engine::Log::Error(std::string(kLogPrefix) + "Trying to get trigger for invalid accessory type: " +
                       std::to_string(static_cast<int>(type)));
    return Ads::RewardedAdTrigger::Unknown;
}

void AnalyticsManager::Init() {
    using Game::GameManager;
    // The subscriptions are stored because each lasts only as long as its entry in the vector.
    subscriptions.emplace_back(GameManager::OnLevelStarted,
                               [this](Data::LevelData* level, Data::DesignData* design) { OnLevelStarted(level, design); });
    subscriptions.emplace_back(GameManager::OnLevelComplete,
                               [this](Data::LevelData* level, Data::DesignData* design, int score) {
                                   OnLevelComplete(level, design, score);
                               });
    subscriptions.emplace_back(GameManager::OnRewardedAdStarted,
                               [this](Data::LevelData* level, Ads::RewardedAdTrigger trigger) {
                                   OnRewardedAdStarted(level, trigger);
                               });
    subscriptions.emplace_back(GameManager::OnRewardedAdComplete,
                               [this](Data::LevelData* level, Ads::RewardedAdTrigger trigger, Ads::ShowResult result) {
                                   OnRewardedAdComplete(level, trigger, result);
                               });
}

// Ends the subscriptions right away, so no later event can reach a lambda whose this is gone.
void AnalyticsManager::OnDestroy() { subscriptions.clear(); }

void AnalyticsManager::OnLevelStarted(Data::LevelData* level, Data::DesignData* design) {
    if (level == nullptr || design == nullptr) return;
    // A start has no score yet, so -1 is passed in its place; completion passes the real one.
    Pellora::PLAnalytics::NewProgressionEvent(Pellora::LevelStatus::Start, GetAnalyticsLevelId(level), design->Id(), -1);
}

void AnalyticsManager::OnLevelComplete(Data::LevelData* level, Data::DesignData* design, int score) {
    if (level == nullptr || design == nullptr) return;
    Pellora::PLAnalytics::NewProgressionEvent(Pellora::LevelStatus::Complete, GetAnalyticsLevelId(level),
                                              design->Id(), score);
}

void AnalyticsManager::OnRewardedAdStarted(Data::LevelData* level, Ads::RewardedAdTrigger trigger) {
    Pellora::PLAnalytics::NewDesignEvent(TriggerEvent("RewardedAdStarted", level, trigger), 0.0f);
}

// The result doesn't enter the event, so each outcome of an ad reports the same string.
void AnalyticsManager::OnRewardedAdComplete(Data::LevelData* level, Ads::RewardedAdTrigger trigger, Ads::ShowResult) {
    Pellora::PLAnalytics::NewDesignEvent(TriggerEvent("RewardedAdComplete", level, trigger), 0.0f);
}

// Neither argument is read, so both may be null.
void AnalyticsManager::OnUserShare(const Data::LevelData*, const Data::DesignData*) {
    Pellora::PLAnalytics::NewDesignEvent("SharePressed", 0.0f);
}

void AnalyticsManager::SetUserConsent(bool hasConsent) {
    // The desktop has no social-network SDK; its automatic app-event logging follows consent anyway.
    engine::Log::Info(std::string(kLogPrefix) + "Auto log app events enabled: " + (hasConsent ? "true" : "false"));
    // Only a refusal reaches the provider; giving consent later just clears the flag below.
    if (!hasConsent) {
        if (Pellora::PLAttributionProvider* attribution = Attribution()) attribution->ForgetUser();
    }
    // The flag is static, so LimitUserTracking can be asked without an instance.
    limitUserTracking = !hasConsent;
    engine::Log::Info(std::string(kLogPrefix) + "Limit user tracking: " + (limitUserTracking ? "true" : "false"));
}

void AttributionLevelTracking::Awake() { instance = this; }

void AttributionLevelTracking::OnLevelCompleted(int levelNumber) {
    Pellora::PLAttributionProvider* attribution = Attribution();
    if (attribution == nullptr) return;
    // The loop goes on after a match, so two entries for level 5 send two tokens.
    for (const LevelTrackingData& entry : levelTrackingData)
        if (entry.levelNumber == levelNumber) attribution->TrackEvent(entry.attributionToken);
}

void ProgressionAnalyticsBootstrap::Start() {
    // The IsInitialized test keeps a provider that is already running from being initialised
    // again.
    if (auto* provider = engine::FindObjectOfType<Pellora::PLLocalAnalyticsProvider>();
        provider != nullptr && !provider->IsInitialized())
        provider->Initialize();
}

void TrackingEventLevel::Start() {
    // A trace line, not an error: it must not count among the run's errors.
    engine::Log::Info("TrackingEventLevel :: level start tracked");
    // The token is sent even when the event name is empty; an empty name only skips the event file
    // entry.
    if (Pellora::PLAttributionProvider* attribution = Attribution()) attribution->TrackEvent(levelToken);
    if (!eventAnalyticsEventName.empty())
        Pellora::PLEventFile::Append(eventAnalyticsEventName, {{"kind", "event"}, {"evt", eventAnalyticsEventName}});
}

} // namespace Vantorra::Analytics
