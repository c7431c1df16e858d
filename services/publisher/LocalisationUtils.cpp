/*
 * Looks up the player's country and region over HTTP and decides from them whether consent rules
 * apply. GetLocalisationCode takes its address from GeolocationBaseUrl, sends one GET and passes
 * the body to ReadLocation; a missing host, a failed request or an unreadable answer ends in an
 * empty Location. Nothing is stored between calls, so the caller has to hand the result to
 * isGDPRApplied itself. An empty country code matches no entry there and gives false, so "unknown"
 * must be told apart with IsUnknown().
 */
#include "services/publisher/LocalisationUtils.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Pellora {

namespace {
const char* kHostSetting = "geolocationHost";
const char* kHostVariable = "SNEAKERS_GEO_HOST";
const char* kErrorText = "An error happened when trying to get country code : ";

// A member of another type, such as null or a number, counts as empty; get<std::string>() would
// throw on it.
std::string TextOf(const nlohmann::json& member) {
    if (member.is_string()) return member.get<std::string>();
    return {};
}
} // namespace

const std::vector<std::string>& LocalisationUtils::GDPRCountries() {
    static const std::vector<std::string> countries = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                                       "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                                       "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};
    return countries;
}

bool LocalisationUtils::isGDPRApplied(const Location& location) {
    const auto& countries = GDPRCountries();
    if (std::find(countries.begin(), countries.end(), location.countryCode) != countries.end()) return true;
    return location.countryCode == "US" && location.regionCode == "CA";
}

std::optional<Location> LocalisationUtils::ReadLocation(const std::string& body, std::string& error) {
    // The false turns parse exceptions off: malformed text gives a discarded value, which the next
    // line tests for.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    Location location;
    if (auto it = document.find("countryCode"); it != document.end()) location.countryCode = TextOf(*it);
    if (auto it = document.find("region"); it != document.end()) location.regionCode = TextOf(*it);
    return location;
}

std::string LocalisationUtils::GeolocationBaseUrl() {
    std::string host = engine::ServiceSettings::Get(kHostSetting, kHostVariable);
    if (host.empty()) return {};
    if (host.find("://") == std::string::npos) host = "https://" + host;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

void LocalisationUtils::GetLocalisationCode(std::function<void(Location)> callback) {
    const std::string base = GeolocationBaseUrl();
    if (base.empty()) {
        engine::Log::Info("[LocalisationUtils]:: no geolocation host is set; the location stays unknown");
        if (callback) callback(Location{});
        return;
    }
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = LookupTimeoutSeconds;
    options.readTimeoutSeconds = LookupTimeoutSeconds;
    options.totalTimeoutSeconds = LookupTimeoutSeconds;
    options.maxAnswerBytes = 64 * 1024;
    // The callback is captured by copy because the id check after this call still needs it.
    const engine::HttpRequestId id = engine::HttpClient::Get(
        base + "/json", {},
        [callback](const engine::HttpResult& result) {
            // Stays empty unless the answer is read, so each failure below reports an unknown
            // location.
            Location location;
            if (!result.IsSuccess()) {
                engine::Log::Error(kErrorText + result.FailureText());
            } else {
                std::string error;
                if (std::optional<Location> read = ReadLocation(result.body, error)) location = *read;
                else engine::Log::Error(kErrorText + error);
            }
            if (callback) callback(location);
        },
        options);
    // Without a running engine nothing was sent and no callback will come.
    if (id == 0 && callback) callback(Location{});
}

} // namespace Pellora
