/*
 * Turns message templates into plain text on the calling thread and queues it for one background
 * writer that feeds the sinks. Two asynchronous loggers share that writer: one for the library's
 * own events, which also reach the engine's console, and one for messages mirrored from the
 * engine, which skip the console. The constructor depends on its order: folders, sinks, loggers,
 * the start-up events, and the engine listener last. The destructor starts by removing that
 * listener, then drains the queue and lets go of the loggers before the writer.
 */
#include "framework/Logging/StructuredLogger.h"

#include "framework/Logging/EngineLogSink.h"
#include "framework/Logging/FormattedException.h"
#include "framework/Logging/HttpLogSink.h"
#include "framework/Logging/LogSystemInfo.h"
#include "framework/Logging/Reflection.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/Guid.h"

#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/details/thread_pool.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <regex>
#include <thread>

namespace Kestrion::Logging {
namespace fs = std::filesystem;
namespace {

// Queue of the writer thread; a full queue makes the caller wait rather than drop events.
constexpr std::size_t QueueSize = 8192;

// "{Level:u3}": three upper-case letters.
class LevelU3Flag final : public spdlog::custom_flag_formatter {
public:
    // The table is indexed by spdlog's level number, so its order must follow that enum: warn is 3
    // and gives "WRN".
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        static constexpr const char* names[] = {"VRB", "DBG", "INF", "WRN", "ERR", "FTL", "OFF"};
        const std::string_view name = names[static_cast<int>(msg.level)];
        dest.append(name.data(), name.data() + name.size());
    }
    // spdlog copies a pattern formatter by cloning its custom flags, so each flag must be able to
    // reproduce itself.
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelU3Flag>(); }
};

// "{Level}": the full level name.
class LevelNameFlag final : public spdlog::custom_flag_formatter {
public:
    // Uses the same indexing as the short names: info is 2 and gives "Information".
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        static constexpr const char* names[] = {"Verbose", "Debug", "Information", "Warning",
                                                "Error",   "Fatal", "Off"};
        const std::string_view name = names[static_cast<int>(msg.level)];
        dest.append(name.data(), name.data() + name.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelNameFlag>(); }
};

// Timestamp "yyyy-MM-dd HH:mm:ss.fff zzz", then the level, then the message.
std::unique_ptr<spdlog::formatter> MakeFormatter(bool shortLevel, bool withEol) {
    // The trace output passes no line ending because it hands each line to the engine's log as one
    // message; the files need the newline.
    auto formatter = std::make_unique<spdlog::pattern_formatter>(
        spdlog::pattern_time_type::local, withEol ? std::string("\n") : std::string());
    if (shortLevel)
        formatter->add_flag<LevelU3Flag>('*');
    else
        formatter->add_flag<LevelNameFlag>('*');
    // The flag for '*' has to be registered before this call, since the pattern is compiled here.
    // An info event shows "[INF]" in the files and "[Information]" in the trace.
    formatter->set_pattern("%Y-%m-%d %H:%M:%S.%e %z [%*] %v");
    return formatter;
}

// The platform's diagnostic trace: the engine's console, every line tagged so the mirror skips it.
class EngineTraceSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    // Runs on the writer thread with the base sink's mutex held. Levels below warning, Information
    // included, reach the engine as Verbose.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        engine::LogLevel level = engine::LogLevel::Verbose;
        if (msg.level >= spdlog::level::err)
            level = engine::LogLevel::Error;
        else if (msg.level == spdlog::level::warn)
            level = engine::LogLevel::Warning;
        // The tag must be the very first text of the line, because the engine listener looks for
        // it at position 0 only.
        std::string text = EngineLogSink::QVXLogTag;
        text.append(line.data(), line.size());
        engine::Log::Write(level, text);
    }
    void flush_() override {}
};

// Guards the clean-up: only names shaped like a lower-case GUID count as run folders. The length
// is 32 hex digits plus 4 hyphens, 36 in all, and testing it first spares the regex for most other
// names.
bool LooksLikeRunFolder(const std::string& name) {
    static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return name.size() == 36 && std::regex_match(name, guid);
}

std::string ExceptionJson(const std::exception& exception) {
    nlohmann::ordered_json json;
    json["Message"] = exception.what();
    return json.dump();
}

