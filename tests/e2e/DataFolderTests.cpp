// The executable refuses a data folder that cannot hold a save before any play starts, and a save
// that fails later makes a headless run end with a non-zero status.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string output;
};

// Runs the game headless for a few frames; `fileSizeLimit` caps the size of every file the game
// may write (a disk that is full once the game is running).
RunResult RunGame(const std::vector<std::string>& extra, const fs::path& log,
                  std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    std::vector<std::string> args = {SNEAKERS_EXECUTABLE, "--headless", "--frames", "30"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The log goes where the size limit does not reach when one is set.
        const int out = fileSizeLimit ? ::open("/dev/null", O_WRONLY)
                                      : ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        if (fileSizeLimit) {
            // Writing past the limit then fails with EFBIG instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(SNEAKERS_EXECUTABLE, argv.data());
        ::_exit(127);
    }
    RunResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("sneakers-datafolder-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder / "readonly", fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(DataFolderTest, AFolderThatCannotHoldASaveStopsTheStartWithAReason) {
    { std::ofstream(folder / "a-file") << "not a folder"; }
    fs::create_directories(folder / "readonly");
    fs::permissions(folder / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    const struct Case {
        std::string dataDir;
        std::string message;
        bool needsPermissions;
    } cases[] = {
        {"", "--data-dir needs a folder name, not an empty text", false},
        {(folder / "a-file").string(), "is not a folder", false},
        {(folder / "a-file" / "inside").string(), "cannot create the data folder", false},
        {(folder / "readonly").string(), "cannot be written: Permission denied", true},
    };
    for (const Case& c : cases) {
        if (c.needsPermissions && ::geteuid() == 0) continue; // permission bits do not stop root
        const RunResult run = RunGame({"--data-dir", c.dataDir}, folder / "run.log");
        EXPECT_NE(run.status, 0) << c.dataDir;
        EXPECT_NE(run.status, -1) << c.dataDir << ": did not exit by itself";
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.dataDir << "\n" << run.output;
        EXPECT_EQ(run.output.find("SaveManager :: Save()"), std::string::npos) << "no play may start: " << c.dataDir;
    }
}

TEST_F(DataFolderTest, ASaveThatFailsLaterEndsAHeadlessRunWithANonZeroStatus) {
    const std::string data = (folder / "data").string();
    const RunResult first = RunGame({"--data-dir", data}, folder / "first.log");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(fs::exists(folder / "data" / "prefs.sqlite"));
    // The next run opens its save, then finds no room for the saves it writes.
    const RunResult full = RunGame({"--data-dir", data}, folder / "full.log", 1);
    EXPECT_EQ(full.status, 4);
}

} // namespace
