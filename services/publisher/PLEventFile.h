#pragma once
// The desktop's analytics and attribution record: every event the providers hear is appended as one
// compact JSON line to "analytics_events.jsonl" in the data folder. When a write would take the file
// past the size cap, the file becomes "analytics_events.1.jsonl" (replacing an older one) and a new
// file starts, so at most two caps of history are kept. The file is opened per write, so a crash loses
// at most the line being written. The counts by event name cover this run only. Main thread only.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Pellora {

class PLEventFile {
public:
    static constexpr const char* FileName = "analytics_events.jsonl";
    static constexpr const char* RotatedFileName = "analytics_events.1.jsonl";
    static constexpr std::uintmax_t DefaultCapBytes = 1024 * 1024;

    /// Appends `line` (an object; "ts", Unix seconds UTC, is added first when missing) under the
    /// event name `name`. A write failure is logged once per run and the event still counts.
    static void Append(const std::string& name, nlohmann::ordered_json line);
    /// Events appended in this run, by name.
    static const std::map<std::string, int>& Counts() { return counts; }
    /// Rotation threshold in bytes; tests lower it.
    static void SetCapBytes(std::uintmax_t bytes) { capBytes = bytes; }
    /// Forgets this run's counts and restores the default cap (tests, a new run in the process).
    static void Reset();
    /// The current file's full path in the data folder.
    static std::string Path();

private:
    static inline std::map<std::string, int> counts;
    static inline std::uintmax_t capBytes = DefaultCapBytes;
    static inline bool warned = false;
};

} // namespace Pellora
