// A whole first design, played headless by the scripted players on a new player: painted, laced,
// boxed through the design-complete screen, tallied on the level-complete screen and continued. The
// report shows the design with its stored price, the saved document holds it, and a second run over
// the same data folder (no autoplay) still reports it at that price.

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class AutoplayBoxing : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("sneakers-e2e-box-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        engine::PlayerPrefs::SetStore(nullptr);
        if (!HasFailure()) fs::remove_all(folder);
    }

    /// Runs the game headless with `arguments` and returns its report (null when it wrote none).
    Json Run(const std::string& name, const std::string& arguments) {
        const fs::path report = folder / (name + ".json");
        const fs::path log = folder / (name + ".log");
        const std::string command = std::string("'") + SNEAKERS_EXECUTABLE + "' --headless " + arguments +
                                    " --data-dir '" + (folder / "data").string() + "' --report '" +
                                    report.string() + "' > '" + log.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "see " << log;
        std::ifstream in(report);
        if (!in) return nullptr;
        return Json::parse(in);
    }

    /// The completed design `designId` of level `levelId` in a report's list, or null.
    static Json ReportedDesign(const Json& report, const std::string& levelId, const std::string& designId) {
        if (!report.contains("completedDesigns") || !report["completedDesigns"].is_array()) return nullptr;
        for (const Json& design : report["completedDesigns"])
            if (design.value("levelId", "") == levelId && design.value("id", "") == designId) return design;
        return nullptr;
    }

    /// The saved record of that design in the preferences file the runs share, or null.
    Json SavedDesign(const std::string& levelId, const std::string& designId) {
        engine::PlayerPrefs::SetStore(
            std::make_unique<engine::SqlitePrefsStore>(folder / "data" / engine::SqlitePrefsStore::FileName));
        if (!engine::PlayerPrefs::HasKey("SaveData")) return nullptr;
        const Json document = Json::parse(engine::PlayerPrefs::GetString("SaveData"));
        engine::PlayerPrefs::SetStore(nullptr);
        if (!document.contains("UserData")) return nullptr;
        const Json player = Json::parse(document["UserData"].get<std::string>());
        for (const Json& level : player.value("completedLevels", Json::array()))
            if (level.value("LevelID", "") == levelId)
                for (const Json& design : level.value("Designs", Json::array()))
                    if (design.value("DesignID", "") == designId) return design;
        return nullptr;
    }

    fs::path folder;
};

TEST_F(AutoplayBoxing, TheFirstDesignIsBoxedContinuedAndKeptAtItsPriceAcrossARestart) {
    const Json first = Run("first", "--autoplay --seconds 60");
    ASSERT_TRUE(first.is_object()) << "no report; see " << folder / "first.log";

    // The design passes through lacing on its way to the box.
    ASSERT_TRUE(first.contains("lacing") && first["lacing"].is_object()) << first.dump(2);
    EXPECT_GE(first["lacing"]["finished"].get<int>(), 1) << first["lacing"].dump(2);

    ASSERT_TRUE(first.contains("boxing") && first["boxing"].is_object()) << first.dump(2);
    const Json& boxing = first["boxing"];
    // The run may go on into the next design after the first; whatever it reached, no step ran twice
    // for one box: a box opens once per boxing, takes two shoes and closes on them once.
    const int started = boxing["boxingStarted"].get<int>();
    const int opened = boxing["boxesOpened"].get<int>();
    const int dropped = boxing["shoesDropped"].get<int>();
    const int finished = boxing["finished"].get<int>();
    const int continued = boxing["levelsContinued"].get<int>();
    EXPECT_GE(continued, 1) << boxing.dump(2);
    EXPECT_GE(finished, continued);
    EXPECT_GE(dropped, 2 * finished);
    EXPECT_LE(dropped, 2 * opened);
    EXPECT_LE(opened, started);
    EXPECT_LE(finished, opened);

    // The first design the boxer saw through: the new player's first guided design.
    ASSERT_TRUE(boxing["continued"].is_array() && !boxing["continued"].empty()) << boxing.dump(2);
    const Json& shown = boxing["continued"][0];
    const std::string levelId = shown["levelId"];
    const std::string designId = shown["designId"];
    EXPECT_EQ(levelId, "Shoe_Runner");
    const Json reported = ReportedDesign(first, levelId, designId);
    ASSERT_TRUE(reported.is_object()) << first.dump(2);
    EXPECT_EQ(reported["rating"], shown["rating"]);
    const double price = reported["price"].get<double>();
    EXPECT_EQ(price, shown["price"].get<double>()) << "the stored price is the one the screen showed";
    // The price is a whole-dollar value: the rating's price, plus the bonus when its video was watched.
    EXPECT_GT(price, 0.0) << reported.dump();
    EXPECT_EQ(price, std::floor(price)) << reported.dump();
    // Once on its shelf the design sells every second (earning its price back over minutes), so the
    // balance of the new player has started to grow.
    EXPECT_GT(first["currency"].get<double>(), 0.0) << first.dump(2);

    const Json saved = SavedDesign(levelId, designId);
    ASSERT_TRUE(saved.is_object()) << "the saved document lacks " << levelId << "/" << designId;
    EXPECT_EQ(saved["Price"].get<double>(), price);
    EXPECT_EQ(saved["Rating"], reported["rating"]);

    const Json second = Run("second", "--frames 120");
    ASSERT_TRUE(second.is_object()) << "no report; see " << folder / "second.log";
    const Json again = ReportedDesign(second, levelId, designId);
    ASSERT_TRUE(again.is_object()) << second.dump(2);
    EXPECT_EQ(again["price"].get<double>(), price);
    EXPECT_EQ(again["rating"], reported["rating"]);
}

} // namespace
