#pragma once
// Process-wide log. Messages go to stderr (at or above the console level) and to every listener.
// Listeners may be added, removed and called from any thread: the list is guarded by one mutex and
// a raise works on a snapshot, so a listener may remove itself while it is being called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Verbose = 0, Info = 1, Warning = 2, Error = 3 };

/// Name of a level as written in log lines ("Verbose", "Info", "Warning", "Error").
const char* LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    /// Writes one message; safe from any thread.
    static void Write(LogLevel level, std::string_view message);
    static void Verbose(std::string_view message) { Write(LogLevel::Verbose, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    /// Adds a listener for every later message; the token removes it. Listeners run on the thread
    /// that wrote the message.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t token);

    /// Messages below this level are not printed to stderr (listeners still get them). Default: Info;
    /// the SNEAKERS_LOG_LEVEL environment variable (verbose/info/warning/error) overrides it.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    /// Count of Error messages written since start (or the last ResetErrorCount), for reports.
    static std::uint64_t ErrorCount();
    static void ResetErrorCount();
};

/// Collects messages while it lives; tests use it to observe logged errors and warnings.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Snapshot of what was captured so far.
    std::vector<Entry> Entries() const;
    /// True when some captured message at `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    struct Impl;
    Impl* impl;
    std::uint64_t token;
};

} // namespace engine
