#include "services/publisher/PLRemoteConfig.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <fstream>
#include <map>

namespace Pellora {

namespace {

std::map<std::string, PLRemoteConfig::Value>& ValuesDictionary() {
    static std::map<std::string, PLRemoteConfig::Value> values;
    return values;
}

std::optional<PLRemoteConfig::Value> Convert(const nlohmann::json& value) {
    if (value.is_boolean()) return PLRemoteConfig::Value(value.get<bool>());
    if (value.is_number_integer()) return PLRemoteConfig::Value(static_cast<int>(value.get<long long>()));
    if (value.is_number()) return PLRemoteConfig::Value(value.get<double>());
    if (value.is_string()) return PLRemoteConfig::Value(value.get<std::string>());
    return std::nullopt;
}

// Only registered keys take a value; anything else in the document is ignored.
void Merge(const std::string& key, const nlohmann::json& value) {
    auto& values = ValuesDictionary();
    const auto it = values.find(key);
    if (it == values.end()) return;
    if (std::optional<PLRemoteConfig::Value> converted = Convert(value)) it->second = *converted;
}

void MergeEntry(const nlohmann::json& entry) {
    if (const auto params = entry.find("params"); params != entry.end() && params->is_object()) {
        for (const auto& [key, value] : params->items()) Merge(key, value);
        return;
    }
    const auto name = entry.find("param_name");
    const auto value = entry.find("param_value");
    if (name != entry.end() && name->is_string() && value != entry.end()) Merge(name->get<std::string>(), *value);
}

// The cache as a fetch that got no answer reads it: configurations in reverse document order, then
// A/B tests in document order, so an A/B test's values win and the first configuration wins among
// configurations. The file is not written.
void MergeCache() {
    const std::filesystem::path path =
        std::filesystem::path(engine::Application::persistentDataPath()) / PLRemoteConfig::CacheFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    nlohmann::json document;
    try {
        std::ifstream in(path);
        document = nlohmann::json::parse(in);
    } catch (const std::exception& failure) {
        engine::Log::Warning("[PL RemoteConfig] cache " + path.string() + " could not be read: " + failure.what());
        return;
    }
    if (!document.is_object()) return;
    std::vector<const nlohmann::json*> configs;
    std::vector<const nlohmann::json*> tests;
    for (const auto& [name, entry] : document.items()) {
        if (!entry.is_object()) continue;
        const std::string type = entry.value("type", std::string());
        if (type == "CONFIG") configs.insert(configs.begin(), &entry);
        if (type == "ABTEST") tests.push_back(&entry);
    }
    for (const auto* entry : configs) MergeEntry(*entry);
    for (const auto* entry : tests) MergeEntry(*entry);
}

} // namespace

void PLRemoteConfig::SetDefaultValues(const ValueMap& defaults) {
    auto& values = ValuesDictionary();
    for (const auto& [key, value] : defaults)
        values.try_emplace(key, value);
}

void PLRemoteConfig::FetchValue(std::function<void()> callback) {
    // No remote-config address is configured in this build, so every fetch takes the failure path:
    // the cached values are merged over the defaults and the callback runs at once.
    engine::Log::Info("[Remote Config] Fetch KO");
    MergeCache();
    if (callback) callback();
}

void PLRemoteConfig::Clear() { ValuesDictionary().clear(); }

std::optional<PLRemoteConfig::Value> PLRemoteConfig::GetValueByKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    const auto& values = ValuesDictionary();
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

} // namespace Pellora
