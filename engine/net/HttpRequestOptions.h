#pragma once
// Per-request limits. Certificate checks are always on for HTTPS and cannot be switched off here.

#include <cstddef>

namespace engine {

struct HttpRequestOptions {
    /// Seconds allowed to open the connection (TLS handshake included).
    int connectTimeoutSeconds = 10;
    /// Seconds allowed between two reads of the answer.
    int readTimeoutSeconds = 15;
    /// Seconds allowed between two writes of the request.
    int writeTimeoutSeconds = 15;
    /// Seconds the whole request may take, from the start of the connection to the last byte of the
    /// answer. The per-read timeout restarts with every byte, so without this a server that drips its
    /// answer would hold a worker (and the exit that waits for it) for ever.
    int totalTimeoutSeconds = 30;
    /// Largest answer body accepted, in bytes; a longer one (announced or received) fails the request
    /// instead of growing memory with whatever the server sends.
    std::size_t maxAnswerBytes = std::size_t{4} << 20;
    /// Redirects are not followed by default, so an HTTPS request can never be sent on over plain HTTP.
    bool followRedirects = false;
};

} // namespace engine
