/*
 * Sends HTTP GET and POST requests on background threads and hands the outcomes to callbacks
 * during the engine's Dispatch stage. Start checks the address and headers, then RequestQueue
 * records a Pending entry and queues a Job; a worker runs it through Perform and stores the result
 * in that entry, and Deliver later takes it out and calls the callback. A watchdog thread enforces
 * each request's total time limit by closing its socket. The threads share one QueueState guarded
 * by a single mutex, which is not held while a request is being sent or a callback runs. Shutdown
 * replaces that state with a new one, so requests can be made again afterwards.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Upper limit of worker threads, and so of requests sent at once; further jobs wait in the queue.
constexpr int kWorkerCount = 4;

// One per engine that requests were made for; the engine's Dispatch hook owns it, so it expires
// exactly when that engine (and its hooks) are destroyed.
struct EngineMark {};

// An address split by ParseTarget into the part the httplib client is built from and the part that
// goes into the request line.
struct Target {
    std::string schemeHostPort;
    std::string pathAndQuery;
    std::string logName; // scheme, host and path only: the query may hold tokens
};

// Holds its own copies of everything the worker needs, so the caller's strings may go away as soon
// as the request is queued.
struct Job {
    HttpRequestId id = 0;
    bool post = false;
    Target target;
    HttpHeaders headers;
    std::string body;
    std::string contentType;
    HttpRequestOptions options;
};

// The caller's side of a request, kept from Enqueue until it is delivered, cancelled or its engine
// is gone. `result` may be read once `done` is set; both are written under the queue's lock.
struct Pending {
    std::weak_ptr<EngineMark> owner;
    HttpClient::Callback callback;
    bool done = false;
    HttpResult result;
};

// Rejecting CR and LF keeps a value from ending its header line and adding lines of its own. The
// unsigned cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be negative
// and count as control characters.
bool HasLineBreakOrControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool ParseTarget(const std::string& url, Target& target, std::string& error) {
    if (url.empty() || HasLineBreakOrControl(url) || url.find(' ') != std::string::npos) {
        error = "refused address (empty, or holds spaces or control characters)";
        return false;
    }
    std::string scheme;
    if (StartsWithNoCase(url, "https://"))
        scheme = "https";
    else if (StartsWithNoCase(url, "http://"))
        scheme = "http";
    else {
        error = "refused address (only http:// and https:// are supported)";
        return false;
    }
    // The 3 skips the "://" after the scheme.
    const std::size_t authorityStart = scheme.size() + 3;
    std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos) authorityEnd = url.size();
    const std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    if (authority.empty() || authority.find('@') != std::string::npos) {
        error = "refused address (missing host, or user information in it)";
        return false;
    }
    std::string rest = url.substr(authorityEnd);
    if (const std::size_t hash = rest.find('#'); hash != std::string::npos) rest.erase(hash);
    // A query may follow the host directly. With "host?q=1#top" after the scheme, the fragment is
    // cut, the path becomes "/?q=1" and the log name ends in "host/".
    if (rest.empty() || rest[0] != '/') rest.insert(0, "/");
    target.schemeHostPort = scheme + "://" + authority;
    target.pathAndQuery = rest;
    target.logName = target.schemeHostPort + rest.substr(0, rest.find('?'));
    return true;
}

// What the watchdog and a cancel need to reach a request on its worker. `client` and `reason` are
// guarded by the queue's lock; `aborted` is read without it by the answer callbacks.
struct InFlight {
    // Points to a local of Perform, so it is set only while that client is in use.
    httplib::Client* client = nullptr;
    std::chrono::steady_clock::time_point deadline;
    int totalSeconds = 0;
    std::atomic<bool> aborted{false};
    std::string reason;
};

// Everything the worker threads touch. Workers hold it by shared pointer, so a worker that is still
// stuck (resolving a name, say) when the queue gives up waiting at shutdown can be let go without
// leaving it anything that dangles.
struct QueueState {
    std::mutex lock;
    std::condition_variable wake;  // a job arrived, or stopping
    std::condition_variable watch; // the in-flight set changed, or stopping
    std::condition_variable ended; // a thread finished
    std::deque<Job> jobs;
    // Workers currently running a job; Enqueue uses it to tell whether an idle one is left.
    std::size_t busy = 0;
    std::size_t running = 0; // threads started and not yet finished (workers and the watchdog)
    bool stopping = false;
    bool watchdogStarted = false;
    // Covers queued, running and finished but undelivered requests, while `inFlight` holds just
    // those registered for sending.
    std::map<HttpRequestId, std::shared_ptr<Pending>> pending;
    std::map<HttpRequestId, std::shared_ptr<InFlight>> inFlight;

    // Lock held. Marks `request` aborted with `why` (the first reason wins) and closes its socket;
    // a request still connecting has no socket yet, so the watchdog repeats the stop until it ends.
    static void Abort(InFlight& request, const std::string& why) {
        // The exchange returns the former value, so repeated calls keep the first reason and only
        // repeat the stop.
        if (!request.aborted.exchange(true)) request.reason = why;
        if (request.client != nullptr) request.client->stop();
    }
};

std::string ByteCount(std::size_t bytes) {
    // Whole multiples of 1048576 are shown in MiB: 2097152 gives "2 MiB", 1500000 gives "1500000
    // bytes".
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Runs one request on a worker thread and blocks until it ends. Failures come back as text in
// `error`; status, body and headers are filled in only when a whole answer arrived.
HttpResult Perform(const Job& job, QueueState& state) {
    using Clock = std::chrono::steady_clock;
    HttpResult result;
    auto control = std::make_shared<InFlight>();
    control->totalSeconds = std::max(job.options.totalTimeoutSeconds, 1);
    const auto total = std::chrono::seconds(control->totalSeconds);
    // The clock starts when a worker takes the job, so time spent waiting in the queue does not
    // count against the limit.
    control->deadline = Clock::now() + total;
    bool tooLarge = false;
    try {
        httplib::Client client(job.target.schemeHostPort);
        if (!client.is_valid()) {
            result.error = "cannot open a client for this address";
            return result;
        }
        // Connecting cannot be interrupted from outside, so it never gets longer than the deadline.
        const auto connect = std::min<Clock::duration>(std::chrono::seconds(job.options.connectTimeoutSeconds),
                                                       total);
        // httplib takes the seconds and the remaining microseconds as separate arguments.
        const auto connectUsec = std::chrono::duration_cast<std::chrono::microseconds>(connect).count();
        client.set_connection_timeout(connectUsec / 1000000, connectUsec % 1000000);
        client.set_read_timeout(job.options.readTimeoutSeconds, 0);
        client.set_write_timeout(job.options.writeTimeoutSeconds, 0);
        client.set_follow_location(job.options.followRedirects);
        client.enable_server_certificate_verification(true);

        httplib::Request request;
        request.method = job.post ? "POST" : "GET";
        request.path = job.target.pathAndQuery;
        for (const auto& [name, value] : job.headers)
            request.headers.emplace(name, value);
        if (job.post) {
            request.body = job.body;
            request.set_header("Content-Type", job.contentType);
        }
        const std::size_t cap = job.options.maxAnswerBytes;
        std::string body;
        // Runs once the headers are in, so an answer that announces too large a body is refused
        // before the body is read. The digit check keeps std::stoull from throwing on other text,
        // and any 19-digit number fits in 64 bits; longer ones count as too large without being
        // parsed.
        request.response_handler = [&](const httplib::Response& answer) {
            if (control->aborted) return false;
            const std::string length = answer.get_header_value("Content-Length");
            if (!length.empty() && length.find_first_not_of("0123456789") == std::string::npos &&
                (length.size() > 19 || std::stoull(length) > cap)) {
                tooLarge = true;
                return false;
            }
            return true;
        };
        request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
            if (control->aborted) return false;
            // Checks the bytes really received, which also covers answers without a
            // Content-Length. The body never exceeds the cap, so the subtraction cannot wrap as a
            // sum could: with a cap of 100 and 90 bytes held, a chunk of 10 is taken and one of 11
            // refused.
            if (size > cap - body.size()) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        };

        {
            std::lock_guard<std::mutex> guard(state.lock);
            // Checked under the same lock that registers the request: either Shutdown finds it in
            // `inFlight` and aborts it, or this test sees `stopping` and nothing is sent.
            if (state.stopping) {
                result.error = "cancelled: the game is quitting";
                return result;
            }
            control->client = &client;
            state.inFlight[job.id] = control;
        }
        // Wakes the watchdog so that it takes the new deadline into account; it may be waiting
        // without any time limit.
        state.watch.notify_all();
        httplib::Result answer = client.send(request);
        {
            std::lock_guard<std::mutex> guard(state.lock);
            // Must be cleared under the lock before `client` goes out of scope, or Abort could
            // call stop on a destroyed object.
            control->client = nullptr;
            state.inFlight.erase(job.id);
        }
        // Our own reasons come first, because a refusal or an abort also makes send fail and would
        // otherwise show up as a general httplib error.
        if (tooLarge) {
            result.error = "answer refused: larger than " + ByteCount(cap);
        } else if (control->aborted) {
            std::lock_guard<std::mutex> guard(state.lock);
            result.error = control->reason;
        } else if (!answer) {
            result.error = httplib::to_string(answer.error());
        } else {
            result.status = answer->status;
            // The body was gathered by the content receiver above, so it is taken from there and
            // not from the answer object.
            result.body = std::move(body);
            for (const auto& [name, value] : answer->headers)
                result.headers.emplace_back(name, value);
        }
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> guard(state.lock);
        control->client = nullptr;
        state.inFlight.erase(job.id);
        result.error = std::string("request failed: ") + e.what();
    }
    return result;
}

// Owns the threads and the current QueueState. The thread list, worker count and engine hook have
// no lock, so calls that touch them belong on the main thread.
class RequestQueue {
public:
    /// How long shutting down waits for the workers to notice their requests were stopped.
    static constexpr std::chrono::milliseconds ShutdownWait{1000};

    ~RequestQueue() { Shutdown(); }

    HttpRequestId Enqueue(Job job, std::shared_ptr<EngineMark> owner, HttpClient::Callback callback,
                          const std::string& refusal) {
        // Ids start at 1, which leaves 0 for Start to report that no request was made.
        const HttpRequestId id = nextId.fetch_add(1);
        auto entry = std::make_shared<Pending>();
        entry->owner = owner;
        entry->callback = std::move(callback);
        {
            std::lock_guard<std::mutex> guard(state->lock);
            state->pending[id] = entry;
            if (!refusal.empty()) {
                // Refused before sending: still answered asynchronously, like any other failure.
                entry->done = true;
                entry->result.error = refusal;
                return id;
            }
            job.id = id;
            state->jobs.push_back(std::move(job));
            if (!state->watchdogStarted) {
                state->watchdogStarted = true;
                ++state->running;
                // The thread captures its own shared pointer to the state and not the queue, so it
                // can outlive the replacement made in Shutdown.
                threads.emplace_back([shared = state] { WatchdogLoop(*shared); });
            }
            // A worker is added only when the existing ones cannot cover the load. With two
            // workers, one of them busy and one job queued, 2 < 1 + 1 is false and the idle one
            // takes it; with both busy, 2 < 1 + 2 starts a third.
            if (workerCount < static_cast<std::size_t>(kWorkerCount) &&
                workerCount < state->jobs.size() + state->busy) {
                ++workerCount;
                // Counted before the thread starts, so Shutdown also waits for one that has not
                // run yet.
                ++state->running;
                threads.emplace_back([shared = state] { WorkerLoop(*shared); });
            }
        }
        // One wake-up is enough: only workers wait on `wake`, the watchdog has its own condition.
        state->wake.notify_one();
        return id;
    }

    void Cancel(HttpRequestId id) {
        std::lock_guard<std::mutex> guard(state->lock);
        // A result that comes in later finds no entry and is dropped, so its callback is not
        // called.
        state->pending.erase(id);
        if (auto it = state->inFlight.find(id); it != state->inFlight.end())
            QueueState::Abort(*it->second, "cancelled");
    }

    std::size_t PendingCount() {
        std::lock_guard<std::mutex> guard(state->lock);
        return state->pending.size();
    }

    /// Drops every queued and pending request, stops those in flight and waits up to ShutdownWait for
    /// the threads to end; a thread still blocked after that is let go. The queue then starts afresh.
    void Shutdown() {
        // Keeps the old state alive here until the end, after `state` has been replaced.
        const std::shared_ptr<QueueState> old = state;
        bool allEnded = false;
        {
            std::unique_lock<std::mutex> guard(old->lock);
            old->stopping = true;
            old->jobs.clear();
            old->pending.clear();
            for (auto& [id, request] : old->inFlight)
                QueueState::Abort(*request, "cancelled: the game is quitting");
            old->wake.notify_all();
            old->watch.notify_all();
            // Waiting releases the lock, which the workers and the watchdog need in order to
            // finish and count themselves out.
            allEnded = old->ended.wait_for(guard, ShutdownWait, [&] { return old->running == 0; });
            if (!allEnded)
                Log::Warning("[HttpClient]:: " + std::to_string(old->inFlight.size()) +
                             " request(s) did not stop in time and were let go");
        }
        // Each thread must be joined or detached before the list is cleared, since destroying a
        // joinable std::thread ends the program. Joining is done only when every thread has
        // reported its end, so it cannot block for long.
        for (auto& thread : threads) {
            if (allEnded)
                thread.join();
            else
                thread.detach();
        }
        threads.clear();
        workerCount = 0;
        state = std::make_shared<QueueState>();
    }

    /// Delivers the finished requests of `owner`, dropping those of engines that are gone.
    void Deliver(const std::shared_ptr<EngineMark>& owner) {
        // Finished entries are moved out under the lock and called after it is released, so a
        // callback may start or cancel requests without deadlocking. The map is ordered by id, so
        // callbacks in one batch run in the order of their requests.
        std::vector<std::pair<HttpClient::Callback, HttpResult>> ready;
        {
            std::lock_guard<std::mutex> guard(state->lock);
            auto& pending = state->pending;
            for (auto it = pending.begin(); it != pending.end();) {
                auto& entry = *it->second;
                if (entry.owner.expired()) {
                    it = pending.erase(it);
                } else if (entry.done && entry.owner.lock() == owner) {
                    ready.emplace_back(std::move(entry.callback), std::move(entry.result));
                    it = pending.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& [callback, result] : ready) {
            if (!callback) continue;
            // Catching here lets the remaining callbacks of the batch still run.
            try {
                callback(result);
            } catch (const std::exception& e) {
                Log::Error(std::string("[HttpClient]:: a request callback threw: ") + e.what());
            }
        }
    }

    /// The mark of the current engine, hooking its Dispatch stage the first time.
    std::shared_ptr<EngineMark> CurrentMark(bool createHook) {
        Engine* engine = Engine::Current();
        if (engine == nullptr) return nullptr;
        std::shared_ptr<EngineMark> mark = hookedMark.lock();
        // Both checks are needed: a new engine may be allocated at the address of a destroyed one,
        // but the old mark has expired by then.
        if (mark && hookedEngine == engine) return mark;
        if (!createHook) return nullptr;
        mark = std::make_shared<EngineMark>();
        std::shared_ptr<EngineMark> held = mark;
        // The hook's copy is the lasting strong reference; `hookedMark` and the Pending entries
        // hold weak ones, so the mark's lifetime follows the hook's.
        engine->AddStageHook(FrameStage::Dispatch, [this, held](float) { Deliver(held); });
        hookedEngine = engine;
        hookedMark = mark;
        return mark;
    }

private:
    static void Finish(QueueState& state) {
        // The lock is taken here, so callers must have released theirs first.
        std::lock_guard<std::mutex> guard(state.lock);
        --state.running;
        state.ended.notify_all();
    }

    static void WorkerLoop(QueueState& state) {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> guard(state.lock);
                state.wake.wait(guard, [&] { return state.stopping || !state.jobs.empty(); });
                // Leaving the loop also leaves this scope and releases the lock, which Finish
                // needs.
                if (state.stopping) break;
                job = std::move(state.jobs.front());
                state.jobs.pop_front();
                ++state.busy;
            }
            HttpResult result = Perform(job, state);
            if (!result.error.empty())
                Log::Verbose("[HttpClient]:: " + std::string(job.post ? "POST " : "GET ") +
                             job.target.logName + " failed: " + result.error);
            std::lock_guard<std::mutex> guard(state.lock);
            --state.busy;
            // The entry is missing when the request was cancelled meanwhile; the result is then
            // thrown away.
            if (auto it = state.pending.find(job.id); it != state.pending.end()) {
                it->second->result = std::move(result);
                it->second->done = true;
            }
        }
        Finish(state);
    }

    // Stops requests past their deadline. A stop that lands before the socket exists does nothing,
    // so an aborted request is stopped again every few milliseconds until its worker lets it go.
    static void WatchdogLoop(QueueState& state) {
        using Clock = std::chrono::steady_clock;
        constexpr auto retry = std::chrono::milliseconds(20);
        std::unique_lock<std::mutex> guard(state.lock);
        while (!state.stopping) {
            const auto now = Clock::now();
            // The maximum stands for nothing to watch, in which case the thread sleeps until it is
            // notified. Otherwise it wakes for the nearest deadline, or after 20 ms if some
            // request is already aborted.
            auto next = Clock::time_point::max();
            for (auto& [id, request] : state.inFlight) {
                // Cancelled requests come through here too; Abort keeps their first reason, so
                // this timeout text does not replace it.
                if (request->aborted || now >= request->deadline) {
                    QueueState::Abort(*request, "no whole answer within " +
                                                    std::to_string(request->totalSeconds) + " s");
                    next = std::min(next, now + retry);
                } else {
                    next = std::min(next, request->deadline);
                }
            }
            if (next == Clock::time_point::max())
                state.watch.wait(guard);
            else
                state.watch.wait_until(guard, next);
        }
        // Whatever is still in flight was aborted by Shutdown; keep stopping it until it is gone.
        while (!state.inFlight.empty()) {
            for (auto& [id, request] : state.inFlight)
                QueueState::Abort(*request, "cancelled: the game is quitting");
            state.watch.wait_for(guard, retry);
        }
        // Finish locks the same non-recursive mutex, so it must be released before the call.
        guard.unlock();
        Finish(state);
    }

    std::shared_ptr<QueueState> state = std::make_shared<QueueState>();
    // Main thread only.
    std::vector<std::thread> threads;
    // Counts workers only, not the watchdog that also sits in `threads`.
    std::size_t workerCount = 0;
    // Kept outside QueueState so that ids go on rising after a Shutdown and an old id cannot match
    // a newer request.
    std::atomic<HttpRequestId> nextId{1};
    // Only compared with the current engine, never dereferenced, as it may point to one that is
    // gone.
    Engine* hookedEngine = nullptr;
    std::weak_ptr<EngineMark> hookedMark;
};

RequestQueue& Queue() {
    // Built on first use; its destructor runs Shutdown when the program exits.
    static RequestQueue queue;
    return queue;
}

// Common path of Get and Post. Without a running engine there is no Dispatch stage to deliver on,
// so it returns 0 and the callback is dropped; a refused address or header still gets an id and
// reports its error through the callback.
HttpRequestId Start(bool post, const std::string& url, const HttpHeaders& headers, const std::string& body,
                    HttpClient::Callback callback, const HttpRequestOptions& options) {
    std::shared_ptr<EngineMark> owner = Queue().CurrentMark(true);
    if (!owner) {
        Log::Error("[HttpClient]:: no engine is running; the request was not sent");
        return 0;
    }
    Job job;
    job.post = post;
    job.body = body;
    job.options = options;
    job.contentType = "application/json";
    std::string refusal;
    if (ParseTarget(url, job.target, refusal)) {
        for (const auto& [name, value] : headers) {
            if (name.empty() || HasLineBreakOrControl(name) || HasLineBreakOrControl(value)) {
                refusal = "refused header (empty name, or control characters in it)";
                break;
            }
            // The length of 12 turns the prefix test into an exact match. A caller's Content-Type
            // replaces the JSON default and stays out of `headers`, so a POST does not carry the
            // header twice.
            if (post && StartsWithNoCase(name, "content-type") && name.size() == 12)
                job.contentType = value;
            else
                job.headers.emplace_back(name, value);
        }
    }
    return Queue().Enqueue(std::move(job), std::move(owner), std::move(callback), refusal);
}

} // namespace

HttpRequestId HttpClient::Get(const std::string& url, const HttpHeaders& headers, Callback callback,
                              const HttpRequestOptions& options) {
    return Start(false, url, headers, {}, std::move(callback), options);
}

HttpRequestId HttpClient::Post(const std::string& url, const HttpHeaders& headers, const std::string& body,
                               Callback callback, const HttpRequestOptions& options) {
    return Start(true, url, headers, body, std::move(callback), options);
}

// An id that is unknown or already delivered is ignored.
void HttpClient::Cancel(HttpRequestId id) {
    Queue().Cancel(id);
}

std::size_t HttpClient::PendingCount() {
    return Queue().PendingCount();
}

// Drops the requests of all engines without calling their callbacks, and may block for up to
// ShutdownWait.
void HttpClient::CancelAll() {
    Queue().Shutdown();
}

// Delivers at once instead of waiting for the Dispatch stage. It does not install the hook, so it
// does nothing if the current engine has made no request yet.
void HttpClient::DispatchCompleted() {
    if (auto mark = Queue().CurrentMark(false)) Queue().Deliver(mark);
}

} // namespace engine
