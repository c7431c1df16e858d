#pragma once

#include <cstdint>
#include <string>

namespace Kestrion::Logging {

struct LogConfig {
    /// Address for the HTTP sink; empty (the game's setting) means no HTTP sink.
    std::string LogPostUrl;
    bool Verbose = true;
    /// Folder that holds "Logs"; empty means the application's persistent data folder.
    std::string DataDirectory;
    /// Each log file is rotated once it reaches this many bytes.
    std::uint64_t MaxFileBytes = 8ull * 1024 * 1024;
    /// Rotated copies kept per file ("Info.1.log", ...), besides the file being written.
    std::uint32_t MaxRotatedFiles = 3;
};

} // namespace Kestrion::Logging
