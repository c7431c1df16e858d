/*
 * Counts an event, stamps it if needed, moves a full file aside and appends the event as one line
 * of JSON. The counts, the cap and the warning flag are static, so all callers share them until
 * Reset.
 */
#include "services/publisher/PLEventFile.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Pellora {

std::string PLEventFile::Path() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FileName).string();
}

void PLEventFile::Reset() {
    counts.clear();
    capBytes = DefaultCapBytes;
    warned = false;
}

void PLEventFile::Append(const std::string& name, nlohmann::ordered_json line) {
    ++counts[name];
    if (!line.contains("ts")) {
        // Keys keep insertion order here, so a new object is started with "ts" and the other
        // fields are moved in behind it.
        nlohmann::ordered_json stamped = {{"ts", engine::Clock::UtcNow().ToUnixSeconds()}};
        for (auto& [key, value] : line.items()) stamped[key] = std::move(value);
        line = std::move(stamped);
    }
    // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
    // would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::filesystem::path path = Path();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // With a cap of 1000, a 950-byte file and a 60-byte line rotate first, since 1010 exceeds it.
    // A missing or empty file never rotates, so an oversized line is still written. If the rename
    // fails, the line goes to the old file.
    if (!error && size > 0 && size + text.size() > capBytes) {
        const std::filesystem::path rotated = path.parent_path() / RotatedFileName;
        std::filesystem::rename(path, rotated, error);
        if (error && !warned) {
            warned = true;
            engine::Log::Warning("PLEventFile :: could not rotate " + path.string() + ": " + error.message());
        }
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out && !warned) {
        warned = true;
        engine::Log::Warning("PLEventFile :: could not write " + path.string());
    }
}

} // namespace Pellora
