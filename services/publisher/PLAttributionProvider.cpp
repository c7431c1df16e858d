/*
 * Counts days, sessions and rewarded ads in PlayerPrefs and writes attribution records through
 * PLEventFile. InitializeCallbacks updates the stored dates and counters right away, while
 * Initialize waits for the PLMMP hub and reads the firstLaunch flag set by that earlier step. The
 * settings must be filled in before InitializeCallbacks, because the retention tokens are already
 * used there. Ad revenue comes in separately, through the PLMediation events.
 */
#include "services/publisher/PLAttributionProvider.h"

#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLEventFile.h"
#include "services/publisher/PLMediation.h"

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/ValueText.h"

#include <optional>

namespace Pellora {

namespace {

using engine::PlayerPrefs;

// A missing key gives none. InitializePlayerPrefs checks the first date's key beforehand, so there
// none can only mean unreadable text.
std::optional<engine::DateTime> StoredDate(const char* key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return engine::ParseDate(PlayerPrefs::GetString(key));
}

std::string NowText() { return engine::FormatDate(engine::Clock::UtcNow()); }

} // namespace

// Counts full spans of 24 hours, not calendar days: from 23:00 to 01:00 the next night is 0, and
// 47 hours are 1. A clock that was set back gives 0 rather than a negative count.
int PLAttributionProvider::WholeDaysBetween(const engine::DateTime& from, const engine::DateTime& to) {
    const std::int64_t ticks = to.ToUniversalTime().Ticks() - from.ToUniversalTime().Ticks();
    if (ticks <= 0) return 0;
    return static_cast<int>(ticks / engine::TimeSpan::TicksPerDay);
}

void PLAttributionProvider::InitializeCallbacks() {
    Keep(PLMMP::Initialisation.Add([this] { Initialize(); }));
    InitializePlayerPrefs();
    for (PLMediation::RevenueEvent* event : PLMediation::AllRevenueEvents())
        Keep(event->Add([this](const std::string& format, const PLadInfo& info) { OnAdRevenue(format, info); }));
}

void PLAttributionProvider::InitializePlayerPrefs() {
    const engine::DateTime now = engine::Clock::UtcNow();
    if (PlayerPrefs::HasKey(DateFirstKey)) {
        const std::optional<engine::DateTime> first = StoredDate(DateFirstKey);
        if (!first) {
            LogWarning("Unreadable first connection date; counting from now");
            PlayerPrefs::SetString(DateFirstKey, NowText());
        }
        // An unreadable date counts as day 0, which matches no milestone below.
        daysSinceFirstConnection = first ? WholeDaysBetween(*first, now) : 0;
        const std::array<std::pair<int, const std::string*>, 4> milestones = {
            {{1, &settings.retentionDay1Token}, {3, &settings.retentionDay3Token},
             {5, &settings.retentionDay5Token}, {7, &settings.retentionDay7Token}}};
        for (const auto& [day, token] : milestones) {
            // The day has to match exactly: a player who comes on day 2 and next on day 4 gets no
            // day 3 event. The flag stops a second launch on the same day from reporting again.
            if (daysSinceFirstConnection != day || PlayerPrefs::HasKey(RetentionFlagKey(day))) continue;
            // The flag is set even if the token is empty, in which case TrackEvent writes nothing.
            PlayerPrefs::SetInt(RetentionFlagKey(day), day);
            TrackEvent(*token);
        }
    } else {
        // The missing first date is what marks a first launch; Initialize uses the flag to report
        // the attribution once.
        firstLaunch = true;
        PlayerPrefs::SetInt("playtime", 0);
        PlayerPrefs::SetString(DateFirstKey, NowText());
        daysSinceFirstConnection = 0;
    }
    // Has to be read before DateLastKey is overwritten below, or the difference would be 0 at each
    // launch.
    const std::optional<engine::DateTime> last = StoredDate(DateLastKey);
    daysSinceLastConnection = last ? WholeDaysBetween(*last, now) : 0;
    PlayerPrefs::SetString(DateLastKey, NowText());
    // The date moves with each launch, so "today" means less than 24 hours since the previous one:
    // launches 20 hours apart keep counting up. The first session is number 0, the next one 1.
    if (PlayerPrefs::HasKey("nbSession") && daysSinceLastConnection == 0) {
        nbSessionToday = PlayerPrefs::GetInt("nbSession") + 1;
        PlayerPrefs::SetInt("nbSession", nbSessionToday);
    } else {
        PlayerPrefs::SetInt("nbSession", 0);
        nbSessionToday = 0;
    }
    // The rewarded count starts over at each launch, so the thresholds in OnAdRevenue apply to a
    // single session.
    if (PlayerPrefs::HasKey("nbRV")) PlayerPrefs::SetInt("nbRV", 0);
    nbRV = 0;
    PlayerPrefs::SetInt("sessionLenght", 0);
    // The milestone flags must outlive a crash, or a milestone would be reported twice.
    PlayerPrefs::Save();
}

void PLAttributionProvider::Initialize() {
    Log("Initiallization started");
    // Without this guard, a second raise of the hub's event would write another start record.
    if (started) {
        LogWarning("Already started");
        return;
    }
    started = true;
    PLEventFile::Append("attribution_start", {{"kind", "attribution"},
                                              {"evt", "attribution_start"},
                                              {"app_token", settings.AppToken},
                                              {"environment", settings.environment},
                                              {"log_level", settings.logLevel},
                                              {"preinstall_tracking", true}});
    // A desktop install has no campaign behind it: it is attributed once, as organic.
    if (firstLaunch) OnAttributionChanged("Organic");
}

void PLAttributionProvider::TrackEvent(const std::string& token) {
    // An empty token means that the event is not configured, so callers can pass tokens without
    // checking them.
    if (token.empty()) return;
    PLEventFile::Append(token, {{"kind", "attribution"}, {"evt", token}});
}

void PLAttributionProvider::OnAdRevenue(const std::string& format, const PLadInfo& info) {
    if (format == "REWARDED") {
        nbRV = PlayerPrefs::GetInt("nbRV") + 1;
        PlayerPrefs::SetInt("nbRV", nbRV);
        // This record carries revenue 0.0 because the ad_revenue record below holds the real
        // amount; adding up both does not count it twice.
        PLEventFile::Append(settings.rewardedEventToken, {{"kind", "attribution"},
                                                          {"evt", settings.rewardedEventToken},
                                                          {"revenue", 0.0},
                                                          {"currency", "USD"}});
        // settings.nbRV lists the thresholds, while the member nbRV is the running count. The
        // token sits at the same index, so nbRVToken needs at least as many entries: with
        // thresholds {5, 10}, the tenth ad sends nbRVToken[1].
        for (std::size_t i = 0; i < settings.nbRV.size(); ++i) {
            if (nbRV != settings.nbRV[i]) continue;
            TrackEvent(settings.nbRVToken[i]);
            break;
        }
    }
    PLEventFile::Append("ad_revenue", {{"kind", "attribution"},
                                       {"evt", "ad_revenue"},
                                       {"source", "PelloraMediation"},
                                       {"format", format},
                                       {"revenue", info.Revenue},
                                       {"currency", "USD"},
                                       {"network", info.NetworkName},
                                       {"ad_unit", info.AdUnitIdentifier},
                                       {"placement", info.Placement}});
}

void PLAttributionProvider::OnAttributionChanged(const std::string& network) {
    Log("Attribution changed");
    // Goes through the analytics hub as "NetworkAttribution:Organic", not to the event file.
    // PLAPIManager drops it if it has not been initialized by then.
    PLAnalytics::NewDesignEvent("NetworkAttribution:" + network, 0.0f);
}

void PLAttributionProvider::ForgetUser() {
    forgotten = true;
    PLEventFile::Append("third_party_sharing_disabled",
                        {{"kind", "attribution"}, {"evt", "third_party_sharing_disabled"}});
    PLEventFile::Append("gdpr_forget_me", {{"kind", "attribution"}, {"evt", "gdpr_forget_me"}});
}

} // namespace Pellora
