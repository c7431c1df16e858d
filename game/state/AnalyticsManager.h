#pragma once
// The game's analytics: turns the game manager's level and rewarded-ad events into publisher
// analytics events, reports shares and hands the player's analytics consent on. Its subscriptions
// are members, so they end with the component. The small scene components below report configured
// level completions and level starts to attribution and start the progression analytics.

#include "game/state/CatalogueEnums.h"
#include "game/state/RewardedAdTrigger.h"
#include "game/state/ShowResult.h"

#include "engine/core/Event.h"
#include "framework/Utils/MonoSingleton.h"

#include <string>
#include <vector>

namespace Vantorra::Data {
class DesignData;
class LevelData;
} // namespace Vantorra::Data

namespace Vantorra::Analytics {

class AnalyticsManager : public Kestrion::Utils::MonoSingleton<AnalyticsManager> {
public:
    bool IsInitialized() const { return isInitialized; }

    /// "Level" or "VIPLevel" followed by the level's index in its own list plus one, at least three
    /// digits ("Level003"); empty without a level.
    static std::string GetAnalyticsLevelId(const Data::LevelData* level);
    /// The rewarded-ad trigger of claiming an accessory of `type`; Unknown (logged) for any other.
    static Ads::RewardedAdTrigger GetTriggerForAccessory(Data::AccessoryType type);
    /// True while the player has refused analytics consent (the engine analytics' limit flag).
    static bool LimitUserTracking() { return limitUserTracking; }

    /// Subscribes to the game manager's events.
    void Init() override;
    void OnDestroy() override;

    /// The player shared a design.
    void OnUserShare(const Data::LevelData* level, const Data::DesignData* design);
    /// The analytics part of the consent settings; refusal also asks attribution to forget the user.
    void SetUserConsent(bool hasConsent);
    void OnAdsInitialised(bool initialised) { isInitialized = initialised; }

    void OnLevelStarted(Data::LevelData* level, Data::DesignData* design);
    void OnLevelComplete(Data::LevelData* level, Data::DesignData* design, int score);
    void OnRewardedAdStarted(Data::LevelData* level, Ads::RewardedAdTrigger trigger);
    void OnRewardedAdComplete(Data::LevelData* level, Ads::RewardedAdTrigger trigger, Ads::ShowResult result);

private:
    static inline bool limitUserTracking = false;
    bool isInitialized = false;
    std::vector<engine::Subscription> subscriptions;
};

/// One attribution token sent when a level number completes.
struct LevelTrackingData {
    int levelNumber = 0;
    std::string attributionToken;
};

/// Sends the configured attribution tokens when their level numbers complete.
class AttributionLevelTracking : public engine::Behaviour {
public:
    /// The component that woke last; nullptr once it is destroyed.
    static AttributionLevelTracking* Instance() { return instance.Get(); }
    std::vector<LevelTrackingData> levelTrackingData;

    void Awake() override;
    /// `levelNumber` is the level's index in its list plus one; every matching entry, in list order.
    void OnLevelCompleted(int levelNumber);

private:
    static inline engine::Ref<AttributionLevelTracking> instance;
};

/// Starts the progression analytics before its first frame.
class ProgressionAnalyticsBootstrap : public engine::Behaviour {
public:
    void Start() override;
};

/// Reports a level start to attribution and the event analytics when placed in a scene.
class TrackingEventLevel : public engine::Behaviour {
public:
    std::string levelToken;
    std::string eventAnalyticsEventName;
    void Start() override;
};

} // namespace Vantorra::Analytics
