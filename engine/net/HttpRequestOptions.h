#pragma once
// Per-request limits. Certificate checks are always on for HTTPS and cannot be switched off here.

namespace engine {

struct HttpRequestOptions {
    /// Seconds allowed to open the connection (TLS handshake included).
    int connectTimeoutSeconds = 10;
    /// Seconds allowed between two reads of the answer.
    int readTimeoutSeconds = 15;
    /// Seconds allowed between two writes of the request.
    int writeTimeoutSeconds = 15;
    /// Redirects are not followed by default, so an HTTPS request can never be sent on over plain HTTP.
    bool followRedirects = false;
};

} // namespace engine