bool RegisterBuiltInTypes() {
    // The null factory marks the type without making it creatable, so the constructor's sink loop
    // passes over it.
    ReflectionUtils::Register({"EngineLogSink", LogAttribute::LogSink, nullptr});
    return true;
}
const bool builtInTypesRegistered = RegisterBuiltInTypes();

} // namespace

const char* ToString(LogsDirectoryStatus status) {
    switch (status) {
    case LogsDirectoryStatus::Created:
        return "Created";
    case LogsDirectoryStatus::Failed:
        return "Failed";
    default:
        return "Unknown";
    }
}

// One identifier per process, made on first use. Loggers built one after another in the same run
// therefore write to the same folder.
const std::string& StructuredLogger::AppInstanceID() {
    static const std::string id = engine::Guid::NewGuid();
    return id;
}

StructuredLogger::StructuredLogger(const LogConfig& logConfig, IReflection& reflection) {
    (void)builtInTypesRegistered;
    // 1. verbosity
    enableVerbose = logConfig.Verbose;

    // 2. folders
    const fs::path data =
        logConfig.DataDirectory.empty() ? fs::path(engine::Application::persistentDataPath()) : fs::path(logConfig.DataDirectory);
    globalLogsDirectory = data / LogsDirectoryName;
    logsDirectory = globalLogsDirectory / AppInstanceID();
    // No logger exists yet at this point, so a failure is only remembered here and reported once
    // the loggers are built. Logging then goes on without the three files.
    try {
        fs::create_directories(globalLogsDirectory);
        fs::create_directories(logsDirectory);
        logsDirectoryStatus = LogsDirectoryStatus::Created;
    } catch (const std::exception& e) {
        logsDirectoryStatus = LogsDirectoryStatus::Failed;
        logsDirectoryCreateError = e.what();
    }

    // 3. the trace output at every level
    writer = std::make_shared<spdlog::details::thread_pool>(QueueSize, 1);
    auto trace = std::make_shared<EngineTraceSink>();
    trace->set_formatter(MakeFormatter(false, false));
    trace->set_level(spdlog::level::trace);
    // The trace goes into this list only. If the mirror also had it, each engine message would be
    // printed to the console a second time.
    std::vector<spdlog::sink_ptr> ownSinks{trace};
    std::vector<spdlog::sink_ptr> fileSinks;

    // 4. enrichers: events carry nothing beyond their message, so registered ones have nothing to add.
    (void)reflection.FindTypesMarkedByAttributes(std::vector<LogAttribute>{LogAttribute::LogEnricher});

    // 5. the three files
    if (logsDirectoryStatus == LogsDirectoryStatus::Created) {
        // Each level is a lower bound, so the files overlap: an error lands in all three, an info
        // event in Info.log and Verbose.log, and a trace event in Verbose.log alone.
        const std::pair<const char*, spdlog::level::level_enum> files[] = {
            {"Errors.log", spdlog::level::err}, {"Info.log", spdlog::level::info}, {"Verbose.log", spdlog::level::trace}};
        for (const auto& [name, level] : files) {
            // Each file has its own try block, so one that cannot be opened leaves the others
            // working. The message goes straight to the engine, as the loggers are not built yet.
            try {
                auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                    (logsDirectory / name).string(), static_cast<std::size_t>(logConfig.MaxFileBytes),
                    static_cast<std::size_t>(logConfig.MaxRotatedFiles));
                sink->set_formatter(MakeFormatter(true, true));
                sink->set_level(level);
                fileSinks.push_back(sink);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string(EngineLogSink::QVXLogTag) + "could not open " + name + ": " + e.what());
            }
        }
    }

    // 6. HTTP
    if (!logConfig.LogPostUrl.empty()) {
        engine::Log::Info(std::string(EngineLogSink::QVXLogTag) + "Sending log messages via HTTP to " +
                          logConfig.LogPostUrl);
        fileSinks.push_back(std::make_shared<HttpLogSink>(logConfig.LogPostUrl));
    }

    // 7. registered sinks that can be created
    for (const MarkedType& type :
         reflection.FindTypesMarkedByAttributes(std::vector<LogAttribute>{LogAttribute::LogSink})) {
        if (type.factory) {
            // A factory may return null, and such a result is left out of the sink list.
            if (auto sink = type.factory()) fileSinks.push_back(sink);
        }
    }

    // 8. the loggers: our own events also go to the trace; mirrored engine messages were printed already.
    ownSinks.insert(ownSinks.end(), fileSinks.begin(), fileSinks.end());
    // This bound applies before the sinks' own levels. With verbose off, trace and debug events
    // are dropped by both loggers, and Verbose.log then receives info and above.
    const auto minimum = enableVerbose ? spdlog::level::trace : spdlog::level::info;
    own = std::make_shared<spdlog::async_logger>("Kestrion", ownSinks.begin(), ownSinks.end(), writer,
                                                 spdlog::async_overflow_policy::block);
    mirror = std::make_shared<spdlog::async_logger>("Engine", fileSinks.begin(), fileSinks.end(), writer,
                                                    spdlog::async_overflow_policy::block);
    for (auto* logger : {own.get(), mirror.get()}) {
        logger->set_level(minimum);
        // Trace is the lowest level, so every event that passes is followed by a flush on the
        // writer thread. Flush relies on this.
        logger->flush_on(spdlog::level::trace);
    }

    // 9 - 12. the start-up summary
    LogInfo("Application started at {TimeNow}", Values(fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr)))));
    LogInfo("Logs directory status: {LogsDirectoryStatus}", Values(ToString(logsDirectoryStatus)));
    // A failed folder is reported as an error built from the saved text, since the original
    // exception is long gone.
    if (logsDirectoryStatus != LogsDirectoryStatus::Failed) {
        LogInfo("Writing logs and reports to {LogsDirectoryPath}", Values(logsDirectory.string()));
    } else {
        LogError(std::runtime_error(logsDirectoryCreateError), "Failed to create logs directory {LogsDirectoryPath}",
                 Values(logsDirectory.string()));
    }
    LogInfo(enableVerbose ? "Verbose logging is enabled." : "Verbose logging is not enabled.");

    // 13. system report
    LogSystemInfo();

    // 14. clean-up
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::hours(24 * RetentionDays);
    // The current run's folder is passed as the one to keep. This has to come after the loggers
    // are built, because the callback reports through LogError.
    DeleteOldRuns(globalLogsDirectory, cutoff, logsDirectory,
                  [this](const std::exception& e) { LogError(e, "Error deleting old log files."); });

    // 16. the engine mirror; the logger is shared so a message in flight on another thread keeps it.
    std::shared_ptr<spdlog::logger> target = mirror;
    engineListener = engine::Log::AddListener([target](engine::LogLevel level, const std::string& message) {
        // Breaks a loop: the trace sink writes our own events to the engine's log, which calls
        // this listener, which would queue them again.
        if (message.rfind(EngineLogSink::QVXLogTag, 0) == 0) return;
        // The engine's messages carry no stack trace, so the stack part stays empty.
        std::string text = message + "\r\nStack:\r\n";
        // Everything below a warning is mirrored as info, so the engine's verbose messages also
        // appear in Info.log.
        spdlog::level::level_enum spd = spdlog::level::info;
        if (level == engine::LogLevel::Error)
            spd = spdlog::level::err;
        else if (level == engine::LogLevel::Warning)
            spd = spdlog::level::warn;
        // Handing over a string view selects spdlog's overload without formatting, so braces in an
        // engine message are kept as text.
        target->log(spd, spdlog::string_view_t(text.data(), text.size()));
    });
    hasEngineListener = true;
}

