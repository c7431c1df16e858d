#include "services/publisher/PLRemoteConfig.h"

#include <map>

namespace Pellora {

namespace {
std::map<std::string, PLRemoteConfig::Value>& ValuesDictionary() {
    static std::map<std::string, PLRemoteConfig::Value> values;
    return values;
}
} // namespace

void PLRemoteConfig::SetDefaultValues(const ValueMap& defaults) {
    auto& values = ValuesDictionary();
    for (const auto& [key, value] : defaults)
        values.try_emplace(key, value);
}

void PLRemoteConfig::FetchValue(std::function<void()> callback) {
    if (callback) callback();
}

std::optional<PLRemoteConfig::Value> PLRemoteConfig::GetValueByKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    const auto& values = ValuesDictionary();
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

} // namespace Pellora
