#pragma once

namespace Kestrion::Logging {

/// The tag that starts every line this library writes to the engine's console. Engine messages that
/// begin with it are not mirrored into the log files, so the library never logs its own lines twice.
/// The type is registered as a sink without a factory and is never created.
struct EngineLogSink {
    static constexpr const char* QVXLogTag = "[QVX]: ";
};

} // namespace Kestrion::Logging