// The listener goes first so that no new engine messages are queued while the rest closes. The
// writer goes last: the asynchronous loggers hold only a weak reference to it, and its destructor
// works off what is still queued before joining the thread.
StructuredLogger::~StructuredLogger() {
    if (hasEngineListener) engine::Log::RemoveListener(engineListener);
    Flush();
    mirror.reset();
    own.reset();
    writer.reset();
}

void StructuredLogger::Emit(int level, const std::string& message) {
    // The message is already rendered and is passed as a view, so spdlog does not treat remaining
    // braces as format fields. The call blocks while the queue is full.
    own->log(static_cast<spdlog::level::level_enum>(level), spdlog::string_view_t(message.data(), message.size()));
}

void StructuredLogger::LogVerbose(std::string_view messageTemplate, const LogValues& args) {
    Emit(spdlog::level::trace, RenderTemplate(messageTemplate, args));
}

void StructuredLogger::LogInfo(std::string_view messageTemplate, const LogValues& args) {
    Emit(spdlog::level::info, RenderTemplate(messageTemplate, args));
}

void StructuredLogger::LogWarning(std::string_view messageTemplate, const LogValues& args) {
    Emit(spdlog::level::warn, RenderTemplate(messageTemplate, args));
}

void StructuredLogger::LogError(std::string_view messageTemplate, const LogValues& args) {
    Emit(spdlog::level::err, RenderTemplate(messageTemplate, args));
}

