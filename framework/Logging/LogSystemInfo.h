#pragma once
// The start-up system report: one Information event listing what the platform reports about the
// application, the device, the renderer's quality settings and the screen. The device's unique
// identifier is left out on purpose (log files get shared in bug reports).

#include "engine/platform/SystemInfo.h"

#include <functional>
#include <string>

namespace Kestrion::Logging {

class StructuredLogger;

class LogSystemInfo {
public:
    /// The report's message template (placeholders filled in Output's order).
    static const std::string& msgTemplate();
    /// Name of the engine in the title line and the version label.
    static constexpr const char* EngineName = "Sneakers Engine";

    /// `reportsPath` is the folder created for report files ("<run folder>/System").
    LogSystemInfo(StructuredLogger& logger, std::string reportsPath);

    /// Creates the reports folder when missing, gathers the facts and logs the report. Failures are
    /// logged and never thrown.
    void Output();

    /// Where the facts come from; tests replace it.
    std::function<engine::SystemInfoRecord()> gather = [] { return engine::SystemInfo::Current(); };

private:
    StructuredLogger& logger;
    std::string reportsPath;
};

} // namespace Kestrion::Logging
