#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

std::string PayloadFor(int iteration) {
    // Large enough that a save spans many pages, so a kill often lands inside one.
    return std::string(64 * 1024, static_cast<char>('a' + iteration % 26)) + std::to_string(iteration);
}

// Child: saves iteration after iteration, reporting each one only once it is committed.
[[noreturn]] void RunSaveLoop(const std::filesystem::path& path, int reportFd, int firstIteration) {
    SqlitePrefsStore store(path);
    if (!store.IsOpen()) _exit(2);
    for (int i = firstIteration;; ++i) {
        store.Set("iteration", i);
        store.Set("payload", PayloadFor(i));
        if (!store.Save()) _exit(3);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

// Reads reported iterations until `wanted` arrived (wanted < 0: until end of stream). `pending` holds
// a partly read report between calls.
bool ReadReports(int fd, std::vector<int>& reports, std::vector<char>& pending, int wanted) {
    char buffer[256];
    while (wanted < 0 || static_cast<int>(reports.size()) < wanted) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return wanted < 0;
        pending.insert(pending.end(), buffer, buffer + n);
        while (pending.size() >= sizeof(int)) {
            int value = 0;
            std::memcpy(&value, pending.data(), sizeof value);
            pending.erase(pending.begin(), pending.begin() + sizeof(int));
            reports.push_back(value);
        }
    }
    return true;
}

TEST(CrashSafetyTests, KilledSaveLoopLeavesTheLastCommittedValue) {
    testing::TempDir dir;
    const std::filesystem::path path = dir.Path() / SqlitePrefsStore::FileName;
    int next = 1;
    // Several rounds on one file, each killed at another moment after a report, so some kills land
    // between saves and some inside one.
    const struct {
        int killAfter;
        int delayMicroseconds;
    } rounds[] = {{5, 0}, {8, 150}, {12, 400}, {6, 700}, {10, 1100}, {7, 1600}, {9, 2300}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.killAfter);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunSaveLoop(path, fds[1], next);
        }
        close(fds[1]);
        std::vector<int> reports;
        std::vector<char> pending;
        const bool enough = ReadReports(fds[0], reports, pending, round.killAfter);
        if (round.delayMicroseconds > 0) usleep(static_cast<useconds_t>(round.delayMicroseconds));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ReadReports(fds[0], reports, pending, -1);
        close(fds[0]);
        ASSERT_TRUE(enough) << "child stopped early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        const int lastReported = reports.back();
        LogCapture log;
        SqlitePrefsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        const auto iteration = store.Get("iteration");
        ASSERT_TRUE(iteration.has_value());
        ASSERT_TRUE(std::holds_alternative<int>(*iteration));
        const int value = std::get<int>(*iteration);
        // Every reported iteration was committed; the one after it may have committed before its report.
        EXPECT_GE(value, lastReported);
        EXPECT_LE(value, lastReported + 1);
        EXPECT_EQ(store.Get("payload"), PrefValue(PayloadFor(value)));
        next = value + 1;
    }
}

} // namespace
} // namespace engine
