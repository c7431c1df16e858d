// --autoplay past the first design: from a fresh data folder one headless run goes on from the
// level-complete screen through the store, the shoe's details and its free-style designs, and a
// catalogue the run can finish is played to its end, after which the run stops by itself.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class AutoplayWholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("sneakers-e2e-game-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }

    /// One headless autoplay run of at most `seconds` game seconds over a fresh data folder, with
    /// the assets in `assets` (the checkout's when empty); its report, or null when it wrote none.
    Json Play(int seconds, const std::string& assets = {}) {
        const fs::path report = folder / "report.json";
        const fs::path log = folder / "run.log";
        std::string command = assets.empty() ? "" : "SNEAKERS_ASSETS_DIR='" + assets + "' ";
        command += std::string("'") + SNEAKERS_EXECUTABLE + "' --headless --autoplay --seconds " +
                   std::to_string(seconds) + " --data-dir '" + (folder / "data").string() + "' --report '" +
                   report.string() + "' > '" + log.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "see " << log;
        std::ifstream in(report);
        if (!in) return nullptr;
        return Json::parse(in);
    }

    fs::path folder;
};

TEST_F(AutoplayWholeGame, OneRunCompletesTheFirstGuidedDesignAndGoesOnToTheNext) {
    // The second design is boxed at about 72 game seconds on an idle machine; the saves and loads
    // that run on worker threads take more frames on a loaded one, so the run gets room to spare.
    const Json report = Play(110);
    ASSERT_TRUE(report.is_object()) << "no report; see " << folder / "run.log";
    ASSERT_TRUE(report["completedDesigns"].is_array()) << report.dump(2);
    const Json& designs = report["completedDesigns"];
    ASSERT_GE(designs.size(), 2u) << report.dump(2);
    std::set<std::string> made;
    for (const Json& design : designs) {
        made.insert(design["levelId"].get<std::string>() + "/" + design["id"].get<std::string>());
        EXPECT_GE(design["rating"].get<int>(), 1) << design.dump();
        EXPECT_GT(design["price"].get<double>(), 0.0) << design.dump();
    }
    EXPECT_EQ(made.size(), designs.size()) << "each design is made once";
    EXPECT_TRUE(made.count("Shoe_Runner/Design1")) << report.dump(2);
    EXPECT_TRUE(made.count("Shoe_Runner/Design2")) << "the free-style design after the guided one";
    EXPECT_TRUE(report["topScreen"].is_string()) << report.dump(2);
    EXPECT_EQ(report["allLevelsComplete"], false);
    EXPECT_EQ(report["errors"], 0) << "see " << folder / "run.log";
}

// A catalogue of one shoe with one guided and one free-style design: the run makes both, sees
// nothing left in the store and ends on its own, well before its time limit.
TEST_F(AutoplayWholeGame, AFinishedCatalogueEndsTheRunInTheStore) {
    const fs::path assets = folder / "assets";
    fs::copy(SNEAKERS_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    for (const char* name : {"LevelLibrary.json", "LevelLibrary_Old.json"}) {
        const fs::path file = assets / "Content" / name;
        std::ifstream in(file);
        Json library = Json::parse(in);
        in.close();
        Json& levels = library["normalLevelData"];
        ASSERT_TRUE(levels.is_array() && !levels.empty()) << name;
        Json first = levels[0];
        ASSERT_EQ(first["id"], "Shoe_Runner") << name;
        first["designs"] = Json::array({first["designs"][0], first["designs"][1]});
        levels = Json::array({first});
        std::ofstream(file) << library.dump(2);
    }
    const int limit = 240;
    const Json report = Play(limit, assets.string());
    ASSERT_TRUE(report.is_object()) << "no report; see " << folder / "run.log";
    EXPECT_EQ(report["allLevelsComplete"], true) << report.dump(2);
    EXPECT_EQ(report["completedDesigns"].size(), 2u) << report.dump(2);
    EXPECT_LT(report["seconds"].get<double>(), limit - 60.0) << "the run ended when the game was played through";
    EXPECT_EQ(report["topScreen"], "MainMenuScreen") << report.dump(2);
}

} // namespace
