#pragma once
// The attribution provider of the desktop build: it stands in for the outside attribution SDK and
// records what that SDK would be told (retention milestones, rewarded milestones, ad revenue, the
// install's attribution, privacy requests) as lines of the analytics event file (PLEventFile).
//
// The connection counters are recomputed when the provider wakes. "dateFirstCo" and "dateLastCo" are
// ISO 8601 UTC texts; a stored date that cannot be read is treated as now and rewritten, and a date in
// the future (the clock was set back) counts as zero days, never negative ones.

#include "services/publisher/PLMMP.h"
#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLadInfo.h"

#include "engine/text/DateTime.h"

#include <array>
#include <string>

namespace Pellora {

/// Editor data of the attribution provider: event tokens and the rewarded milestones.
struct PLAttributionSettings {
    std::string version = "4.38";
    std::string AppToken = "sneakers-desktop";
    std::string environment = "Production";
    std::string logLevel = "Info";
    std::string interstitialEventToken = "interstitial_shown";
    std::string rewardedEventToken = "rewarded_shown";
    std::string retentionDay1Token = "retention_day_1";
    std::string retentionDay3Token = "retention_day_3";
    std::string retentionDay5Token = "retention_day_5";
    std::string retentionDay7Token = "retention_day_7";
    /// Rewarded impressions in one launch at which the matching token is sent.
    std::array<int, 5> nbRV = {1, 3, 5, 10, 20};
    std::array<std::string, 5> nbRVToken = {"rewarded_1", "rewarded_3", "rewarded_5", "rewarded_10",
                                            "rewarded_20"};
};

class PLAttributionProvider : public PLModuleChild<PLAttributionProvider> {
public:
    static constexpr const char* DateFirstKey = "dateFirstCo";
    static constexpr const char* DateLastKey = "dateLastCo";
    /// The retention flag of day `day` holds `day` once its event was sent.
    static std::string RetentionFlagKey(int day) { return "retentionDay" + std::to_string(day); }

    PLAttributionSettings settings;
    int daysSinceFirstConnection = 0;
    int daysSinceLastConnection = 0;
    int nbSessionToday = 0;
    int nbRV = 0;

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Attribution"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("MMP"); }
    /// Registers on the attribution hub, updates the connection counters and adds the revenue handler.
    void InitializeCallbacks() override;
    /// Starts the (recorded) attribution session; runs through PLMMP::Init.
    void Initialize() override;

    /// Records the attribution event `token` (nothing for an empty token).
    void TrackEvent(const std::string& token);
    /// One ad impression's revenue (format text as the mediation hub names it).
    void OnAdRevenue(const std::string& format, const PLadInfo& info);
    /// The install's attribution changed to `network`.
    void OnAttributionChanged(const std::string& network);
    /// The player refused consent: stop sharing with partners and forget the user.
    void ForgetUser();
    /// True once ForgetUser ran in this run.
    bool UserForgotten() const { return forgotten; }
    /// True once Initialize started the session.
    bool Started() const { return started; }

    /// Whole days from `from` to `to`, 0 when `to` is earlier.
    static int WholeDaysBetween(const engine::DateTime& from, const engine::DateTime& to);

private:
    void InitializePlayerPrefs();

    bool started = false;
    bool forgotten = false;
    bool firstLaunch = false;
};

} // namespace Pellora
