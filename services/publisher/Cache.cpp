/*
 * Reads and writes the remote-config file as one whole document. Nothing is kept in memory between
 * calls: GetRoot parses the file afresh, and changes to its result reach the disk only through
 * SaveCache.
 */
#include "services/publisher/Cache.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Pellora {

std::string Cache::Path() {
    return engine::Application::persistentDataPath() + "/" + FileName;
}

void Cache::Initialize() {
    std::error_code error;
    // An existing file is left untouched, whatever it contains.
    if (std::filesystem::exists(Path(), error)) return;
    nlohmann::ordered_json initial = nlohmann::ordered_json::object();
    initial[""] = nlohmann::ordered_json::object();
    SaveCache(initial);
}

nlohmann::ordered_json Cache::GetRoot() {
    std::ifstream in(Path(), std::ios::binary);
    if (!in) return nlohmann::ordered_json::object();
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; malformed text then comes back as a discarded
    // value, tested below.
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("[Remote Config] " + Path() + " is not a JSON object; it is read as empty");
        return nlohmann::ordered_json::object();
    }
    return root;
}

bool Cache::SaveCache(const nlohmann::ordered_json& root) {
    const std::string path = Path();
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump();
        // Writes are buffered, so an error such as a full disk may only show at the flush.
        if (!out.flush()) {
            engine::Log::Error("[Remote Config] could not write " + temporary);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::Log::Error("[Remote Config] could not replace " + path + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace Pellora
