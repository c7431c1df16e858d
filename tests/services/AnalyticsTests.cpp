// The desktop analytics and attribution providers: what each hub event writes to the event file,
// the file's rotation, and the attribution provider's connection counters over a fake clock.

#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLAttributionProvider.h"
#include "services/publisher/PLEventFile.h"
#include "services/publisher/PLLocalAnalyticsProvider.h"
#include "services/publisher/PLMediation.h"
#include "tests/services/ServicesFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Pellora;
using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;
using engine::TimeSpan;

// Each line is parsed as its own JSON document. A file that can't be opened gives an empty vector,
// because the getline loop then never runs; a blank or malformed line makes parse throw, which
// fails the calling test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

PLadInfo Info(const std::string& unit, const std::string& network, double revenue) {
    PLadInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = network;
    info.Placement = "shop";
    info.Revenue = revenue;
    return info;
}

class AnalyticsTest : public servicestest::ServicesFixture {
protected:
    // The event file and the prefs are reached through static calls, so both are reset before a
    // test as well as after it; otherwise one test's counts or stored dates could leak into the
    // next.
    void SetUp() override {
        ServicesFixture::SetUp();
        PLEventFile::Reset();
        PlayerPrefs::SetStore(nullptr);
    }
    // The resets come after the base teardown so that they also cover whatever it still touches.
    void TearDown() override {
        ServicesFixture::TearDown();
        PLEventFile::Reset();
        PlayerPrefs::SetStore(nullptr);
    }
    // Reads the current file afresh on every call and leaves the rotated one out, so it reflects
    // what has been written up to that moment.
    std::vector<nlohmann::json> Lines() const { return ReadLines(DataFile(PLEventFile::FileName)); }
    /// The attribution events (kind "attribution") written since the last call.
    std::vector<std::string> NewAttributionEvents() {
        std::vector<std::string> names;
        const auto lines = Lines();
        // Starts at the first line not yet looked at, so a test can check one launch at a time.
        for (std::size_t i = seen; i < lines.size(); ++i)
            if (lines[i]["kind"] == "attribution") names.push_back(lines[i]["evt"]);
        // Moves past lines of every kind, not just the attribution ones. This works while the file
        // only grows: after a rotation the index could lie beyond the new file's end and events
        // would be missed.
        seen = lines.size();
        return names;
    }
    // Plain copies of the provider's counters, because the provider itself is gone by the time
    // Launch returns.
    struct Counters {
        int daysSinceFirstConnection = 0, daysSinceLastConnection = 0, nbSessionToday = 0;
    };
    /// A launch: the provider wakes at `now`, then goes away as at the end of a run.
    Counters Launch(DateTime now, const std::function<void(PLAttributionProvider&)>& during = {}) {
        // The fake clock has to be in place before the component is added, since the provider
        // takes its launch time on waking. The scope is declared after the clock and so is
        // destroyed before it.
        engine::FakeClock clock(now);
        engine::ScopedClock scope(clock);
        auto* object = engine::GameObject::Create("~Pellora.PLAttributionProvider");
        auto* provider = object->AddComponent<PLAttributionProvider>();
        // Runs after waking and before the counters are copied; an empty function is skipped.
        if (during) during(*provider);
        const Counters counters{provider->daysSinceFirstConnection, provider->daysSinceLastConnection,
                                provider->nbSessionToday};
        // Destroyed at once rather than left for later, so two launches in one test never have two
        // providers alive and listening together.
        engine::Object::DestroyImmediate(object);
        return counters;
    }
    std::size_t seen = 0;
};

