#pragma once
// Values that game code adds to the --report file. Providers are registered by key and asked for
// their value once, when the report is written at exit; a provider replaces an earlier one with the
// same key, and a key provided by the run loop itself ("topScreen") can be overridden this way.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace app {

class ReportHooks {
public:
    using Provider = std::function<nlohmann::ordered_json()>;

    /// Registers (or replaces) the provider of `key`.
    static void Register(const std::string& key, Provider provider);
    /// Removes the provider of `key`; unknown keys are ignored.
    static void Unregister(const std::string& key);
    /// Removes every provider (tests, a new run in the same process).
    static void Clear();
    /// Keys in registration order.
    static std::vector<std::string> Keys();
    /// Writes every provider's value into `report` under its key. A provider that throws is logged
    /// as an error and its key is set to null, so one broken hook never loses the report.
    static void Fill(nlohmann::ordered_json& report);
};

} // namespace app
