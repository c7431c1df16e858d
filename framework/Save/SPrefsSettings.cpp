/*
 * Loads the key prefix and cipher key on first use, checks their form and holds the outcome for
 * the rest of the process. Current triggers the load, ReadFromEnvironment gathers the two values
 * and Problem decides whether they are accepted. Set and Reset change the same shared state, so
 * their effect shows at the next call of Current.
 */
#include "framework/Save/SPrefsSettings.h"

#include "engine/core/Application.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

// `loaded` with empty `settings` means the attempt was made and failed, which keeps Current from
// retrying and logging on each access.
struct State {
    bool loaded = false;
    std::optional<SPrefsSettings> settings;
};

State& CurrentState() {
    static State state;
    return state;
}

std::optional<nlohmann::json> ReadSettingsFile() {
    const std::filesystem::path path =
        std::filesystem::path(engine::Application::persistentDataPath()) / SPrefsSettings::FileName;
    // The error code keeps exists() from throwing; a missing file is normal and is not logged.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string text;
    std::string error;
    if (!engine::ReadFileBounded(path, SPrefsSettings::MaxFileBytes, text, error)) {
        engine::Log::Error("[SPrefs]:: the settings file is not used: " + error);
        return std::nullopt;
    }
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("[SPrefs]:: the settings file '" + path.string() +
                           "' is not a JSON object; ignored");
        return std::nullopt;
    }
    return parsed;
}

// A variable set to empty text counts as unset. A member that is not a string, such as the number
// 12345678, is skipped and gives the empty text, which Problem then refuses.
std::string Setting(const char* name, const std::optional<nlohmann::json>& file) {
    if (const char* env = std::getenv(name); env != nullptr && *env != '\0') return env;
    if (file) {
        const auto found = file->find(name);
        if (found != file->end() && found->is_string()) return found->get<std::string>();
    }
    return {};
}

} // namespace

std::string SPrefsSettings::Problem() const {
    // The unsigned char parameter matters: isalnum is undefined for negative values, which bytes
    // above 127 can be in a plain char.
    const auto alnum = [](unsigned char c) { return std::isalnum(c) != 0; };
    const auto lowerOrDigit = [](unsigned char c) { return std::isdigit(c) != 0 || (c >= 'a' && c <= 'z'); };
    if (prefix.empty() && key.empty()) return "neither the key prefix nor the cipher key is set";
    if (prefix.size() != PrefixLength || !std::all_of(prefix.begin(), prefix.end(), alnum))
        return "the key prefix is not 8 letters or digits";
    if (key.size() != KeyLength || !std::all_of(key.begin(), key.end(), lowerOrDigit))
        return "the cipher key is not 32 lowercase letters or digits";
    return {};
}

SPrefsSettings SPrefsSettings::ReadFromEnvironment() {
    // The file is opened only when at least one variable is missing, so with both set a malformed
    // settings.json is neither read nor reported.
    const bool bothInEnvironment = [] {
        const char* prefix = std::getenv(PrefixName);
        const char* key = std::getenv(KeyName);
        return prefix != nullptr && *prefix != '\0' && key != nullptr && *key != '\0';
    }();
    const std::optional<nlohmann::json> file = bothInEnvironment ? std::nullopt : ReadSettingsFile();
    SPrefsSettings settings;
    settings.prefix = Setting(PrefixName, file);
    settings.key = Setting(KeyName, file);
    return settings;
}

const std::optional<SPrefsSettings>& SPrefsSettings::Current() {
    State& state = CurrentState();
    if (!state.loaded) {
        state.loaded = true;
        SPrefsSettings read = ReadFromEnvironment();
        const std::string problem = read.Problem();
        if (problem.empty()) {
            state.settings = std::move(read);
        } else {
            state.settings.reset();
            engine::Log::Error(std::string("[SPrefs]:: encrypted preferences are off: ") + problem +
                               " (set " + PrefixName + " and " + KeyName + " in the environment or in " +
                               FileName + " in the data folder); nothing is read or written through them");
        }
    }
    // The reference stays valid, but what it refers to changes with Set and Reset.
    return state.settings;
}

void SPrefsSettings::Set(std::optional<SPrefsSettings> settings) {
    State& state = CurrentState();
    // Marks even refused or absent settings as loaded, so Current does not replace them with
    // values from the environment.
    state.loaded = true;
    state.settings.reset();
    if (!settings) return;
    if (const std::string problem = settings->Problem(); !problem.empty()) {
        engine::Log::Error("[SPrefs]:: the given settings are refused: " + problem);
        return;
    }
    state.settings = std::move(settings);
}

void SPrefsSettings::Reset() {
    State& state = CurrentState();
    state.loaded = false;
    state.settings.reset();
}
