/*
 * Sends messages to stderr and to registered listeners, and counts errors. The console level
 * filters the stderr output alone; errors are counted and listeners called whatever the level.
 * Listeners sit in a registry guarded by a mutex, while the level and the counter are atomics that
 * need no lock. LogCapture builds on this: it registers a listener that stores entries under its
 * own mutex for later queries.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    // Shared ownership lets Write keep a callable alive after RemoveListener has dropped it from
    // this list.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Log::Listener>>> listeners;
    std::uint64_t nextToken = 1;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// Matching ignores case; an unset variable, "info" and unrecognised text all give Info.
LogLevel InitialConsoleLevel() {
    const char* env = std::getenv("SNEAKERS_LOG_LEVEL");
    if (env == nullptr) return LogLevel::Info;
    if (strcasecmp(env, "verbose") == 0) return LogLevel::Verbose;
    if (strcasecmp(env, "warning") == 0) return LogLevel::Warning;
    if (strcasecmp(env, "error") == 0) return LogLevel::Error;
    return LogLevel::Info;
}

// The environment is read once, on first use; a later SetConsoleLevel replaces that value.
std::atomic<int>& ConsoleLevelStorage() {
    static std::atomic<int> level{static_cast<int>(InitialConsoleLevel())};
    return level;
}

std::atomic<std::uint64_t> errorCount{0};

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Verbose: return "Verbose";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errorCount.fetch_add(1, std::memory_order_relaxed);
    if (static_cast<int>(level) >= ConsoleLevelStorage().load(std::memory_order_relaxed)) {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Listeners are called after the lock is released, since the mutex is not recursive and a
    // listener that logs or changes registrations would deadlock. One removed after the copy is
    // taken still gets this message.
    std::vector<std::shared_ptr<Listener>> snapshot;
    {
        Registry& registry = GetRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        snapshot.reserve(registry.listeners.size());
        for (auto& entry : registry.listeners) snapshot.push_back(entry.second);
    }
    if (snapshot.empty()) return;
    const std::string text(message);
    for (auto& listener : snapshot) (*listener)(level, text);
}

std::uint64_t Log::AddListener(Listener listener) {
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const std::uint64_t token = registry.nextToken++;
    registry.listeners.emplace_back(token, std::make_shared<Listener>(std::move(listener)));
    return token;
}

void Log::RemoveListener(std::uint64_t token) {
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::erase_if(registry.listeners, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevelStorage().store(static_cast<int>(level)); }
LogLevel Log::ConsoleLevel() { return static_cast<LogLevel>(ConsoleLevelStorage().load()); }
std::uint64_t Log::ErrorCount() { return errorCount.load(); }
void Log::ResetErrorCount() { errorCount.store(0); }

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

LogCapture::LogCapture() : impl(new Impl) {
    // The listener captures the heap-allocated Impl rather than this, so it does not depend on the
    // address of the LogCapture itself.
    Impl* target = impl;
    token = Log::AddListener([target](LogLevel level, const std::string& message) {
        std::lock_guard<std::mutex> lock(target->mutex);
        target->entries.push_back({level, message});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(token);
    delete impl;
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    // The copy is made before the lock is released, so callers can walk it while logging goes on.
    return impl->entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    for (const Entry& e : impl->entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    std::size_t n = 0;
    for (const Entry& e : impl->entries)
        if (e.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->entries.clear();
}

} // namespace engine
