#pragma once
// The library's logger. Constructing it opens the run's folder "<data>/Logs/<AppInstanceID>" with
// three files (Errors.log, Info.log, Verbose.log, each holding the events at or above its level),
// logs a start-up summary and the system report, deletes run folders last written 30 or more days
// ago, and from then on mirrors every engine log message into the files.
//
// Events are rendered on the calling thread and handed to one background writer (spdlog's async
// logger), so logging from the main thread costs a render and a queue push; the writer flushes after
// every event, so a crash loses at most what was still queued. Every method is safe from any thread.
// Each file is rotated at LogConfig::MaxFileBytes instead of growing without bound. The library's
// own events are also written to the engine's console, tagged with EngineLogSink::QVXLogTag, and the
// mirror skips tagged messages so nothing is logged twice. A mirrored message is text: braces in it
// are never read as placeholders.

#include "framework/Logging/ILogger.h"
#include "framework/Logging/LogConfig.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace spdlog {
class logger;
namespace details {
class thread_pool;
}
} // namespace spdlog

namespace Kestrion::Logging {

class IReflection;

enum class LogsDirectoryStatus { Unknown = 0, Created = 1, Failed = 2 };
/// "Unknown", "Created" or "Failed".
const char* ToString(LogsDirectoryStatus status);

class StructuredLogger final : public ILogger {
public:
    /// A new GUID per process, made on first use (lowercase 8-4-4-4-12).
    static const std::string& AppInstanceID();
    static constexpr const char* LogsDirectoryName = "Logs";
    static constexpr const char* SystemReportsPath = "System";
    /// Run folders last written this many days ago or earlier are deleted at start-up.
    static constexpr int RetentionDays = 30;

    /// Runs the whole start-up (folders, sinks, summary, report, clean-up, engine mirror).
    StructuredLogger(const LogConfig& logConfig, IReflection& reflection);
    /// Stops mirroring, then drains the queue into the files and closes them.
    ~StructuredLogger() override;
    StructuredLogger(const StructuredLogger&) = delete;
    StructuredLogger& operator=(const StructuredLogger&) = delete;

    bool EnableVerbose() const { return enableVerbose; }
    LogsDirectoryStatus Status() const { return logsDirectoryStatus; }
    /// "<data>/Logs".
    const std::filesystem::path& GlobalLogsDirectoryPath() const { return globalLogsDirectory; }
    /// "<data>/Logs/<AppInstanceID>".
    const std::filesystem::path& LogsDirectoryPath() const { return logsDirectory; }

    void LogVerbose(std::string_view messageTemplate, const LogValues& args = {});
    void LogInfo(std::string_view messageTemplate, const LogValues& args = {}) override;
    void LogWarning(std::string_view messageTemplate, const LogValues& args = {});
    void LogError(std::string_view messageTemplate, const LogValues& args = {});
    void LogError(const std::exception& exception, std::string_view messageTemplate,
                  const LogValues& args = {}) override;
    /// One Warning per exception of the chain (the exception, then each nested one).
    void LogExceptions(const std::exception& exception);
    /// Writes the system report (into "<run folder>/System").
    void LogSystemInfo();

    /// Blocks until every event queued so far is in the files.
    void Flush();

    /// Deletes every run folder directly under `logsRoot` whose newest write (the folder or a file in
    /// it) is at or before `cutoff`, except `keep`. Only folders named like a run (a GUID) are
    /// touched. Returns how many were deleted; errors go to `onError`.
    static int DeleteOldRuns(const std::filesystem::path& logsRoot, std::filesystem::file_time_type cutoff,
                             const std::filesystem::path& keep,
                             const std::function<void(const std::exception&)>& onError);

private:
    void Emit(int level, const std::string& message);
    void MirrorEngineMessage(int engineLevel, const std::string& message);

    // The writer thread goes last, after the loggers that post to it.
    std::shared_ptr<spdlog::details::thread_pool> writer;
    std::shared_ptr<spdlog::logger> own;
    std::shared_ptr<spdlog::logger> mirror;
    bool enableVerbose = true;
    LogsDirectoryStatus logsDirectoryStatus = LogsDirectoryStatus::Unknown;
    std::string logsDirectoryCreateError;
    std::filesystem::path globalLogsDirectory;
    std::filesystem::path logsDirectory;
    std::uint64_t engineListener = 0;
    bool hasEngineListener = false;
};

} // namespace Kestrion::Logging
