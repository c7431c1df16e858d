/*
 * Checks loading of JSON and text below an assets root, and the refusal of paths that would leave
 * it. The fixture writes a small asset tree into a temporary directory and points the static root
 * at it for the length of one test. Assets are named without their extension.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::AssetsRoot();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        root = std::filesystem::temp_directory_path() / ("assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Content");
        Write("Content/Good.json", R"({"content":[{"id":"a"}],"constants":{}})");
        Write("Content/Bad.json", "{\n  \"content\": [1, 2,\n}");
        Write("notes.txt", "hello");
        Resources::SetAssetsRoot(root.string());
    }
    void TearDown() override {
        // The root is shared by the whole process, so the earlier value goes back in.
        Resources::SetAssetsRoot(previous);
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    std::filesystem::path root;
    std::string previous;
};

TEST_F(ResourcesTest, LoadsJsonKeepsOrderAndReportsMissingAsNone) {
    auto json = Resources::LoadJson("Content/Good");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["content"][0]["id"], "a");
    // Sorted keys would put "constants" first; file order keeps "content" in front.
    EXPECT_EQ(json->begin().key(), "content");
    LogCapture capture;
    EXPECT_FALSE(Resources::LoadJson("Content/Missing").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Content/Missing"));
    EXPECT_EQ(Resources::LoadText("notes").value_or(""), "hello");
}

TEST_F(ResourcesTest, MalformedJsonNamesFileAndPosition) {
    try {
        Resources::LoadJson("Content/Bad");
        FAIL() << "expected an AssetError";
    } catch (const AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    }
}

TEST_F(ResourcesTest, PathsThatClimbOutAreRefused) {
    for (const char* path : {"../etc/passwd", "Content/../../x", "/etc/passwd", "a\\b", ""}) {
        EXPECT_FALSE(Resources::IsSafeRelativePath(path)) << path;
        EXPECT_FALSE(Resources::Resolve(path).has_value()) << path;
    }
    EXPECT_TRUE(Resources::IsSafeRelativePath("Content/LevelLibrary"));
    // Two dots inside a longer name are not a parent step.
    EXPECT_TRUE(Resources::IsSafeRelativePath("a..b/c"));
}

} // namespace
