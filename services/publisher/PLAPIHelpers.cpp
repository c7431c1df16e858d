/*
 * Signs request bodies and decides which address they may go to. The key and the base address come
 * from a process-wide override if one is set, otherwise from the settings, and are looked up again
 * on each call, so a change counts from the next request on.
 */
#include "services/publisher/PLAPIHelpers.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/Hmac.h"
#include "engine/net/ServiceSettings.h"

#include <algorithm>
#include <cctype>

namespace Pellora {

std::string PLAPIHelpers::CreateToken(const std::string& message) {
    return CreateToken(SigningKey(), message);
}

std::string PLAPIHelpers::GetBitString() {
    return GetBitString(SigningKey());
}

// A SHA-256 digest has 32 bytes: ten groups of three and two left over, which Base64 writes as 40
// + 3 characters and one "=".
std::string PLAPIHelpers::CreateToken(const std::string& key, const std::string& message) {
    std::string token = engine::Hmac::Sha256Base64(key, message);
    if (!token.empty()) token.pop_back(); // the 44th character is always the padding "="
    return token;
}

std::string PLAPIHelpers::GetBitString(const std::string& key) {
    return engine::Digest::Md5Hex(key);
}

std::string PLAPIHelpers::SigningKey() {
    // An override that holds "" still wins over the settings, so a test can act as if no key were
    // set.
    if (signingKeyOverride) return *signingKeyOverride;
    return engine::ServiceSettings::Get("signingKey", "SNEAKERS_SIGNING_KEY");
}

std::string PLAPIHelpers::ApiBase() {
    std::string base = apiBaseOverride ? *apiBaseOverride
                                       : engine::ServiceSettings::Get("publisherApi", "SNEAKERS_PUBLISHER_API");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

bool PLAPIHelpers::IsAllowedAddress(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.rfind("https://", 0) == 0) return lower.size() > 8;
    if (lower.rfind("http://", 0) != 0) return false;
    // Only the authority (up to the path) names the host; a user-info part ("http://localhost@evil/")
    // would make the real host something else, so one is refused outright.
    const std::string rest = lower.substr(7);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos) return false;
    std::string host;
    if (!authority.empty() && authority.front() == '[') {
        // IPv6 hosts stand in brackets because they contain colons: in "[::1]:8080" the bracket
        // closes at index 4, and substr(1, 3) gives "::1".
        const auto close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
    } else {
        // "localhost:8080" is cut to "localhost"; with no colon, find gives npos and the whole
        // authority is the host.
        host = authority.substr(0, authority.find(':'));
    }
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

void PLAPIHelpers::OverrideSettings(std::optional<std::string> apiBase, std::optional<std::string> signingKey) {
    apiBaseOverride = std::move(apiBase);
    signingKeyOverride = std::move(signingKey);
}

} // namespace Pellora
