/*
 * Runs the structured logger against a temporary data folder and reads back the files it leaves.
 * Each test adjusts the config if needed, calls Start, logs something, and then closes the logger
 * before reading, because lines are queued and reach the files completely only on closing. The
 * tests cover the level files, mirrored engine messages, nested exceptions, rotation, the cleanup
 * of old runs, a folder that cannot be made, and the HTTP batch. File both closes the logger and
 * reads, so anything needed from the logger has to be fetched before it.
 */
#include "framework/Logging/FormattedException.h"
#include "framework/Logging/HttpLogSink.h"
#include "framework/Logging/LogSystemInfo.h"
#include "framework/Logging/Reflection.h"
#include "framework/Logging/StructuredLogger.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace Kestrion::Logging;

// Binary mode keeps the "\\r\\n" line ends that the tests look for. A file that cannot be opened
// reads as empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int CountOf(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// Keeps a logger that is not yet started, so that a test can change the config or prepare the
// folder first.
class StructuredLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::temp_directory_path() / (std::string("sneakers-logging-") + info->name() + "-" +
                                               std::to_string(::getpid()));
        // Removes what an earlier run with the same process id may have left behind.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        config.DataDirectory = dataDir.string();
    }
    void TearDown() override {
        // The logger is closed before the folder it writes to is deleted.
        logger.reset();
        fs::remove_all(dataDir);
    }
    // The reference returned is valid only until the logger is reset, which File does as well.
    StructuredLogger& Start() {
        logger = std::make_unique<StructuredLogger>(config, reflection);
        return *logger;
    }
    // Closing the logger drains its queue, so the files are complete afterwards.
    std::string File(const char* name) {
        // The path is copied first, since the logger is gone after the reset. For the same reason
        // File works once per Start; later reads go through ReadFile.
        const fs::path folder = logger->LogsDirectoryPath();
        logger.reset();
        return ReadFile(folder / name);
    }

    fs::path dataDir;
    LogConfig config;
    Reflection reflection;
    // Declared last and therefore destroyed first, before the config and the reflection it was
    // built with.
    std::unique_ptr<StructuredLogger> logger;
};

TEST_F(StructuredLoggerTest, StartupWritesTheRunFolderSummaryAndReport) {
    StructuredLogger& log = Start();
    const fs::path run = dataDir / "Logs" / StructuredLogger::AppInstanceID();
    EXPECT_EQ(log.LogsDirectoryPath(), run);
    EXPECT_EQ(log.Status(), LogsDirectoryStatus::Created);
    EXPECT_TRUE(fs::is_directory(run / "System"));
    const std::string info = File("Info.log");
    for (const char* fragment :
         {"[INF] Application started at ", "[INF] Logs directory status: Created",
          "[INF] Writing logs and reports to ", "[INF] Verbose logging is enabled.",
          "=== Sneakers Engine System Information ===", "    processorCount: ", "currentResolution: "})
        EXPECT_NE(info.find(fragment), std::string::npos) << fragment;
    // The report must leave the device's identifier out.
    EXPECT_EQ(info.find("deviceUniqueIdentifier"), std::string::npos);
    EXPECT_TRUE(fs::exists(run / "Errors.log"));
    EXPECT_TRUE(fs::exists(run / "Verbose.log"));
}

TEST_F(StructuredLoggerTest, EngineMessagesAreMirroredByLevelAsPlainText) {
    Start();
    engine::Log::Warning("mirror-warning");
    engine::Log::Error("mirror-error");
    engine::Log::Info("LevelCompleteScreen :: {level_number: 7}");
    // Differs from the next message only by the space after the colon. With the space it counts as
    // the logger's own line and is not mirrored; without it, it is.
    engine::Log::Info("[QVX]: tagged-own-line");
    engine::Log::Info("[QVX]:untagged-line");
    const fs::path folder = logger->LogsDirectoryPath();
    // Three files are read here, so the logger is closed once by hand instead of through File.
    logger.reset();
    const std::string errors = ReadFile(folder / "Errors.log");
    const std::string info = ReadFile(folder / "Info.log");
    const std::string verbose = ReadFile(folder / "Verbose.log");

    EXPECT_NE(info.find("[WRN] mirror-warning\r\nStack:\r\n"), std::string::npos);
    EXPECT_NE(verbose.find("[WRN] mirror-warning"), std::string::npos);
    // Errors.log takes no warnings, while an error goes to all three files.
    EXPECT_EQ(errors.find("mirror-warning"), std::string::npos);
    for (const std::string* file : {&errors, &info, &verbose})
        EXPECT_NE(file->find("[ERR] mirror-error"), std::string::npos);
    // Braces in an engine message are plain text and must not be taken for a placeholder.
    EXPECT_NE(info.find("LevelCompleteScreen :: {level_number: 7}"), std::string::npos);
    EXPECT_EQ(verbose.find("tagged-own-line"), std::string::npos);
    EXPECT_NE(verbose.find("[QVX]:untagged-line"), std::string::npos);
}

