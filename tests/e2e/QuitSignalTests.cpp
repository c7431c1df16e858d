// A signal that asks the game to stop (Ctrl-C, a session ending, `kill`) must end it as a quit does:
// the quit save is written, the report too, and the exit status is 0.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so the game inherits
// the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that does not exist yet reads as an empty string, which lets the start-up loop poll the
// log before the game has created it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parameter is the signal number. It is part of the folder name along with the process id, so
// runs for different signals never share a save or a log.
class QuitSignalTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("sneakers-signal-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_P(QuitSignalTest, EndsTheRunAsAQuitDoes) {
    const fs::path log = folder / "run.log";
    const fs::path report = folder / "report.json";
    const std::string data = (folder / "data").string();
    const std::string reportPath = report.string();
    // Far more game time than the test waits, so only the signal can end the run.
    std::vector<std::string> args = {SNEAKERS_EXECUTABLE, "--headless", "--seconds", "1000000",
                                     "--data-dir", data, "--report", reportPath};
    // These pointers refer to the strings inside args, so args must stay unchanged until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Order matters: standard output is opened on the log first, then standard error is duplicated
    // from it, so both end up in one file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, SNEAKERS_EXECUTABLE, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The start-up save shows the game is up and running frames.
    bool started = false;
    // At most 1200 waits of 50 ms, about 60 seconds, ending early once the save line appears.
    for (int i = 0; i < 1200 && !started; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        started = ReadText(log).find("SaveManager :: Save()") != std::string::npos;
    }
    // This does not return on failure, because the child must still be signalled and waited for
    // below or it would outlive the test.
    EXPECT_TRUE(started) << "see " << log;
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    int status = 0;
    // Blocks until the child has ended, so the log and report are read only after it has stopped
    // writing.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    const std::string output = ReadText(log);
    ASSERT_TRUE(WIFEXITED(status)) << "killed instead of quitting; see " << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // The start-up save prints the same line as the quit save, so the search for the latter starts
    // at this position.
    const std::size_t noticed = output.find("received; quitting");
    ASSERT_NE(noticed, std::string::npos) << output;
    EXPECT_NE(output.find("SaveManager :: Save()", noticed), std::string::npos) << "no quit save; " << output;
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report written";
    // With exceptions turned off, malformed text gives a discarded value, which then fails the
    // object check.
    const nlohmann::json written = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(written.is_object());
    EXPECT_GT(written["frames"].get<long>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // SIGHUP is the fallback name, so another signal added to the list
                             // needs its own branch or two tests would share a name.
                             return std::string(info.param == SIGINT    ? "SIGINT"
                                                : info.param == SIGTERM ? "SIGTERM"
                                                                        : "SIGHUP");
                         });

} // namespace
