#pragma once
// The remote-config hub as the game calls it. This build has no remote-config provider, so a fetch
// completes at once the way a fetch without an answer does: the values of the cache file
// "remoteConfig.json" in the persistent data folder (when there is one) are merged over the
// registered defaults.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Pellora {

class PLRemoteConfig {
public:
    /// A stored value: what a remote entry converts to (number, boolean or text) or a registered default.
    using Value = std::variant<bool, int, double, std::string>;
    /// Keys and their default values, in registration order.
    using ValueMap = std::vector<std::pair<std::string, Value>>;

    /// The cache file's name in the persistent data folder.
    static constexpr const char* CacheFileName = "remoteConfig.json";

    /// Registers defaults; a key registered before keeps its first value.
    static void SetDefaultValues(const ValueMap& defaults);
    /// Fetches the remote values; `callback` runs once, after the answer or the failure (here at once).
    static void FetchValue(std::function<void()> callback);
    /// Forgets every registered key and value (a new run in the same process).
    static void Clear();
    /// The stored value of a registered key; none for an empty or unregistered key.
    static std::optional<Value> GetValueByKey(const std::string& key);
};

} // namespace Pellora
