// The screen tour's own parts: the emptiness check that fails a blank screenshot, the seeded saves
// the store's shots start from, the shot table, and the run options that drive the shots.

#include "app/AppOptions.h"
#include "tools/screen_tour/ScreenTour.h"

#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Color32;

constexpr int W = 200;
constexpr int H = 300;

// Pixels bottom row first, as decoded; `paint` gets (x, row from the top).
template <typename Paint>
std::vector<Color32> Picture(Paint paint) {
    std::vector<Color32> pixels(static_cast<std::size_t>(W * H));
    // Flips the rows. With 200 by 300 pixels, y = 0 starts at index 299 * 200 = 59800 and y = 299
    // starts at index 0.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pixels[static_cast<std::size_t>((H - 1 - y) * W + x)] = paint(x, y);
    return pixels;
}

TEST(ScreenTourEmptiness, BlankPicturesFailAndPicturesWithContentPassOverTheirPanel) {
    const Color32 sky{130, 190, 240, 255};
    const Color32 white{255, 255, 255, 255};
    const auto flat = Picture([&](int, int) { return sky; });
    // The grey level runs from 40 at the top to 40 + 199 = 239 at the bottom, which fits a byte.
    // Every row is one colour, so the picture varies but shows no content.
    const auto gradient = Picture([](int, int y) {
        const auto v = static_cast<std::uint8_t>(40 + y * 200 / H);
        return Color32{v, v, 255, 255};
    });
    // A white label in the top quarter of a flat sky.
    const auto label = Picture([&](int x, int y) { return (x > 40 && x < 160 && y > 20 && y < 60) ? white : sky; });
    const tour::Region whole{};
    // Regions are fractions of the picture measured from the top. This one covers rows 0 to 75 and
    // holds the label, which fills rows 21 to 59; the next starts at row 150 and misses it.
    const tour::Region top{0.0f, 0.0f, 1.0f, 0.25f};
    const tour::Region bottom{0.0f, 0.5f, 1.0f, 1.0f};

    // Pictures are held by pointer to avoid copies; they are locals declared above, so they
    // outlive the table.
    struct Case {
        const char* what;
        const std::vector<Color32>* pixels;
        tour::Region panel;
        bool empty;
    } cases[] = {
        {"one colour", &flat, whole, true},
        {"a gradient with nothing on it", &gradient, whole, true},
        {"a label", &label, whole, false},
        {"a label inside the panel", &label, top, false},
        {"a label outside the panel", &label, bottom, true},
    };
    // EmptinessProblem returns a text describing the problem, and an empty text means the picture
    // has content. The negation turns that into "is this picture empty".
    for (const Case& c : cases)
        EXPECT_EQ(!tour::EmptinessProblem(*c.pixels, W, H, c.panel).empty(), c.empty) << c.what;
    // A pixel list that does not match the stated size must be reported as a problem too.
    EXPECT_FALSE(tour::EmptinessProblem({}, W, H, whole).empty()) << "no pixels";
}

TEST(ScreenTourShots, NamesAreUniqueAndEveryShotStopsAtAPointItChecks) {
    std::set<std::string> names;
    for (const tour::Shot& shot : tour::Shots()) {
        // insert gives false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(shot.name).second) << shot.name << " would overwrite another shot's picture";
        EXPECT_FALSE(shot.topScreen.empty()) << shot.name;
        std::string error;
        std::vector<std::string> args = shot.arguments;
        // The arguments go through the game's own option parser, so an option the parser rejects
        // in the shot table fails here rather than during a tour.
        const auto options = app::ParseOptions(args, error);
        ASSERT_TRUE(options.has_value()) << shot.name << ": " << error;
        EXPECT_TRUE(options->stopAt.has_value()) << shot.name << " has no point to stop at";
    }
}

