// Headless runs with the scripted player on a new player: the first design shows the painting,
// lacing and boxing hints once each, the player goes through them by touch, and a second run over
// the same save shows none of them again.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Json RunGame(const fs::path& folder, const std::string& name, double seconds) {
    const fs::path report = folder / (name + ".json");
    const fs::path log = folder / (name + ".log");
    const std::string command = std::string("'") + SNEAKERS_EXECUTABLE + "' --headless --autoplay --seconds " +
                                std::to_string(seconds) + " --data-dir '" + (folder / "data").string() +
                                "' --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << log;
    std::ifstream in(report);
    if (!in) {
        ADD_FAILURE() << "no report; see " << log;
        return Json::object();
    }
    return Json::parse(in);
}

std::vector<std::string> Ids(const Json& list) {
    std::vector<std::string> ids;
    if (list.is_array())
        for (const Json& id : list) ids.push_back(id.get<std::string>());
    return ids;
}

TEST(AutoplayTutorials, EachStageHintIsSeenOnceAndNotAfterARestart) {
    const fs::path folder = fs::temp_directory_path() / ("sneakers-e2e-tutorials-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    const Json first = RunGame(folder, "first", 38);
    ASSERT_TRUE(first.contains("tutorials")) << first.dump(2);
    const std::vector<std::string> stages = {"PaintingTutorial", "LacingTutorial", "BoxingTutorial"};
    EXPECT_EQ(Ids(first["tutorials"]["seen"]), stages) << first.dump(2);
    EXPECT_EQ(Ids(first["tutorials"]["recorded"]), stages);
    EXPECT_EQ(first["errors"], 0) << "see " << (folder / "first.log");
    ASSERT_TRUE(first["completedDesigns"].is_array());
    EXPECT_GE(first["completedDesigns"].size(), 1u) << "the hints must not hold the player up";

    // The second run goes on to the next design, which may bring a hint of its own (the free-style
    // one); none of the first design's hints come back.
    const Json second = RunGame(folder, "second", 5);
    for (const std::string& id : Ids(second["tutorials"]["seen"]))
        EXPECT_EQ(std::find(stages.begin(), stages.end(), id), stages.end()) << id << " shown again\n" << second.dump(2);
    const std::vector<std::string> recorded = Ids(second["tutorials"]["recorded"]);
    ASSERT_GE(recorded.size(), stages.size());
    EXPECT_TRUE(std::equal(stages.begin(), stages.end(), recorded.begin())) << second.dump(2);
    fs::remove_all(folder);
}

} // namespace