TEST_F(StructuredLoggerTest, MirrorAcceptsMessagesFromManyThreads) {
    Start();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) engine::Log::Info("thread-" + std::to_string(t) + "-line");
        });
    }
    // All threads must have finished before the logger is closed, or late lines would miss the
    // files.
    for (std::thread& thread : threads) thread.join();
    const std::string info = File("Info.log");
    // An exact count, so a line that is lost, doubled or mixed with another thread's fails the
    // test.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(CountOf(info, "thread-" + std::to_string(t) + "-line"), 200);
}

TEST_F(StructuredLoggerTest, ErrorWithNestedExceptionLogsOneErrorAndAWarningPerException) {
    StructuredLogger& log = Start();
    try {
        try {
            throw FormattedException("inner {Code}", Values(42));
        } catch (...) {
            // Attaches the exception being handled to the new one, which gives the logger a chain
            // of two to walk.
            std::throw_with_nested(std::runtime_error("outer failure"));
        }
    } catch (const std::exception& e) {
        log.LogError(e, "Saving failed for {Slot}", Values("slot-1"));
    }
    const std::string errors = File("Errors.log");
    EXPECT_EQ(CountOf(errors, "[ERR] Saving failed for slot-1"), 1);
    // File has already closed the logger, so the path is put together by hand.
    const std::string verbose = ReadFile(dataDir / "Logs" / StructuredLogger::AppInstanceID() / "Verbose.log");
    // One warning for the outer exception and one for the inner; Errors.log gets just the single
    // error line.
    EXPECT_EQ(CountOf(verbose, "[WRN] Exception ocurred"), 2);
    EXPECT_NE(verbose.find("Exception ocurred: outer failure\r\nDetails:\r\n{\"Message\":\"outer failure\"}"),
              std::string::npos);
    // A FormattedException is logged with its own template filled in, so {Code} shows as 42.
    EXPECT_NE(verbose.find("Exception ocurred\r\ninner 42"), std::string::npos);
}

TEST_F(StructuredLoggerTest, FilesAreRotatedAtTheirSizeCap) {
    config.MaxFileBytes = 4096;
    config.MaxRotatedFiles = 2;
    StructuredLogger& log = Start();
    const std::string line(200, 'x');
    // 200 lines of 200 characters make at least 40,000 bytes. One current and two rotated files of
    // 4,096 hold 12,288 at most, so the oldest lines have to be dropped.
    for (int i = 0; i < 200; ++i) log.LogVerbose(line);
    const fs::path folder = log.LogsDirectoryPath();
    logger.reset();
    EXPECT_LE(fs::file_size(folder / "Verbose.log"), 4096u);
    EXPECT_TRUE(fs::exists(folder / "Verbose.1.log"));
    EXPECT_TRUE(fs::exists(folder / "Verbose.2.log"));
    EXPECT_FALSE(fs::exists(folder / "Verbose.3.log"));
}

TEST_F(StructuredLoggerTest, CleanupDeletesOnlyRunFoldersThirtyDaysOld) {
    const fs::path logs = dataDir / "Logs";
    const auto now = fs::file_time_type::clock::now();
    const auto day = std::chrono::hours(24);
    // One minute past 30 days is deleted and 29 days is kept. The last folder is far older but
    // stays, because its name is not that of a run.
    struct Folder {
        const char* name;
        fs::file_time_type written;
        bool kept;
    } folders[] = {
        {"0b6c3a4e-1d2f-4a5b-8c7d-9e0f1a2b3c4d", now - 30 * day - std::chrono::minutes(1), false},
        {"1b6c3a4e-1d2f-4a5b-8c7d-9e0f1a2b3c4d", now - 29 * day, true},
        {"2b6c3a4e-1d2f-4a5b-8c7d-9e0f1a2b3c4d", now - 400 * day, false},
        {"keep-me-not-a-run", now - 400 * day, true},
    };
    for (const Folder& folder : folders) {
        fs::create_directories(logs / folder.name);
        std::ofstream(logs / folder.name / "Info.log") << "old";
        fs::last_write_time(logs / folder.name / "Info.log", folder.written);
        // Set last, because creating Info.log would renew the folder's own time.
        fs::last_write_time(logs / folder.name, folder.written);
    }
    // A folder whose file was written recently is not old, whatever the folder's own time says.
    const fs::path freshFile = logs / "3b6c3a4e-1d2f-4a5b-8c7d-9e0f1a2b3c4d";
    fs::create_directories(freshFile);
    std::ofstream(freshFile / "Info.log") << "new";
    // The folder claims to be 90 days old while its file keeps the present time.
    fs::last_write_time(freshFile, now - 90 * day);

    // The old runs are cleaned up as part of starting the logger.
    StructuredLogger& log = Start();
    for (const Folder& folder : folders) EXPECT_EQ(fs::exists(logs / folder.name), folder.kept) << folder.name;
    EXPECT_TRUE(fs::exists(freshFile));
    EXPECT_TRUE(fs::exists(log.LogsDirectoryPath()));
}

