#pragma once
// The desktop's analytics provider: it stands in for the outside analytics SDKs and records every
// hub event, with its custom fields as their own JSON values, in the event file (PLEventFile).
// Line names: a progression event is named after its status ("Start"), a design event after its id,
// an ad event "action-type" ("RewardReceived-RewardedVideo"), an ad impression "custom_ad_impression".
// Events are recorded from the moment the provider wakes, so nothing sent before the hub starts is lost.

#include "services/publisher/PLAnalyticsAbstract.h"

namespace Pellora {

class PLLocalAnalyticsProvider : public PLAnalyticsAbstract<PLLocalAnalyticsProvider> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Local Analytics"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("Analytics"); }
    /// Adds the ad-impression handlers to the hub registrations of the base.
    void InitializeCallbacks() override;
    /// Runs through the hub's Init; a second call only warns.
    void Initialize() override;

    void ProgressionEvent(LevelStatus status, const std::string& level, const std::string& design,
                          int score) override;
    void DesignEventSimple(const std::string& eventId, float value) override;
    void DesignEventDictio(const std::string& eventId, const PLAnalytics::Fields& fields, float value) override;
    void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) override;

    /// True once the hub's Init reached this provider.
    bool IsInitialized() const { return initialized; }

private:
    bool initialized = false;
};

} // namespace Pellora
