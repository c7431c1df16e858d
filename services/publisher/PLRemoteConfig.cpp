/*
 * Passes defaults and fetches to the assigned provider handler, falls back to local handling when
 * Raise returns false, and reads stored values back as variants or text.
 */
#include "services/publisher/PLRemoteConfig.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace Pellora {

void PLRemoteConfig::SetDefaultValues(const ValueMap& defaults) {
    if (SetDefaultVariables.Raise(defaults)) return;
    // try_emplace leaves an existing key untouched, so the first value also wins when a key
    // appears twice in the same list.
    for (const auto& [key, value] : defaults) ValuesDictionary.try_emplace(key, value);
}

void PLRemoteConfig::FetchValue(FetchCallback callback) {
    if (FetchVariables.Raise(callback)) return;
    engine::Log::Warning("[PL Remote Config] no remote-config provider; the registered defaults are the values");
    // Runs before FetchValue returns, so a caller must be ready for its callback during the call
    // itself.
    if (callback) callback();
}

std::optional<PLRemoteConfig::Value> PLRemoteConfig::GetValueByKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    const auto it = ValuesDictionary.find(key);
    if (it == ValuesDictionary.end()) return std::nullopt;
    return it->second;
}

std::string PLRemoteConfig::ValueText(const Value& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            // The size limit keeps the cast within long long. So 2.0 gives "2", while 2.5 and 1e15
            // go on to std::to_chars, which writes the shortest text that reads back as the same
            // number.
            if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            return std::string(buffer, result.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

} // namespace Pellora
