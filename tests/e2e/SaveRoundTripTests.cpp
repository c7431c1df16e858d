// Two headless runs over one data folder: the first starts a new player and saves; the saved player is
// then changed on disk the way a longer session would have left it, and the second run must report
// exactly that player, which it can only know by loading the first run's save.

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class SaveRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("sneakers-e2e-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        engine::PlayerPrefs::SetStore(nullptr);
        fs::remove_all(folder);
    }

    /// Runs the game headless for 120 frames and returns its report (null when it wrote none).
    Json Run(const std::string& name) {
        const fs::path report = folder / (name + ".json");
        const fs::path log = folder / (name + ".log");
        const std::string command = std::string("'") + SNEAKERS_EXECUTABLE +
                                    "' --headless --frames 120 --data-dir '" + (folder / "data").string() +
                                    "' --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << "see " << log;
        std::ifstream in(report);
        if (!in) return nullptr;
        return Json::parse(in);
    }

    /// Opens the run's preferences file for the test itself.
    void OpenPrefs() {
        engine::PlayerPrefs::SetStore(
            std::make_unique<engine::SqlitePrefsStore>(folder / "data" / engine::SqlitePrefsStore::FileName));
    }

    fs::path folder;
};

TEST_F(SaveRoundTrip, TheSecondRunContinuesTheFirstRunsPlayer) {
    const Json first = Run("first");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["currency"], 0.0);
    EXPECT_EQ(first["completedDesigns"], Json::array());

    OpenPrefs();
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("SaveData"));
    Json document = Json::parse(engine::PlayerPrefs::GetString("SaveData"));
    ASSERT_TRUE(document.contains("UserData"));
    Json player = Json::parse(document["UserData"].get<std::string>());
    ASSERT_EQ(player["currentCurrency"], 0.0);
    player["currentCurrency"] = 42.5;
    player["completedLevels"] =
        Json::array({Json{{"LevelID", "Shoe_Runner"},
                          {"Designs", Json::array({Json{{"DesignID", "Design2"},
                                                        {"Rating", 4},
                                                        {"SavedTexturePath", "Shoe_Runner_Design2.png"},
                                                        {"SavedMetallicTexturePath", ""},
                                                        {"SavedNormalTexturePath", ""},
                                                        {"Price", 12.5},
                                                        {"LifetimeValue", 0.0},
                                                        {"BoxId", ""},
                                                        {"LacesId", ""}}})},
                          {"DisplayDesignIndex", 0}}});
    document["UserData"] = player.dump();
    engine::PlayerPrefs::SetString("SaveData", document.dump());
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::SetStore(nullptr);

    const Json second = Run("second");
    ASSERT_TRUE(second.is_object());
    // The seeded design sells on its shelf while the second run plays, so the balance only grows.
    EXPECT_GE(second["currency"].get<double>(), 42.5);
    EXPECT_EQ(
        second["completedDesigns"],
        Json::array({Json{{"levelId", "Shoe_Runner"}, {"id", "Design2"}, {"rating", 4}, {"price", 12.5}}}));

    // The second run saved again on quit, and the player it saved is still the changed one.
    OpenPrefs();
    const Json saved =
        Json::parse(Json::parse(engine::PlayerPrefs::GetString("SaveData"))["UserData"].get<std::string>());
    EXPECT_NEAR(saved["currentCurrency"].get<double>(), second["currency"].get<double>(), 1e-4);
}

} // namespace