TEST_F(AnalyticsTest, EveryHubEventIsOneLineWithItsFieldsAsValues) {
    // The provider has to exist before the events are raised, as it is what writes them. The lines
    // are then checked by index, in the order of the calls.
    engine::GameObject::Create("~Pellora.PLLocalAnalyticsProvider")->AddComponent<PLLocalAnalyticsProvider>();
    PLAnalytics::NewProgressionEvent(LevelStatus::Start, "Level003", "D1", -1);
    PLAnalytics::NewProgressionEvent(LevelStatus::Complete, "VIPLevel002", "D2", 2);
    PLAnalytics::NewDesignEvent("SharePressed", 0.0f);
    PLAnalytics::NewDesignEvent("Shop", PLAnalytics::Fields{{"coins", 12}, {"vip", true}, {"name", std::string("Air")},
                                                            {"ratio", 0.5}},
                                1.5f);
    PLAnalytics::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "X", "");
    // This event comes through the mediation hub instead of PLAnalytics. Its first argument ends
    // up as the ad_format of the line, and the network name as ad_source.
    PLMediation::OnRewardedAdRevenuePaidEvent.Raise("REWARDED", Info("unit-1", "NetA", 0.02));

    const auto lines = Lines();
    // An assert, because the checks below index up to lines[5] and must not run on a shorter
    // vector.
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& line : lines) EXPECT_TRUE(line["ts"].is_number_integer()) << line;
    EXPECT_EQ(lines[0]["evt"], "Start");
    EXPECT_EQ(lines[0]["level"], "Level003");
    EXPECT_EQ(lines[0]["sub_level"], "D1");
    EXPECT_FALSE(lines[0].contains("score")) << "a score of -1 means none";
    EXPECT_EQ(lines[1]["score"], 2);
    EXPECT_EQ(lines[2]["evt"], "SharePressed");
    EXPECT_EQ(lines[2]["value"], 0.0);
    // JSON objects compare by key, so the order of the fields doesn't matter. The fractions 0.5
    // and 1.5 are exact in binary, which lets them survive the trip through text and compare
    // equal.
    EXPECT_EQ(lines[3]["fields"], nlohmann::json({{"coins", 12}, {"name", "Air"}, {"ratio", 0.5}, {"vip", true}}));
    EXPECT_EQ(lines[3]["value"], 1.5);
    EXPECT_EQ(lines[4]["evt"], "RewardReceived-RewardedVideo");
    EXPECT_EQ(lines[4]["sdk"], "X");
    EXPECT_EQ(lines[4]["placement"], "");
    EXPECT_EQ(lines[5]["evt"], "custom_ad_impression");
    EXPECT_EQ(lines[5]["ad_source"], "NetA");
    EXPECT_EQ(lines[5]["ad_format"], "REWARDED");

    // Counts are keyed by the same name as "evt". A name that was never counted makes at() throw,
    // so a missing event fails the test too.
    const auto& counts = PLEventFile::Counts();
    EXPECT_EQ(counts.at("Start"), 1);
    EXPECT_EQ(counts.at("SharePressed"), 1);
    EXPECT_EQ(counts.at("RewardReceived-RewardedVideo"), 1);
}

TEST_F(AnalyticsTest, TheFileRotatesAtTheCapWithoutLosingTheNewestLines) {
    // The evt and n fields alone take at least 17 characters a line, so 30 lines come to over 500
    // bytes and pass the cap at least once.
    PLEventFile::SetCapBytes(400);
    for (int i = 0; i < 30; ++i) PLEventFile::Append("E", {{"evt", "E"}, {"n", i}});
    const auto current = Lines();
    const auto rotated = ReadLines(DataFile(PLEventFile::RotatedFileName));
    // Both are asserted because back() and front() below are undefined on an empty vector.
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_LE(std::filesystem::file_size(DataFile(PLEventFile::FileName)), 400u);
    // The newest lines are in the current file, the ones just before them in the rotated one.
    EXPECT_EQ(current.back()["n"], 29);
    // No line is lost at the boundary: if the rotated file ends with n = 19, the current one must
    // begin with n = 20.
    EXPECT_EQ(rotated.back()["n"].get<int>() + 1, current.front()["n"].get<int>());
    // The count covers every append, however the lines are split between the files.
    EXPECT_EQ(PLEventFile::Counts().at("E"), 30);
}

