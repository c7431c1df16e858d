#pragma once
// The remote-config hub as the game calls it. The remote-config provider registers the defaults
// and fetch handlers (assigned: the last registration wins) and fills `ValuesDictionary`.
//
// Without a provider (tests of the game that build no publisher modules) the hub still answers:
// defaults are stored as they are, and a fetch completes at once with a warning, so the A/B flags
// read their defaults instead of the game waiting forever.

#include "services/publisher/PLHubEvent.h"

#include <functional>
#include <map>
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
    using FetchCallback = std::function<void()>;

    /// Registered defaults and, after a fetch, the merged remote values. Empty until the provider
    /// initialises (or the first defaults arrive).
    static inline std::map<std::string, Value> ValuesDictionary;

    static inline PLHubEvent<> Initialisation;
    static inline PLAssignedEvent<const ValueMap&> SetDefaultVariables;
    static inline PLAssignedEvent<FetchCallback> FetchVariables;

    /// Runs the initialisation handlers (the manager's log line and the provider's Initialize).
    static void Init() { Initialisation.Raise(); }
    /// Registers defaults; a key registered before keeps its first value.
    static void SetDefaultValues(const ValueMap& defaults);
    /// Fetches the remote values; `callback` runs once, after the answer or the failure.
    static void FetchValue(FetchCallback callback);
    /// The stored value of a registered key; none for an empty or unregistered key.
    static std::optional<Value> GetValueByKey(const std::string& key);
    /// The value's text as the A/B flags compare it: numbers without a fraction as integers ("1"),
    /// booleans as "true"/"false", text as it is.
    static std::string ValueText(const Value& value);
};

} // namespace Pellora
