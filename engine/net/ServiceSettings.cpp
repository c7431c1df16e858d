/*
 * Resolves one setting per call: a usable environment variable returns before the disk is touched,
 * otherwise the settings file is read and parsed. Nothing is cached, so an edit to the file shows
 * at the next call that gets that far.
 */
#include "engine/net/ServiceSettings.h"

#include "engine/core/Application.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string ServiceSettings::SettingsFilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "settings.json").string();
}

std::string ServiceSettings::Get(const std::string& key, const std::string& environmentVariable) {
    if (!environmentVariable.empty()) {
        if (const char* env = std::getenv(environmentVariable.c_str()); env != nullptr && *env != '\0')
            return env;
    }
    const std::string path = SettingsFilePath();
    std::error_code ec;
    // A missing file gives "" without a warning; with the error_code overload a failed check also
    // reads as false instead of throwing.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string text;
    std::string error;
    if (!ReadFileBounded(path, MaxFileBytes, text, error)) {
        Log::Warning("[ServiceSettings]:: " + error + "; setting '" + key + "' is empty");
        return {};
    }
    // With exceptions off, a syntax error yields a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("[ServiceSettings]:: '" + path + "' is not a JSON object; setting '" + key +
                     "' is empty");
        return {};
    }
    const auto member = document.find(key);
    if (member == document.end() || member->is_null()) return {};
    if (!member->is_string()) {
        Log::Warning("[ServiceSettings]:: '" + key + "' in '" + path + "' is not a string; ignored");
        return {};
    }
    return member->get<std::string>();
}

} // namespace engine
