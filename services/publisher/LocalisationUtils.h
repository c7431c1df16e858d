#pragma once
// Where the player is, for the privacy rules: the country (and region) of the device's public address,
// from an IP-geolocation service answering GET <host>/json with the members "countryCode" and
// "region". The host is a deployment value ("geolocationHost" in settings.json or SNEAKERS_GEO_HOST);
// without one nothing is sent and the location stays unknown.

#include <functional>
#include <optional>
#include <string>

namespace Pellora {

/// A looked-up location; both codes empty when the look-up gave none.
struct Location {
    std::string countryCode;
    std::string regionCode;
    /// True when the country is not known (no host, a failed look-up, an answer without a country).
    bool IsUnknown() const { return countryCode.empty(); }
};

class LocalisationUtils {
public:
    /// Seconds the whole look-up may take before it counts as failed.
    static constexpr int LookupTimeoutSeconds = 8;

    /// The countries whose privacy rules ask for consent: the 27 EU members and the United Kingdom
    /// (ISO 3166-1 alpha-2).
    static const std::vector<std::string>& GDPRCountries();
    /// True in a GDPR country, and in California ("US" with region "CA"). Codes are compared as given
    /// (the service answers them in upper case).
    static bool isGDPRApplied(const Location& location);
    /// Looks the location up; `callback` runs once on the main thread: with the answer's location, or
    /// an empty one after an error (logged as "An error happened when trying to get country code : "
    /// plus the reason) or when no host is set (logged as information, since that is a choice).
    static void GetLocalisationCode(std::function<void(Location)> callback);
    /// The location in a look-up answer; none (and `error` set) when the body is not a JSON object.
    static std::optional<Location> ReadLocation(const std::string& body, std::string& error);
    /// The look-up's base address from the setting: "https://" + host unless the setting names its
    /// own scheme, without a trailing "/"; "" when no host is set.
    static std::string GeolocationBaseUrl();
};

} // namespace Pellora
