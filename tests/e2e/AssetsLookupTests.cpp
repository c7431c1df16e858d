// Where the executable finds its assets, and how it refuses to start without them: run from a
// working folder of its own with SNEAKERS_ASSETS_DIR unset, from an installed copy, and pointed at
// folders that are empty or incomplete.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What one run left behind; exitCode stays -1 unless the shell that ran the command exited
// normally.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

class AssetsLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; removing the folder
        // first clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("sneakers-e2e-assets-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // The log, data and report paths lie beside "work", not in it, so it can also serve as the
        // empty assets folder in a later test.
        fs::create_directories(folder / "work");
    }
    void TearDown() override { fs::remove_all(folder); }

    /// Runs `executable` headless for a few frames from the folder's own working folder, with
    /// SNEAKERS_ASSETS_DIR set to `assets` or unset.
    Outcome Start(const std::string& executable, const std::string* assets) {
        const fs::path log = folder / "run.log";
        std::string command = "cd '" + (folder / "work").string() + "' && ";
        // A null pointer means unset, which takes env -u: simply leaving the assignment out would
        // pass on a value inherited from the test's own environment.
        command += assets ? "SNEAKERS_ASSETS_DIR='" + *assets + "' " : std::string("env -u SNEAKERS_ASSETS_DIR ");
        // All paths are absolute because the command has already changed folder. The order of the
        // redirections matters too: stderr joins stdout only after stdout points at the log.
        command += "'" + executable + "' --headless --frames 5 --data-dir '" + (folder / "data").string() +
                   "' --report '" + (folder / "report.json").string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        Outcome run;
        // system() returns a wait status rather than the exit code, so it has to be unpacked
        // before it can be compared with 0.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        run.output = text.str();
        return run;
    }
    // Reads the report of the latest Start, since all runs in a test share one path; gives an
    // empty string when there is no report or it lacks the key.
    std::string ReportedAssets() const {
        std::ifstream in(folder / "report.json");
        if (!in) return {};
        return nlohmann::json::parse(in).value("assetsDir", std::string());
    }

    fs::path folder;
};

TEST_F(AssetsLookup, WithoutTheVariableAnyWorkingFolderFindsTheCheckoutsAssets) {
    const Outcome run = Start(SNEAKERS_EXECUTABLE, nullptr);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Both sides are made canonical so that symbolic links or ".." in either spelling do not make
    // the same folder look different.
    EXPECT_EQ(fs::weakly_canonical(ReportedAssets()), fs::weakly_canonical(SNEAKERS_SOURCE_ASSETS));
}

TEST_F(AssetsLookup, AnInstalledCopyUsesItsOwnShareFolder) {
    const fs::path prefix = folder / "prefix";
    // The prefix lies inside the test's folder, so TearDown removes the installed copy as well.
    const std::string install = std::string("'") + SNEAKERS_CMAKE + "' --install '" + SNEAKERS_BUILD_DIR +
                                "' --prefix '" + prefix.string() + "' > '" + (folder / "install.log").string() +
                                "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << "see " << (folder / "install.log");
    const fs::path installedAssets = prefix / "share" / "sneakers" / "assets";
    // Checked before the run, so an install that left the assets out is told apart from a lookup
    // that went wrong.
    ASSERT_TRUE(fs::is_regular_file(installedAssets / "Content" / "LevelLibrary.json"));
    const Outcome run = Start((prefix / "bin" / "sneakers").string(), nullptr);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(fs::weakly_canonical(ReportedAssets()), fs::weakly_canonical(installedAssets));
}

TEST_F(AssetsLookup, AMissingOrIncompleteFolderStopsTheStartWithAMessage) {
    // Holds one catalogue file and not the other, so the refusal has to name LevelLibrary.json.
    const fs::path partial = folder / "partial";
    fs::create_directories(partial / "Content");
    fs::copy_file(fs::path(SNEAKERS_SOURCE_ASSETS) / "Content" / "GameLibrary.json",
                  partial / "Content" / "GameLibrary.json");
    struct Case {
        const char* name;
        std::string assets;
        const char* mentions;
    };
    const Case cases[] = {
        {"no such folder", (folder / "nowhere").string(), "does not exist"},
        {"an empty folder", (folder / "work").string(), "incomplete"},
        {"a catalogue file missing", partial.string(), "LevelLibrary.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null pointer sets the variable, so each case tests the folder it names and not the
        // default lookup.
        const Outcome run = Start(SNEAKERS_EXECUTABLE, &c.assets);
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("cannot start"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("SNEAKERS_ASSETS_DIR"), std::string::npos) << run.output;
        // The three cases share one data folder, so a preferences file created by any of them
        // would also fail those after it.
        EXPECT_FALSE(fs::exists(folder / "data" / "prefs.sqlite")) << "nothing was started";
    }
}

TEST_F(AssetsLookup, FixturesThatNeedAssetsFailWithAMessageInsteadOfCrashing) {
    const fs::path log = folder / "fixture.log";
    // Runs another test program, limited to one suite, with the variable pointing at a folder that
    // is never created.
    const std::string command = "SNEAKERS_ASSETS_DIR='" + (folder / "nowhere").string() + "' '" +
                                SNEAKERS_ASSET_FIXTURE_TESTS + "' --gtest_filter='ShoeBehaviour.*' > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << text.str();
    // GoogleTest's RUN_ALL_TESTS returns 1 when tests fail, whereas a shell reports a crashed
    // child as 128 plus the signal, for example 139 for a segmentation fault. Asking for exactly 1
    // therefore tells a reported failure from a crash.
    EXPECT_EQ(WEXITSTATUS(status), 1) << text.str();
    EXPECT_NE(text.str().find("needs the game's assets"), std::string::npos) << text.str();
}

} // namespace
