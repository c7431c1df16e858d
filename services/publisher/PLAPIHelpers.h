#pragma once
// Signing of requests to the publisher's API, and where that API is.
//
// The signing key (16 ASCII characters) and the API's base address are deployment values, read from
// the settings (SNEAKERS_SIGNING_KEY or "signingKey", SNEAKERS_PUBLISHER_API or "publisherApi");
// neither is ever logged. The key is sent only as its MD5 identifier and as request tokens.

#include <optional>
#include <string>

namespace Pellora {

class PLAPIHelpers {
public:
    /// HMAC-SHA256 of `message`'s bytes under the key's bytes, Base64 without its final "=" (43
    /// characters). No key counts as the empty key.
    static std::string CreateToken(const std::string& message);
    /// MD5 of the key as 32 lower-case hex digits.
    static std::string GetBitString();

    /// The same two operations with an explicit key (tests, tools).
    static std::string CreateToken(const std::string& key, const std::string& message);
    static std::string GetBitString(const std::string& key);

    /// The signing key from the settings ("" when none is set).
    static std::string SigningKey();
    /// The API's base address from the settings, without a trailing "/"; "" when none is set.
    static std::string ApiBase();
    /// Whether `url` may carry the publisher's headers: HTTPS, or plain HTTP to a loopback host
    /// (127.0.0.1, ::1, localhost) for local runs and tests. Anything else is refused.
    static bool IsAllowedAddress(const std::string& url);

    /// Overrides the settings for this process (tests); nullopt goes back to the settings.
    static void OverrideSettings(std::optional<std::string> apiBase, std::optional<std::string> signingKey);

private:
    static inline std::optional<std::string> apiBaseOverride;
    static inline std::optional<std::string> signingKeyOverride;
};

} // namespace Pellora
