/*
 * Turns remote configuration values into boolean flags and derives a US flag from a separate
 * country look-up. FetchValues registers defaults and starts the fetch; its completion runs
 * GetValuesOnLoad, which fills the flags through GetValueByKey and ReadFlag, starts the look-up
 * and marks the manager initialized before the caller's callback runs. The country answer passes
 * through ReadCountryCode and IsUSACountry on its own schedule. Both asynchronous steps hold a Ref
 * to the component, which reads null once it is destroyed.
 */
#include "game/state/ABTestingManager.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "services/publisher/LocalisationUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Vantorra::Analytics {

namespace {
const char* kCountryErrorText = "An error happened when trying to get country code : ";

int AsInt(BoolEnum value) {
    return value == BoolEnum::True ? 1 : 0;
}
} // namespace

void ABTestingManager::FetchValues(std::function<void()> onComplete) {
    // Defaults are registered as integers, True as 1 and False as 0, the 1 matching the "1" that
    // ReadFlag accepts. The list includes keys whose flags are fixed in the header.
    const Pellora::PLRemoteConfig::ValueMap defaults = {
        {crossPromo.key, AsInt(crossPromo.defaultValue)},
        {newLevels.key, AsInt(newLevels.defaultValue)},
        {ftueScreens.key, AsInt(ftueScreens.defaultValue)},
        {challenges.key, AsInt(challenges.defaultValue)},
        {idleBonuses.key, AsInt(idleBonuses.defaultValue)},
        {subsRework.key, AsInt(subsRework.defaultValue)},
        {audioPrimaryAds.key, AsInt(audioPrimaryAds.defaultValue)},
        {adPressureTest.key, AsInt(adPressureTest.defaultValue)},
        {brisbelCrossPromo.key, AsInt(brisbelCrossPromo.defaultValue)},
        {updatedGDPR.key, AsInt(updatedGDPR.defaultValue)},
        {linearProgression.key, AsInt(linearProgression.defaultValue)},
    };
    Pellora::PLRemoteConfig::SetDefaultValues(defaults);
    // A raw `this` in the callback would dangle if the component were destroyed during the fetch;
    // the Ref is checked before use.
    engine::Ref<ABTestingManager> self(this);
    Pellora::PLRemoteConfig::FetchValue([self, onComplete = std::move(onComplete)]() {
        ABTestingManager* manager = self.Get();
        if (manager == nullptr) return;
        manager->GetValuesOnLoad();
        if (onComplete) onComplete();
    });
}

void ABTestingManager::GetValuesOnLoad() {
    SetChallenges(GetValueByKey(challenges));
    SetIdleBonuses(GetValueByKey(idleBonuses));
    SetSubsRework(GetValueByKey(subsRework));
    SetBrisbelCrossPromo(GetValueByKey(brisbelCrossPromo));
    SetLinearProgression(GetValueByKey(linearProgression));
    SetUpdatedGDPR(GetValueByKey(updatedGDPR));
    engine::Ref<ABTestingManager> self(this);
    FetchCountryFromIP([self](const std::string& country) {
        if (ABTestingManager* manager = self.Get()) manager->SetIsUSA(IsUSACountry(country));
    });
    // Set without waiting for the country answer, so IsUSA can still be false after Initialized
    // turns true, and stays false if the look-up fails or no host is set.
    SetInitialized(true);
}

// The key's default counts only when no value is stored. A key with default True and a stored "0"
// or "yes" therefore reads false.
bool ABTestingManager::GetValueByKey(const ABTestKey& key) const {
    return ReadFlag(Pellora::PLRemoteConfig::GetValueByKey(key.key), key.DefaultValue());
}

bool ABTestingManager::ReadFlag(const std::optional<Pellora::PLRemoteConfig::Value>& value,
                                bool defaultValue) {
    if (!value) return defaultValue;
    const std::string text = ValueText(*value);
    // Exactly "1" or lower-case "true": other spellings ("True", "TRUE", "yes") stay off, so a flag
    // only turns on for the values the remote configuration is set up to send.
    return text == "1" || text == "true";
}

std::string ABTestingManager::ValueText(const Pellora::PLRemoteConfig::Value& value) {
    // JSON booleans read as JSON writes them, so a remote `true` turns a flag on.
    return Pellora::PLRemoteConfig::ValueText(value);
}

bool ABTestingManager::IsUSACountry(const std::string& country) {
    std::string upper = country;
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The whole text must match: "us" becomes "US" and passes, while " US" with a leading space or
    // "NoCountry" does not.
    return upper == "USA" || upper == "UNITED STATES" || upper == "US" || upper == "UNITED STATES OF AMERICA";
}

std::optional<std::string> ABTestingManager::ReadCountryCode(const std::string& body, std::string& error) {
    // The `false` argument turns off exceptions, so malformed or empty text gives a discarded
    // value, checked next.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(body, nullptr, false);
    if (document.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    // Valid JSON without the member, or one that is not an object, such as `[]`, keeps this
    // placeholder and still counts as an answer. A member that is not a string is taken as its
    // JSON text, so 1 gives "1".
    std::string countryCode = "NoCountry";
    if (document.is_object())
        for (const auto& [name, member] : document.items())
            if (name == "countryCode")
                countryCode = member.is_string() ? member.get<std::string>() : member.dump();
    return countryCode;
}

std::string ABTestingManager::GeolocationBaseUrl() {
    return Pellora::LocalisationUtils::GeolocationBaseUrl();
}

void ABTestingManager::FetchCountryFromIP(std::function<void(std::string)> resultCallback) {
    const std::string base = GeolocationBaseUrl();
    if (base.empty()) {
        engine::Log::Info("[ABTestingManager]:: no geolocation host is set; the country is not looked up");
        return;
    }
    engine::HttpClient::Get(
        base + "/json", {}, [resultCallback = std::move(resultCallback)](const engine::HttpResult& result) {
            // The request's outcome is checked before its body is parsed, so a failed request is
            // logged with its own reason and not as bad JSON.
            if (!result.IsSuccess()) {
                engine::Log::Warning(kCountryErrorText + result.FailureText());
                return;
            }
            std::string error;
            const std::optional<std::string> countryCode = ReadCountryCode(result.body, error);
            if (!countryCode) {
                engine::Log::Warning(kCountryErrorText + error);
                return;
            }
            if (resultCallback) resultCallback(*countryCode);
        });
}

} // namespace Vantorra::Analytics
