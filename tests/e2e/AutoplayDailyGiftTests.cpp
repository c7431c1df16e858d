// --autoplay over a saved game whose daily gift of today is an accessory: the shopper claims it for
// a video, the ad watcher sees the video through, the accessory pop-up presents and unlocks the item
// and the collector's press on it hands the store's chain back, once. The report and the saved game
// must agree on what was given.

#include "tools/screen_tour/ScreenTour.h"

#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

TEST(AutoplayDailyGift, TheAccessoryIsGivenOnceThroughItsPopupAndTheStoreGoesOn) {
    const fs::path folder = fs::temp_directory_path() / ("sneakers-e2e-gift-" + std::to_string(::getpid()));
    const fs::path data = folder / "data";
    const fs::path report = folder / "report.json";
    const fs::path log = folder / "run.log";
    fs::remove_all(folder);
    ASSERT_EQ(tour::WriteSeed(tour::Seed::DailyGift, data), "");
    const std::string command = std::string("'") + SNEAKERS_EXECUTABLE +
                                "' --headless --autoplay --seconds 40 --data-dir '" + data.string() +
                                "' --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << log;
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report; see " << log;
    const Json result = Json::parse(in);
    std::stringstream logText;
    logText << std::ifstream(log).rdbuf();
    const std::string text = logText.str();

    // Day 3 of the schedule: the leather premium paint, owned once and reported.
    constexpr const char* Gift = "Paint_Leather";
    const Json& unlocked = result["unlockedAccessories"];
    ASSERT_TRUE(unlocked.is_array()) << result.dump(2);
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), Gift), 1) << unlocked.dump();
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "Brush_Stamp"), 1) << "day 2's brush counts too";
    EXPECT_EQ(Count(text, "autoplay: claiming today's gift"), 1u) << "see " << log;
    EXPECT_EQ(Count(text, "autoplay: collecting the new accessory"), 1u) << "see " << log;
    EXPECT_GE(result["ads"]["rewardedCompleted"].get<int>(), 1) << result["ads"].dump();
    EXPECT_EQ(result["ads"]["failed"], 0) << result["ads"].dump();
    // The chain went on past the pop-up, once, and the store's menu came back for the settings visit
    // and a shelf.
    const std::size_t collected = text.find("autoplay: collecting the new accessory");
    const std::size_t shelf = text.find("autoplay: tapping the shelf of");
    ASSERT_NE(collected, std::string::npos) << "see " << log;
    ASSERT_NE(shelf, std::string::npos) << "see " << log;
    ASSERT_LT(collected, shelf) << "see " << log;
    EXPECT_EQ(Count(text.substr(collected, shelf - collected), "GameFlowManager :: ProgressUnlockFlow"), 1u)
        << "see " << log;
    EXPECT_EQ(result["settings"]["opened"], 1) << result["settings"].dump();
    EXPECT_EQ(text.find("the settings visit did not finish"), std::string::npos) << "see " << log;
    EXPECT_EQ(result["challengesClaimed"], 0) << "challenges are off in this save";
    EXPECT_EQ(result["errors"], 0) << "see " << log;

    // The saved game: the gift day moved on by exactly this one item.
    engine::SqlitePrefsStore store(data / engine::SqlitePrefsStore::FileName);
    const auto saved = store.Get("SaveData");
    ASSERT_TRUE(saved.has_value());
    const Json document = Json::parse(std::get<std::string>(*saved));
    const Json player = Json::parse(document["UserData"].get<std::string>());
    EXPECT_EQ(player["unlockedGiftIds"], Json::array({"Laces_Rainbow", "Brush_Stamp", Gift}))
        << player["unlockedGiftIds"].dump();

    if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

} // namespace
