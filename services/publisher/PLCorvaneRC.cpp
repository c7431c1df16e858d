/*
 * Fetches remote configuration and turns it into values in PLRemoteConfig::ValuesDictionary. Hub
 * events lead to SetDefaultValues, which registers the keys, and FetchVariables, which sends one
 * signed GET. An answer passes through OnAnswer: the stored document is loaded and split by entry
 * type, the answer is split likewise, configurations are replaced, the A/B test is kept or
 * changed, and the result is merged into the table and then saved. A failure merges the stored
 * document alone. Both end in Complete, which runs the waiting callbacks. Defaults must be
 * registered before the merge, because it fills only existing keys.
 */
#include "services/publisher/PLCorvaneRC.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "services/publisher/Cache.h"
#include "services/publisher/PLAPIHelpers.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLDeviceInfo.h"

#include <cctype>
#include <ctime>
#include <exception>
#include <stdexcept>

namespace Pellora {

namespace {
using Json = nlohmann::ordered_json;

// UpdateLocalConfig erases these from every entry before the document is saved. "type" and "endTs"
// must stay off the list: GetCache and IsExpired read them from the stored copy on the next fetch.
const char* const kDroppedMembers[] = {"id", "startTs", "cohort", "app_id", "updateTime"};

// Gives "" for a non-object or a missing or non-string type, so callers can compare kinds without
// checking the shape first.
std::string TypeOf(const Json& entry) {
    if (!entry.is_object()) return "";
    const auto it = entry.find("type");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : "";
}

// A name that is not a string becomes its JSON text, so the number 42 is cached under the key
// "42".
std::string NameOf(const Json& entry) {
    const auto it = entry.find("name");
    if (it == entry.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool HasName(const Json& entry) {
    return entry.is_object() && entry.contains("name") && !NameOf(entry).empty();
}

std::string TextOf(const Json& entry, const char* member) {
    const auto it = entry.find(member);
    if (it == entry.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}
} // namespace

void PLCorvaneRC::InitializeCallbacks() {
    Keep(PLRemoteConfig::Initialisation.Add([this] { Initialize(); }));
    Keep(PLRemoteConfig::SetDefaultVariables.Assign(
        [this](const PLRemoteConfig::ValueMap& defaults) { SetDefaultValues(defaults); }));
    Keep(PLRemoteConfig::FetchVariables.Assign(
        [this](PLRemoteConfig::FetchCallback callback) { FetchVariables(std::move(callback)); }));
}

void PLCorvaneRC::Initialize() {
    if (isInit && instanceInitialized) return;
    // Only the first initialisation in the process clears the table; a further provider object
    // must not wipe values already registered, yet still computes its own address below.
    if (!isInit) PLRemoteConfig::ValuesDictionary.clear();
    instanceInitialized = true;
    const std::string base = PLAPIHelpers::ApiBase();
    // An empty address is the signal by which FetchVariables goes straight to the failure path.
    _remoteConfigApi = base.empty() ? "" : base + ApiPath + engine::Application::identifier();
    Cache::Initialize();
    Log("Cache path : " + Cache::Path());
    isInit = true;
}

void PLCorvaneRC::ResetForTests() {
    // Clearing the shared flag is enough to make existing providers initialise again, since
    // Initialize returns early only when both flags are set.
    isInit = false;
    PLRemoteConfig::ValuesDictionary.clear();
}

void PLCorvaneRC::SetDefaultValues(const PLRemoteConfig::ValueMap& defaults) {
    if (!isInit || !instanceInitialized) {
        if (!isInit) Log("Initialization of the remote config via the set default value");
        // Must come before the loop: a first initialisation clears the table and would wipe
        // defaults registered ahead of it.
        Initialize();
    }
    for (const auto& [key, value] : defaults) {
        // try_emplace leaves an existing value alone, so registering defaults again cannot undo a
        // remote value already merged.
        const auto [it, added] = PLRemoteConfig::ValuesDictionary.try_emplace(key, value);
        if (!added) Log("Default variable already set : " + key + "=" + PLRemoteConfig::ValueText(it->second));
    }
}

void PLCorvaneRC::FetchVariables(PLRemoteConfig::FetchCallback callback) {
    if (!isInit || !instanceInitialized) Initialize();
    // Queued before the address checks, because their failure path reaches Complete, which runs
    // only what is in this list.
    pendingCallbacks.push_back(std::move(callback));
    if (pendingCallbacks.size() > 1) return; // one request serves every fetch asked for meanwhile

    if (_remoteConfigApi.empty()) {
        OnFailure("no publisher API address is set (SNEAKERS_PUBLISHER_API or \"publisherApi\")");
        return;
    }
    if (!PLAPIHelpers::IsAllowedAddress(_remoteConfigApi)) {
        OnFailure("the publisher API address must use HTTPS (plain HTTP only to a loopback host)");
        return;
    }
    const std::string token = PLAPIHelpers::CreateToken(_remoteConfigApi);
    const std::string keyId = PLAPIHelpers::GetBitString();
    const std::string model = PLDeviceInfo::DeviceModel();
    const std::string deviceId = PLDeviceInfo::DeviceUniqueIdentifier();
    const std::string build = engine::Application::version();
    const engine::HttpHeaders headers = {
        {"Content-Type", "application/json"},
        {"User-Agent", model},
        {"Authorization", "HMAC " + keyId + " " + token},
        {"x-device-id", deviceId},
        {"x-app-build", build},
    };
    // This text is logged and also sent with the MultipleCohortWarning event, so the Authorization
    // value must stay out of it.
    _requestInfo = "_remoteConfigApi : " + _remoteConfigApi + " User-Agent : " + model +
                   " x-device-id : " + deviceId + " x-app-build : " + build;
    Log(_requestInfo);
    // The game's start-up waits for this answer, so a silent host must not hold it for long.
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = 5;
    options.totalTimeoutSeconds = 10;
    engine::Ref<PLCorvaneRC> self(this);
    engine::HttpClient::Get(
        _remoteConfigApi, headers,
        [self](const engine::HttpResult& result) {
            PLCorvaneRC* provider = self.Get();
            if (provider == nullptr) return;
            if (result.IsSuccess()) provider->OnAnswer(result.body);
            else provider->OnFailure(result.FailureText());
        },
        options);
}

void PLCorvaneRC::OnAnswer(const std::string& body) {
    try {
        PLAnalytics::NewDesignEvent("RemoteConfigResponseRecived", 0.0f);
        _responseInfo = body;
        Log(_responseInfo);
        const Json answer = Json::parse(body);
        // A bare scalar such as 42 parses without error, so the shape is checked separately; the
        // throw leads to the failure path below.
        if (!answer.is_array() && !answer.is_object())
            throw std::runtime_error("the answer is neither a list nor an object of entries");
        GetCache();
        GetResponse(answer);
        UpdateCachedConfigs();
        UpdateCachedAbtest();
        UpdateLocalConfig();
        // Saved after UpdateLocalConfig so that the file holds the entries with the dropped
        // members already erased.
        Cache::SaveCache(_cache);
        Log("[Remote Config] Fetch OK");
        Complete();
    } catch (const std::exception& e) {
        OnFailure(e.what());
    }
}

void PLCorvaneRC::OnFailure(const std::string& reason) {
    Log("[Remote Config] Fetch KO");
    LogWarning(reason);
    // Has its own try so that an unusable cache still lets Complete run and the callers waiting
    // for the fetch go on.
    try {
        GetCache();
        UpdateLocalConfig();
    } catch (const std::exception& e) {
        LogWarning(std::string("cached values not merged: ") + e.what());
    }
    Complete();
}

void PLCorvaneRC::Complete() {
    std::vector<PLRemoteConfig::FetchCallback> callbacks;
    // The list is emptied before any callback runs, so a callback that calls FetchVariables finds
    // it empty and starts a new request instead of waiting on the finished one.
    callbacks.swap(pendingCallbacks);
    for (auto& callback : callbacks)
        if (callback) callback();
}

// Reloads the stored document and rebuilds the working state from it, so nothing from an earlier
// fetch carries over. If several A/B tests are stored, _cacheAbtest holds the last.
void PLCorvaneRC::GetCache() {
    _cache = Cache::GetRoot();
    _cacheAbtest.reset();
    _cacheConfigs.clear();
    Json kept = Json::object();
    for (auto& [name, entry] : _cache.items()) {
        const std::string type = TypeOf(entry);
        if (type == "ABTEST") _cacheAbtest = entry;
        else if (type == "CONFIG") _cacheConfigs.push_back(entry);
        else continue; // neither kind: dropped from the document
        kept[name] = entry;
    }
    _cache = std::move(kept);
}

void PLCorvaneRC::GetResponse(const Json& answer) {
    _responseAbtest.reset();
    _responseConfigs.clear();
    // Iterating an object visits its values, so a list and a keyed object are read alike and the
    // outer keys are ignored. With several A/B tests the last one is taken.
    for (const auto& entry : answer) {
        if (!HasName(entry)) continue; // without a name it could not be cached or told apart
        const std::string type = TypeOf(entry);
        if (type == "CONFIG") _responseConfigs.push_back(entry);
        else if (type == "ABTEST") _responseAbtest = entry;
    }
}

// Replaces the whole set of configurations: one that is absent from the answer disappears from the
// cache. The ordered document keeps the answer's order, on which the precedence in
// UpdateLocalConfig depends.
void PLCorvaneRC::UpdateCachedConfigs() {
    Json kept = Json::object();
    for (auto& [name, entry] : _cache.items())
        if (TypeOf(entry) != "CONFIG") kept[name] = entry;
    _cache = std::move(kept);
    for (const Json& entry : _responseConfigs) _cache[NameOf(entry)] = entry;
}

void PLCorvaneRC::UpdateCachedAbtest() {
    const std::int64_t now = engine::Clock::UtcNow().ToUnixSeconds();
    if (_cacheAbtest) {
        const std::string cachedName = NameOf(*_cacheAbtest);
        if (!IsExpired(*_cacheAbtest, now)) {
            // A test that is still running but absent from the answer counts as withdrawn, and its
            // entry is removed.
            if (!_responseAbtest) {
                _cache.erase(cachedName);
                _cacheAbtest.reset();
                return;
            }
            Log("User already affected to a valid A/B Test : " + cachedName);
            // While the cached test runs it is never replaced. The same name keeps the stored
            // entry as it is, and a different name is only reported.
            if (NameOf(*_responseAbtest) == cachedName) return;
            PLAnalytics::NewDesignEvent("MultipleCohortWarning",
                                        {{"RequestInfo", _requestInfo}, {"ResponseInfo", _responseInfo}}, 0.0f);
            return;
        }
        Log("Last A/B Test is expired");
        // The expired entry is removed, then control falls through so that a test in the answer
        // can take its place.
        _cache.erase(cachedName);
        _cacheAbtest.reset();
    }
    if (!_responseAbtest) {
        Log("Response doesn't contain any A/B Test");
        return;
    }
    const std::string name = NameOf(*_responseAbtest);
    Log("Attribution changed with new A/B Test : " + name);
    _cacheAbtest = _responseAbtest;
    _cache[name] = *_responseAbtest;
    PLAnalytics::NewDesignEvent("RemoteConfigCohort:" + TextOf(*_responseAbtest, "id") + ":" + name, 0.0f);
}

void PLCorvaneRC::UpdateLocalConfig() {
    // Configurations in reverse document order, then A/B tests in document order: later merges win,
    // so an A/B test beats every configuration and the first configuration beats later ones.
    std::vector<std::string> order;
    std::vector<std::string> abtests;
    for (const auto& [name, entry] : _cache.items()) {
        const std::string type = TypeOf(entry);
        if (type == "CONFIG") order.insert(order.begin(), name);
        else if (type == "ABTEST") abtests.push_back(name);
    }
    // With configurations A and B and test T in the document, the order becomes B, A, T: a key set
    // by all three ends with T's value, and one set by A and B with A's.
    order.insert(order.end(), abtests.begin(), abtests.end());
    for (const std::string& name : order) {
        // A reference into the document, so the erasures below also reach the copy that OnAnswer
        // saves.
        Json& entry = _cache[name];
        for (const char* member : kDroppedMembers) entry.erase(member);
        // An entry carries either a "params" object with many values or a single "param_name" and
        // "param_value" pair. When "params" is present the pair is not consulted, even if "params"
        // is not an object.
        if (const auto params = entry.find("params"); params != entry.end()) {
            if (params->is_object())
                for (const auto& [key, value] : params->items()) MergeValue(key, value);
        } else if (const auto key = entry.find("param_name"); key != entry.end() && key->is_string()) {
            const auto value = entry.find("param_value");
            if (value != entry.end()) MergeValue(key->get<std::string>(), *value);
        }
    }
}

void PLCorvaneRC::MergeValue(const std::string& key, const Json& value) {
    const auto it = PLRemoteConfig::ValuesDictionary.find(key);
    if (it == PLRemoteConfig::ValuesDictionary.end()) return; // only registered keys take remote values
    // A value that yields no conversion leaves the current one in place.
    if (auto converted = JsonNodeHelpers::GetObjectFromJsonNode<PLRemoteConfig::Value>(&value))
        it->second = std::move(*converted);
}

bool PLCorvaneRC::IsExpired(const Json& abtest, std::int64_t nowUtcSeconds) {
    const auto it = abtest.find("endTs");
    if (it == abtest.end() || !it->is_string()) return true;
    const auto end = ParseIso8601(it->get<std::string>());
    // The end second itself still belongs to the test: with an end of 1000, a time of 1000 is
    // running and 1001 is expired.
    return !end || nowUtcSeconds > *end;
}

// Reads left to right with the cursor pos, then subtracts the zone offset.
// "2026-05-01T12:00:00+02:00" gives 12:00 and an offset of 7200 seconds, hence 10:00 UTC.
std::optional<std::int64_t> PLCorvaneRC::ParseIso8601(const std::string& text) {
    // YYYY-MM-DD[(T| )HH:MM[:SS[.fraction]]][Z|(+|-)HH[:]MM]
    std::size_t pos = 0;
    // Reads exactly count digits and moves the cursor only if all of them are there.
    auto digits = [&](int count) -> std::optional<int> {
        if (pos + count > text.size()) return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[pos + i];
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 10 + (c - '0');
        }
        pos += count;
        return value;
    };
    // Consumes the character only on a match, so it serves both for required separators and for
    // optional ones, where the result merely selects a branch.
    auto expect = [&](char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    std::tm parts{};
    const auto year = digits(4);
    if (!year || !expect('-')) return std::nullopt;
    const auto month = digits(2);
    if (!month || !expect('-')) return std::nullopt;
    const auto day = digits(2);
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == 't' || text[pos] == ' ')) {
        ++pos;
        const auto h = digits(2);
        if (!h || !expect(':')) return std::nullopt;
        const auto m = digits(2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (expect(':')) {
            const auto s = digits(2);
            if (!s) return std::nullopt;
            second = *s;
            // The fraction needs at least one digit but is discarded, so 12:00:00.9 counts as
            // 12:00:00.
            if (expect('.') || expect(',')) {
                const std::size_t start = pos;
                while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
                if (pos == start) return std::nullopt;
            }
        }
        // Second 60 admits a leap second; timegm carries it into the next minute.
        if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    }
    long offsetSeconds = 0;
    if (pos < text.size()) {
        if (text[pos] == 'Z' || text[pos] == 'z') {
            ++pos;
        } else if (text[pos] == '+' || text[pos] == '-') {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            const auto oh = digits(2);
            if (!oh) return std::nullopt;
            // The colon is optional but the minutes are not: "+0230" and "+02:30" both give 9000
            // seconds, while "+02" is rejected.
            expect(':');
            const auto om = digits(2);
            if (!om || *oh > 23 || *om > 59) return std::nullopt;
            offsetSeconds = sign * (*oh * 3600L + *om * 60L);
        }
    }
    // Leftover text makes the whole string invalid instead of being ignored.
    if (pos != text.size()) return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so May 2026 is stored as 126 and 4.
    parts.tm_year = *year - 1900;
    parts.tm_mon = *month - 1;
    parts.tm_mday = *day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm reads the fields as UTC; mktime would apply the machine's own time zone.
    const std::time_t utc = timegm(&parts);
    return static_cast<std::int64_t>(utc) - offsetSeconds;
}

} // namespace Pellora
