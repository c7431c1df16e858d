#pragma once
// The publisher's creative choice for cross-promotion: a signed GET of
// SNEAKERS_PUBLISHER_API + "/v1/crosspromo/ml/" + bundle identifier, signed as the remote
// configuration request is ("Authorization" = "HMAC " + key id + " " + token of the address), with
// "x-app-build" and "User-Agent". The answer is a JSON object whose member "creative" names the clip
// to play (`{"creative": "crosspromo_court"}`).
//
// The caller waits for the answer so the choice can follow it: the callback runs once, on the main
// thread, with the creative name, or with "" when no API address is set (at once), the request fails
// or times out (after at most totalTimeoutSeconds), or the body is not such an object.

#include <functional>
#include <string>

namespace Pellora {

class RemoteAPICrosspromo {
public:
    static constexpr const char* ApiPath = "/v1/crosspromo/ml/";
    /// Seconds the whole request may take; a slow answer only delays the next clip, after this the
    /// clip is drawn at random. Tests shorten it.
    static inline int totalTimeoutSeconds = 8;

    /// The full request address; "" when no publisher API address is set.
    static std::string remoteConfigApi();
    /// Sends the request; `callback` gets the creative name or "" (see above).
    static void FetchNameOfCreative(std::function<void(const std::string&)> callback);
    /// The creative name of an answer body; "" with `error` set when it is not one.
    static std::string ReadCreativeName(const std::string& body, std::string& error);
};

} // namespace Pellora
