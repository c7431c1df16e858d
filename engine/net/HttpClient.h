#pragma once
// Asynchronous HTTP(S) requests. Each request runs on a small pool of worker threads; its callback
// runs later on the main thread, in the Dispatch stage of the frame of the engine that was current
// when the request was made. A result that arrives after that engine is gone is dropped, so a
// callback never outlives the scene it was made for.
//
// HTTPS verifies the server certificate against the system's trust store and the host name; only
// "http://" and "https://" addresses are accepted. Header values and addresses holding line breaks
// are refused (they could smuggle extra header lines). Nothing about a request's headers or query is
// logged, since they may carry tokens.
//
// Limits (HttpRequestOptions): a whole-request deadline enforced by a watchdog thread that closes
// the socket of a request past it, and a cap on the answer's size; either fails the request with
// a reason in `HttpResult::error`.

#include "engine/net/HttpRequestOptions.h"
#include "engine/net/HttpResult.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// Identifies a request for Cancel; 0 is never a valid id.
using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    /// Receives the result once, on the main thread.
    using Callback = std::function<void(const HttpResult&)>;

    /// Starts a GET of `url`; `callback` runs once on the main thread with the result (also for a
    /// failure or a refused address). Requires a current engine: without one nothing is sent, an
    /// error is logged and 0 is returned.
    static HttpRequestId Get(const std::string& url, const HttpHeaders& headers, Callback callback,
                             const HttpRequestOptions& options = {});
    /// Starts a POST of `body`. A "Content-Type" entry of `headers` gives the body's type
    /// (default "application/json").
    static HttpRequestId Post(const std::string& url, const HttpHeaders& headers, const std::string& body,
                              Callback callback, const HttpRequestOptions& options = {});

    /// The callback of `id` will not run; a request already on the wire is stopped as well.
    static void Cancel(HttpRequestId id);
    /// Drops every request (no callback runs) and stops those on the wire, waiting at most about a
    /// second for them; a worker still blocked after that (resolving a name) is let go. Called when
    /// the game quits, so exit never waits on a slow host. Later requests start afresh.
    static void CancelAll();
    /// Requests started and not yet delivered or cancelled.
    static std::size_t PendingCount();

    /// Runs the callbacks of every finished request of the current engine now; the Dispatch stage
    /// hook calls it each frame, so game code never needs to.
    static void DispatchCompleted();
};

} // namespace engine
