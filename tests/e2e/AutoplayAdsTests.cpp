// One headless autoplay run on a new player watches the level-complete bonus video to its end: the
// report counts the rewarded show as completed, none failed, and lists every remote-config key the
// game registered with the value it ended with (the defaults, since no API address is set).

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

TEST(AutoplayAds, TheBonusVideoIsWatchedToItsRewardAndTheRemoteValuesAreReported) {
    const fs::path folder = fs::temp_directory_path() / ("sneakers-e2e-ads-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path report = folder / "run.json";
    const fs::path log = folder / "run.log";
    // No publisher API and default ad timings, whatever the machine's environment says.
    const std::string command = std::string("env -u SNEAKERS_PUBLISHER_API -u SNEAKERS_AD_FILL_RATE ") +
                                "-u SNEAKERS_AD_LOAD_SECONDS -u SNEAKERS_AD_COUNTDOWN_SECONDS '" +
                                SNEAKERS_EXECUTABLE + "' --headless --autoplay --seconds 45 --data-dir '" +
                                (folder / "data").string() + "' --report '" + report.string() + "' > '" +
                                log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << log;
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report; see " << log;
    const Json result = Json::parse(in);

    ASSERT_TRUE(result.contains("ads")) << result.dump(2);
    const Json& ads = result["ads"];
    EXPECT_GE(ads["rewardedShown"].get<int>(), 1) << ads.dump();
    EXPECT_GE(ads["rewardedCompleted"].get<int>(), 1) << ads.dump();
    EXPECT_EQ(ads["failed"].get<int>(), 0) << ads.dump();

    ASSERT_TRUE(result.contains("abTests") && result["abTests"].is_object()) << result.dump(2);
    const Json expected = {{"AdPressureTest", 0}, {"AudioPrimaryAds", 1}, {"BrisbelCrossPromo", 1},
                           {"Challenges", 0},     {"CrossPromo", 1},      {"FtueScreens", 1},
                           {"IdleBonuses", 0},    {"LinearProgression", 0}, {"NewLevels", 1},
                           {"SubsRework", 0},     {"UpdatedGDPR", 0}};
    EXPECT_EQ(result["abTests"], expected);
    if (!HasFailure()) fs::remove_all(folder);
}

} // namespace
