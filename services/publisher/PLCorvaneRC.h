#pragma once
// The remote-config provider: fetches the application's configuration entries and A/B test from the
// publisher's API with a signed request, keeps them in the cache file, and merges them over the
// registered defaults of PLRemoteConfig::ValuesDictionary.
//
// The request goes to the API base of the settings + "/v1/abtests/" + the application identifier.
// With no base address set, or one that is neither HTTPS nor a loopback HTTP address, nothing is
// sent and the failure path (cached values) runs at once. The signing headers are given to that one
// request only. The fetch callback runs exactly once per fetch.

#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLRemoteConfig.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Pellora {

class PLCorvaneRC : public PLModuleChild<PLCorvaneRC> {
public:
    static constexpr const char* ApiPath = "/v1/abtests/";

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "CV RemoteConfig"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("RemoteConfig"); }
    void InitializeCallbacks() override;
    /// Once per process: creates the values table and the cache file, fixes the request address.
    void Initialize() override;

    /// Registers defaults; a key already present keeps its value (logged).
    void SetDefaultValues(const PLRemoteConfig::ValueMap& defaults);
    /// Starts the fetch; `callback` runs once, after the answer or the failure.
    void FetchVariables(PLRemoteConfig::FetchCallback callback);

    /// The full request address ("" until initialised or with no base address).
    const std::string& RemoteConfigApiPath() const { return _remoteConfigApi; }
    /// What the last request and answer were, for diagnostics (never the authorization header).
    const std::string& RequestInfo() const { return _requestInfo; }
    const std::string& ResponseInfo() const { return _responseInfo; }

    /// Whether the A/B entry has ended by `nowUtc` (unix seconds): an "endTs" that is missing or does
    /// not parse as ISO 8601 counts as ended.
    static bool IsExpired(const nlohmann::ordered_json& abtest, std::int64_t nowUtcSeconds);
    /// ISO 8601 date and time ("2026-05-01T12:00:00Z", "+02:00" offsets, fractions) to unix seconds;
    /// a time without zone is taken as UTC. None when it does not parse.
    static std::optional<std::int64_t> ParseIso8601(const std::string& text);

    /// Forgets the process-wide initialisation (tests start each case from scratch).
    static void ResetForTests();

    static inline bool isInit = false;

private:
    void OnAnswer(const std::string& body);
    void OnFailure(const std::string& reason);
    void GetCache();
    void GetResponse(const nlohmann::ordered_json& answer);
    void UpdateCachedConfigs();
    void UpdateCachedAbtest();
    void UpdateLocalConfig();
    void MergeValue(const std::string& key, const nlohmann::ordered_json& value);
    void Complete();

    std::string _remoteConfigApi;
    nlohmann::ordered_json _cache = nlohmann::ordered_json::object();
    std::optional<nlohmann::ordered_json> _cacheAbtest;
    std::optional<nlohmann::ordered_json> _responseAbtest;
    std::vector<nlohmann::ordered_json> _cacheConfigs;
    std::vector<nlohmann::ordered_json> _responseConfigs;
    std::string _requestInfo;
    std::string _responseInfo;
    std::vector<PLRemoteConfig::FetchCallback> pendingCallbacks;
    // The process-wide table is made once (isInit); each provider object still fixes its own address.
    bool instanceInitialized = false;
};

} // namespace Pellora