TEST_F(AnalyticsTest, ConnectionCountersFollowTheDaysBetweenLaunches) {
    const DateTime install(2026, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);
    // One launch. sinceInstall is measured from the install time, while daysLast is measured from
    // the row before. sessionsToday counts earlier launches, so the first of a day gives 0.
    struct Row {
        const char* what;
        TimeSpan sinceInstall;
        int daysFirst, daysLast, sessionsToday;
        std::vector<std::string> attribution;
    };
    // The rows build on each other through the stored dates, so their order matters. Days are
    // whole elapsed ones: "day 3" comes 72 - 30 = 42 hours after the row before, which gives 1
    // although two midnights have passed. With the clock set back both differences are negative
    // and give 0, and the launch counts as another session. The earlier date is still stored, so
    // "day 7" finds 7 - (-2) = 9 days.
    const std::vector<Row> rows = {
        {"first launch", TimeSpan::FromDays(0), 0, 0, 0, {}},
        {"same day", TimeSpan::FromHours(5), 0, 0, 1, {}},
        {"same day again", TimeSpan::FromHours(6), 0, 0, 2, {}},
        {"one day later", TimeSpan::FromHours(30), 1, 1, 0, {"retention_day_1"}},
        {"day 3", TimeSpan::FromDays(3), 3, 1, 0, {"retention_day_3"}},
        {"day 3 again", TimeSpan::FromDays(3.1), 3, 0, 1, {}},
        {"clock set back", TimeSpan::FromDays(-2), 0, 0, 2, {}},
        {"day 7", TimeSpan::FromDays(7), 7, 9, 0, {"retention_day_7"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Counters result = Launch(install + row.sinceInstall);
        EXPECT_EQ(result.daysSinceFirstConnection, row.daysFirst);
        EXPECT_EQ(result.daysSinceLastConnection, row.daysLast);
        EXPECT_EQ(result.nbSessionToday, row.sessionsToday);
        // The whole list is compared, so a retention event sent twice for the same day would fail,
        // as on "day 3 again".
        EXPECT_EQ(NewAttributionEvents(), row.attribution);
    }
    // The dates are ISO 8601 text, whatever the device's date format.
    EXPECT_EQ(PlayerPrefs::GetString(PLAttributionProvider::DateFirstKey), "2026-03-10T12:00:00Z");
    EXPECT_EQ(PlayerPrefs::GetString(PLAttributionProvider::DateLastKey), "2026-03-17T12:00:00Z");
    EXPECT_EQ(PlayerPrefs::GetInt("playtime"), 0);
}

// Stored text that doesn't parse must not produce a huge day count: both counters fall back to 0
// and the first date is replaced with the current time. The kept playtime shows that an unreadable
// date still marks an earlier launch.
TEST_F(AnalyticsTest, AnUnreadableStoredDateCountsFromNowAndIsRewritten) {
    PlayerPrefs::SetString(PLAttributionProvider::DateFirstKey, "3/10/2026 12:00:00 PM");
    PlayerPrefs::SetString(PLAttributionProvider::DateLastKey, "garbage");
    PlayerPrefs::SetInt("playtime", 4200);
    const DateTime now(2026, 4, 1, 8, 0, 0, 0, DateTimeKind::Utc);
    const Counters result = Launch(now);
    EXPECT_EQ(result.daysSinceFirstConnection, 0);
    EXPECT_EQ(result.daysSinceLastConnection, 0);
    EXPECT_EQ(PlayerPrefs::GetString(PLAttributionProvider::DateFirstKey), "2026-04-01T08:00:00Z");
    EXPECT_EQ(PlayerPrefs::GetInt("playtime"), 4200) << "not a first launch";
}

TEST_F(AnalyticsTest, RewardedMilestonesCountWithinOneLaunch) {
    const DateTime now(2026, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);
    const PLadInfo info = Info("unit-1", "NetA", 0.02);
    // Builds the callback for Launch. count is captured by value because the parameter is gone
    // once the outer lambda returns; info outlives both launches, so a reference is enough.
    auto impressions = [&](int count) {
        return [&, count](PLAttributionProvider& provider) {
            // Set before the first impression, so that three impressions reach the milestones 1
            // and 3 but not 5.
            provider.settings.nbRV = {1, 3, 5, 10, 20};
            for (int i = 0; i < count; ++i) PLMediation::OnRewardedAdRevenuePaidEvent.Raise("REWARDED", info);
            PLMediation::OnBannerAdRevenuePaidEvent.Raise("BANNER", info);
        };
    };
    Launch(now, impressions(3));
    std::vector<std::string> tokens;
    // rfind with position 0 is a prefix test. "rewarded_shown" shares the prefix but isn't a
    // milestone, so it is left out.
    for (const std::string& name : NewAttributionEvents())
        if (name.rfind("rewarded_", 0) == 0 && name != "rewarded_shown") tokens.push_back(name);
    EXPECT_EQ(tokens, (std::vector<std::string>{"rewarded_1", "rewarded_3"}));
    // Three rewarded impressions and one banner: the banner counts as revenue but doesn't advance
    // the rewarded milestones.
    EXPECT_EQ(PLEventFile::Counts().at("ad_revenue"), 4);

    // The count starts again at the next launch.
    Launch(now + TimeSpan::FromHours(1), impressions(1));
    tokens.clear();
    for (const std::string& name : NewAttributionEvents())
        if (name.rfind("rewarded_", 0) == 0 && name != "rewarded_shown") tokens.push_back(name);
    EXPECT_EQ(tokens, (std::vector<std::string>{"rewarded_1"}));
}

TEST_F(AnalyticsTest, TheFirstStartAttributesTheInstallOnceAndRefusalForgetsTheUser) {
    engine::GameObject::Create("~Pellora.PLLocalAnalyticsProvider")->AddComponent<PLLocalAnalyticsProvider>();
    auto* provider = engine::GameObject::Create("~Pellora.PLAttributionProvider")->AddComponent<PLAttributionProvider>();
    // Started twice on purpose: the counts of 1 below show that the second call neither starts the
    // provider again nor attributes the install again.
    PLMMP::Init();
    PLMMP::Init();
    EXPECT_TRUE(provider->Started());
    EXPECT_EQ(PLEventFile::Counts().at("attribution_start"), 1);
    EXPECT_EQ(PLEventFile::Counts().at("NetworkAttribution:Organic"), 1);
    // One call has to set the flag and write both events, the forget request and the end of
    // third-party sharing.
    provider->ForgetUser();
    EXPECT_TRUE(provider->UserForgotten());
    EXPECT_EQ(PLEventFile::Counts().at("gdpr_forget_me"), 1);
    EXPECT_EQ(PLEventFile::Counts().at("third_party_sharing_disabled"), 1);
}

} // namespace
