// A headless run with the scripted painter on a new player: the game takes the player into the first
// level's guided design, the painter paints every section in its target colour through touches and
// submits, and the run's report and data folder show the result.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

bool IsPng(const fs::path& file) {
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) && head == signature;
}

TEST(AutoplayPainting, TheFirstGuidedDesignIsPaintedToAtLeastFourStars) {
    const fs::path folder = fs::temp_directory_path() / ("sneakers-e2e-paint-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path report = folder / "report.json";
    const fs::path log = folder / "run.log";
    const std::string command = std::string("'") + SNEAKERS_EXECUTABLE + "' --headless --autoplay --seconds 75 --data-dir '" +
                                (folder / "data").string() + "' --report '" + report.string() + "' > '" +
                                log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << log;

    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report; see " << log;
    const Json result = Json::parse(in);
    // The run goes on past the first design; the first one painted is the one checked here.
    ASSERT_TRUE(result.contains("paintedDesigns") && result["paintedDesigns"].is_array() &&
                !result["paintedDesigns"].empty())
        << result.dump(2);
    const Json& design = result["paintedDesigns"][0];
    EXPECT_EQ(design["levelId"], "Shoe_Runner");
    EXPECT_EQ(design["designType"], "Guided");
    ASSERT_TRUE(design["accuracy"].is_number()) << design.dump(2);
    EXPECT_GE(design["stars"].get<int>(), 4) << design.dump(2);
    EXPECT_GE(design["accuracy"].get<double>(), 0.8);

    // The three files the report names: the working names while the design waits on the result
    // screens, the design's own names once the boxing driver has committed it.
    ASSERT_TRUE(design["textures"].is_array() && design["textures"].size() == 3) << design.dump(2);
    for (const Json& texture : design["textures"]) {
        const std::string name = texture.get<std::string>();
        ASSERT_FALSE(name.empty()) << design.dump(2);
        EXPECT_TRUE(IsPng(folder / "data" / name)) << name;
    }
    fs::remove_all(folder);
}

} // namespace

namespace {

// Once the design is submitted the HUD puts its painting controls away and keeps them away through
// lacing, the design-complete screen and boxing.
TEST(AutoplayPainting, PaintingControlsStayAwayAfterTheDesignIsSubmitted) {
    struct Moment {
        const char* stage;
        int seconds;
    };
    for (const Moment moment : {Moment{"lacing", 26}, Moment{"boxing", 31}}) {
        SCOPED_TRACE(moment.stage);
        const fs::path folder = fs::temp_directory_path() / ("sneakers-e2e-controls-" + std::to_string(::getpid()) +
                                                             "-" + std::to_string(moment.seconds));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path report = folder / "report.json";
        const fs::path log = folder / "run.log";
        const std::string command = std::string("'") + SNEAKERS_EXECUTABLE + "' --headless --autoplay --seconds " +
                                    std::to_string(moment.seconds) + " --data-dir '" + (folder / "data").string() +
                                    "' --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << log;
        std::ifstream in(report);
        ASSERT_TRUE(in) << "no report; see " << log;
        const Json result = Json::parse(in);
        ASSERT_TRUE(result.contains("paintingControls") && result["paintingControls"].is_object()) << result.dump(2);
        for (const char* control : {"done", "undo", "reference", "brushes"})
            EXPECT_EQ(result["paintingControls"][control], false) << control << "\n" << result.dump(2);
        fs::remove_all(folder);
    }
}

} // namespace
