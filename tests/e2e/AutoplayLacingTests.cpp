// A headless run with the scripted players on a new player: after the painter submits the first
// guided design, the lacer drags the lace through every eyelet with touches and the level finishes
// lacing once.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

TEST(AutoplayLacing, TheFirstDesignIsLacedThroughEveryEyeletOnce) {
    const fs::path folder = fs::temp_directory_path() / ("sneakers-e2e-lace-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path report = folder / "report.json";
    const fs::path log = folder / "run.log";
    const std::string command =
        std::string("'") + SNEAKERS_EXECUTABLE + "' --headless --autoplay --seconds 75 --data-dir '" +
        (folder / "data").string() + "' --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << log;

    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report; see " << log;
    const Json result = Json::parse(in);
    ASSERT_TRUE(result.contains("lacing") && result["lacing"].is_object()) << result.dump(2);
    const Json& lacing = result["lacing"];
    EXPECT_EQ(lacing["eyeletsReached"], 7) << lacing.dump(2);
    EXPECT_EQ(lacing["lacedUp"], true);
    EXPECT_EQ(lacing["finished"], 1) << "see " << log;
    fs::remove_all(folder);
}

} // namespace