// Writes each seed to its own folder, then reads it back through the preferences store and checks
// the contents. The two seeds without an expected design count are checked separately after the
// loop.
TEST(ScreenTourSeeds, EachSeedWritesASaveTheGameReadsWithItsDesignsAndTextures) {
    const fs::path root = fs::temp_directory_path() / ("sneakers-tour-seed-" + std::to_string(::getpid()));
    struct Case {
        tour::Seed seed;
        // Counts designs over all the levels in the save together, not per level.
        std::size_t designs;
        double addedProgress;
    } cases[] = {
        {tour::Seed::Store, 4, 0.0},
        {tour::Seed::ShoeProgress, 1, 0.0},
        {tour::Seed::NewShoe, 1, 1.0},
        {tour::Seed::VipOffer, 6, 0.0},
        {tour::Seed::SecondShoe, 4, 0.0},
    };
    for (const Case& c : cases) {
        const fs::path folder = root / std::to_string(static_cast<int>(c.seed));
        // WriteSeed returns an error text, so an empty one means success.
        ASSERT_EQ(tour::WriteSeed(c.seed, folder), "");
        engine::SqlitePrefsStore store(folder / engine::SqlitePrefsStore::FileName);
        const auto value = store.Get("SaveData");
        ASSERT_TRUE(value.has_value());
        // The save is JSON within JSON: SaveData holds a document whose UserData field is itself a
        // string of JSON, so it takes two parses to reach the player.
        const auto document = nlohmann::json::parse(std::get<std::string>(*value));
        const auto player = nlohmann::json::parse(document["UserData"].get<std::string>());
        std::size_t designs = 0;
        for (const auto& level : player["completedLevels"]) {
            for (const auto& design : level["Designs"]) {
                ++designs;
                // Texture paths in the save are relative to the data folder, so they are joined to
                // it before the check.
                EXPECT_TRUE(fs::exists(folder / design["SavedTexturePath"].get<std::string>()))
                    << "the shelf shoe of " << level["LevelID"] << " " << design["DesignID"] << " has no texture";
            }
        }
        EXPECT_EQ(designs, c.designs);
        EXPECT_DOUBLE_EQ(player["addedProgressToNextLevel"].get<double>(), c.addedProgress);
    }
    const fs::path fresh = root / "new";
    ASSERT_EQ(tour::WriteSeed(tour::Seed::NewPlayer, fresh), "");
    {
        // A new player has no saved game, only the tracking dialog's answer that keeps it off the shots.
        engine::SqlitePrefsStore store(fresh / engine::SqlitePrefsStore::FileName);
        EXPECT_FALSE(store.Get("SaveData").has_value());
        // The expected value is the integer 1, so a stored text "1" would not match.
        EXPECT_EQ(store.Get("trackingAuthorization"), std::optional<engine::PrefValue>(1));
    }
    // The reverse of the new player: here a saved game exists but the tracking answer does not.
    const fs::path first = root / "first";
    ASSERT_EQ(tour::WriteSeed(tour::Seed::FirstStart, first), "");
    {
        engine::SqlitePrefsStore store(first / engine::SqlitePrefsStore::FileName);
        EXPECT_TRUE(store.Get("SaveData").has_value());
        EXPECT_FALSE(store.Get("trackingAuthorization").has_value()) << "the first start asks";
    }
    // The stores above live in inner scopes, so they are destroyed before their files are deleted.
    fs::remove_all(root);
}

TEST(RunOptions, StopAndTapOptionsAreReadAndBadValuesNamed) {
    std::string error;
    // A repeated --tap adds to the list instead of replacing the earlier one, and the order given
    // is kept.
    const auto options = app::ParseOptions(
        {"--stop-at", "box-open", "--stop-after", "1.5", "--tap", "shelf:Shoe_Runner", "--tap", "DesignTile_0"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->stopAt, "box-open");
    EXPECT_DOUBLE_EQ(options->stopAfter, 1.5);
    EXPECT_EQ(options->taps, (std::vector<std::string>{"shelf:Shoe_Runner", "DesignTile_0"}));

    // Each message is only a part of the expected error, since it is searched for as a substring.
    // A negative number and a word that is no number share one message.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--stop-after", "-1"}, "--stop-after needs a number >= 0"},
        {{"--stop-after", "soon"}, "--stop-after needs a number >= 0"},
        {{"--tap", ""}, "--tap needs the name"},
        {{"--stop-at"}, "--stop-at needs a value"},
    };
    for (const auto& c : bad) {
        // Cleared for each row so that a message left by the previous row cannot satisfy this
        // one's check.
        error.clear();
        EXPECT_FALSE(app::ParseOptions(c.args, error).has_value()) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
