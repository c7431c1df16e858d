#pragma once
// What an HTTP request came back with, handed to the requester on the main thread.

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Request or response header lines, in order (names compared case-insensitively by the server).
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    /// The HTTP status code of the answer; 0 when no answer arrived (see `error`).
    int status = 0;
    /// The answer's body as received (may be empty).
    std::string body;
    /// Empty when an answer arrived; otherwise why none did (connection, certificate, timeout, bad URL).
    std::string error;
    /// The answer's headers (empty without an answer).
    HttpHeaders headers;

    /// True when an answer arrived with a 2xx status.
    bool IsSuccess() const { return error.empty() && status >= 200 && status < 300; }
    /// The first header of that name (case-insensitive), or "".
    std::string Header(const std::string& name) const;
    /// `error` when set, otherwise "HTTP <status>": a one-line reason for a result that is not a success.
    std::string FailureText() const;
};

} // namespace engine