TEST_F(StructuredLoggerTest, CurrentRunIsNeverDeleted) {
    StructuredLogger& log = Start();
    const fs::path run = log.LogsDirectoryPath();
    // The time passed lies an hour ahead, later than anything this run has written, and still the
    // folder named as the current run has to stay.
    const int deleted = StructuredLogger::DeleteOldRuns(log.GlobalLogsDirectoryPath(),
                                                        fs::file_time_type::clock::now() + std::chrono::hours(1),
                                                        run, nullptr);
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(fs::exists(run));
}

TEST_F(StructuredLoggerTest, UnwritableDataFolderLeavesTraceOnlyAndReportsFailure) {
    // A file where the folder should be makes creating "Logs" fail.
    std::ofstream(dataDir / "Logs") << "not a folder";
    engine::LogCapture capture;
    StructuredLogger& log = Start();
    EXPECT_EQ(log.Status(), LogsDirectoryStatus::Failed);
    logger.reset();
    // With no files to write to, the failure has to be visible in the engine's log under the
    // logger's own tag.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[QVX]: "));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed to create logs directory"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Verbose, "Logs directory status: Failed"));
}

TEST_F(StructuredLoggerTest, ReportListsEveryResolutionIndexed) {
    StructuredLogger& log = Start();
    LogSystemInfo report(log, (dataDir / "reports").string());
    // Fixed data replaces the real machine's, so the expected text is the same everywhere.
    report.gather = [] {
        engine::SystemInfoRecord record;
        record.resolutions = {{800, 600, 60}, {1280, 720, 60}, {1920, 1080, 144}};
        return record;
    };
    report.Output();
    EXPECT_TRUE(fs::is_directory(dataDir / "reports"));
    const std::string info = File("Info.log");
    // Entries are numbered from 0 in the order of the list.
    EXPECT_NE(info.find("Resolutions\r\n[0] 800 x 600 (60 hz)\r\n[1] 1280 x 720 (60 hz)\r\n[2] 1920 x 1080 (144 hz)\n"),
              std::string::npos);
}

TEST_F(StructuredLoggerTest, PostAddressBatchesEveryEventForTheHttpSink) {
    config.LogPostUrl = "https://logs.example.org/ingest";
    engine::LogCapture capture;
    StructuredLogger& log = Start();
    log.LogWarning("batched {Count}", Values(2));
    logger.reset();
    // The capture was started before the logger, so it also holds the lines logged during startup.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info,
                                 "[QVX]: Sending log messages via HTTP to https://logs.example.org/ingest"));
    EXPECT_EQ(HttpLogSink::LogPostUrl(), "https://logs.example.org/ingest");
    EXPECT_EQ(HttpLogSink::Headers().at("Content-Type"), "application/json");
    // The batch is read through static functions and can still be read after the logger has
    // closed. It holds rendered text, with {Count} already replaced by 2.
    const auto batch = HttpLogSink::BatchedLogs();
    // Looks for one entry instead of comparing the whole batch, which may hold startup events too.
    EXPECT_NE(std::find(batch.begin(), batch.end(), "batched 2"), batch.end());
}

TEST(LogReflection, AbsentOrEmptyAttributeListIsAnArgumentError) {
    // No list at all and an empty list are refused alike, instead of giving an empty result.
    EXPECT_THROW(ReflectionUtils::FindTypesMarkedByAttributes(std::nullopt), std::invalid_argument);
    EXPECT_THROW(ReflectionUtils::FindTypesMarkedByAttributes(std::vector<LogAttribute>{}), std::invalid_argument);
}

} // namespace
