/*
 * Asks the publisher API which creative to play and reports a name or an empty string through the
 * callback. The address is built and checked first, so a missing or disallowed one ends the call
 * before a request is made. Otherwise the token is made from that same address, and a successful
 * answer goes through ReadCreativeName.
 */
#include "services/publisher/RemoteAPICrosspromo.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "services/publisher/PLAPIHelpers.h"
#include "services/publisher/PLDebugSettings.h"
#include "services/publisher/PLDeviceInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Pellora {

namespace {
void Log(const std::string& message) {
    if (PLDebugSettings::settings().logEnabled) engine::Log::Info("[PL CV Crosspromo] " + message);
}
void LogWarning(const std::string& message) {
    if (PLDebugSettings::settings().logEnabled) engine::Log::Warning("[PL CV Crosspromo] " + message);
}
} // namespace

std::string RemoteAPICrosspromo::remoteConfigApi() {
    const std::string base = PLAPIHelpers::ApiBase();
    // An empty base must stay empty here: with the path added, the address test in
    // FetchNameOfCreative would no longer notice that none is set.
    return base.empty() ? std::string() : base + ApiPath + engine::Application::identifier();
}

std::string RemoteAPICrosspromo::ReadCreativeName(const std::string& body, std::string& error) {
    // The last argument turns parse exceptions off; bad JSON gives a discarded value instead,
    // which is tested next.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded()) {
        error = "the answer is not JSON";
        return {};
    }
    const auto creative = answer.is_object() ? answer.find("creative") : answer.end();
    // Refuses a body that is no object, such as [1], a missing member, and a member that is not
    // text, such as {"creative": 5}. An empty text passes and returns "" without an error.
    if (!answer.is_object() || creative == answer.end() || !creative->is_string()) {
        error = "the answer has no \"creative\" text";
        return {};
    }
    return creative->get<std::string>();
}

void RemoteAPICrosspromo::FetchNameOfCreative(std::function<void(const std::string&)> callback) {
    const std::string address = remoteConfigApi();
    // Holds the callback by reference, so it serves only the early returns: further down the
    // callback is moved into the answer handler.
    auto fail = [&callback](const std::string& reason) {
        Log("[Remote Config] Fetch KO");
        LogWarning(reason);
        if (callback) callback(std::string());
    };
    if (address.empty()) return fail("no publisher API address is set (SNEAKERS_PUBLISHER_API or \"publisherApi\")");
    if (!PLAPIHelpers::IsAllowedAddress(address))
        return fail("the publisher API address must use HTTPS (plain HTTP only to a loopback host)");
    const engine::HttpHeaders headers = {
        {"Authorization", "HMAC " + PLAPIHelpers::GetBitString() + " " + PLAPIHelpers::CreateToken(address)},
        {"x-app-build", engine::Application::version()},
        {"User-Agent", PLDeviceInfo::DeviceModel()},
    };
    Log("_remoteConfigApi : " + address);
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = 4;
    // Keeps the connect limit within the total: with a total of 8 it stays 4, with a total of 2 it
    // becomes 2.
    options.connectTimeoutSeconds = std::min(options.connectTimeoutSeconds, totalTimeoutSeconds);
    options.readTimeoutSeconds = totalTimeoutSeconds;
    options.totalTimeoutSeconds = totalTimeoutSeconds;
    options.maxAnswerBytes = 64 * 1024;
    engine::HttpClient::Get(
        address, headers,
        [callback = std::move(callback)](const engine::HttpResult& result) {
            if (!result.IsSuccess()) {
                Log("[Remote Config] Fetch KO");
                LogWarning(result.FailureText());
                if (callback) callback(std::string());
                return;
            }
            Log(result.body);
            std::string error;
            const std::string name = ReadCreativeName(result.body, error);
            if (!error.empty()) {
                Log("[Remote Config] Fetch KO");
                LogWarning(error);
            } else {
                Log("[Remote Config] Fetch OK");
                Log(name);
            }
            // Serves both outcomes, since ReadCreativeName returns an empty name whenever it sets
            // an error.
            if (callback) callback(name);
        },
        options);
}

} // namespace Pellora