void StructuredLogger::LogError(const std::exception& exception, std::string_view messageTemplate,
                                const LogValues& args) {
    // The exception text is added after rendering, so braces in it cannot take one of the
    // template's values.
    Emit(spdlog::level::err, RenderTemplate(messageTemplate, args) + "\n" + exception.what());
    LogExceptions(exception);
}

// Writes one warning for this exception, then calls itself for the one nested inside. For an error
// A that wraps B, LogError yields the error event, a warning for A and a warning for B.
void StructuredLogger::LogExceptions(const std::exception& exception) {
    if (const auto* formatted = dynamic_cast<const FormattedException*>(&exception)) {
        // The prefix holds no placeholder, so the exception's own values still match its template
        // by position.
        LogWarning("Exception ocurred\r\n" + formatted->MessageTemplate, formatted->PropertyValues);
    } else {
        LogWarning("Exception ocurred: {ExceptionMessage}\r\nDetails:\r\n{@Exception}",
                   Values(exception.what(), ExceptionJson(exception)));
    }
    try {
        // Does nothing when no exception is nested, which ends the recursion; otherwise it throws
        // the inner one into the handlers below.
        std::rethrow_if_nested(exception);
    } catch (const std::exception& inner) {
        LogExceptions(inner);
    } catch (...) {
        // A nested object that is not a std::exception has no message to read and cannot be
        // followed further, so the chain stops here.
        LogWarning("Exception ocurred: {ExceptionMessage}", Values("unknown error"));
    }
}

void StructuredLogger::LogSystemInfo() {
    // The qualified name is needed because inside this method the plain name means the method
    // itself, not the report class.
    Kestrion::Logging::LogSystemInfo report(*this, (logsDirectory / SystemReportsPath).string());
    report.Output();
}

void StructuredLogger::Flush() {
    if (!writer) return;
    // The writer thread takes events in order; once the queue is empty every earlier event is written
    // (sinks flush after each event).
    for (int i = 0; i < 2000 && writer->queue_size() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto* logger : {own.get(), mirror.get()}) {
        // Either logger can be missing, for instance if the writer exists but the loggers do not.
        // The file sinks belong to both loggers and are simply flushed twice.
        if (logger == nullptr) continue;
        for (auto& sink : logger->sinks()) sink->flush();
    }
}

// Deletes a run folder only if it passes every test in turn: a real directory, a GUID-like name,
// not the folder to keep, and nothing in it newer than the cutoff. Returns how many were removed;
// a missing root gives 0.
int StructuredLogger::DeleteOldRuns(const fs::path& logsRoot, fs::file_time_type cutoff, const fs::path& keep,
                                    const std::function<void(const std::exception&)>& onError) {
    int deleted = 0;
    std::error_code ec;
    if (!fs::is_directory(logsRoot, ec)) return 0;
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(logsRoot)) {
            try {
                // Links are tested first because is_directory follows them and would accept a link
                // to a folder elsewhere.
                if (entry.is_symlink() || !entry.is_directory()) continue;
                if (!LooksLikeRunFolder(entry.path().filename().string())) continue;
                // Compares the actual folders rather than the path text, so a different spelling
                // of the same path still matches.
                if (fs::equivalent(entry.path(), keep, ec)) continue;
                // Starting from the folder's own time gives an empty folder an age too.
                fs::file_time_type newest = fs::last_write_time(entry.path());
                // Looks at direct children only; a subfolder counts with its own time, not that of
                // its contents.
                for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
                    const fs::file_time_type written = file.last_write_time();
                    if (written > newest) newest = written;
                }
                // With a cutoff of 10, a folder dated 3 holding files dated 5 and 12 has newest 12
                // and stays. A newest time of exactly 10 is not above the cutoff, so that folder
                // goes.
                if (newest > cutoff) continue;
                fs::remove_all(entry.path());
                ++deleted;
            } catch (const std::exception& e) {
                // An error in one folder is reported and the loop moves on to the next, without
                // counting the failed one.
                if (onError) onError(e);
            }
        }
    } catch (const std::exception& e) {
        // Reached when listing the root itself fails; this ends the pass, and the count so far is
        // still returned.
        if (onError) onError(e);
    }
    return deleted;
}

} // namespace Kestrion::Logging
