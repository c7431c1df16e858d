#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

constexpr int kWorkerCount = 4;

// One per engine that requests were made for; the engine's Dispatch hook owns it, so it expires
// exactly when that engine (and its hooks) are destroyed.
struct EngineMark {};

struct Target {
    std::string schemeHostPort;
    std::string pathAndQuery;
    std::string logName; // scheme, host and path only: the query may hold tokens
};

struct Job {
    HttpRequestId id = 0;
    bool post = false;
    Target target;
    HttpHeaders headers;
    std::string body;
    std::string contentType;
    HttpRequestOptions options;
};

struct Pending {
    std::weak_ptr<EngineMark> owner;
    HttpClient::Callback callback;
    bool done = false;
    HttpResult result;
};

bool HasLineBreakOrControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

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
    if (rest.empty() || rest[0] != '/') rest.insert(0, "/");
    target.schemeHostPort = scheme + "://" + authority;
    target.pathAndQuery = rest;
    target.logName = target.schemeHostPort + rest.substr(0, rest.find('?'));
    return true;
}

HttpResult Perform(const Job& job) {
    HttpResult result;
    try {
        httplib::Client client(job.target.schemeHostPort);
        if (!client.is_valid()) {
            result.error = "cannot open a client for this address";
            return result;
        }
        client.set_connection_timeout(job.options.connectTimeoutSeconds, 0);
        client.set_read_timeout(job.options.readTimeoutSeconds, 0);
        client.set_write_timeout(job.options.writeTimeoutSeconds, 0);
        client.set_follow_location(job.options.followRedirects);
        client.enable_server_certificate_verification(true);

        httplib::Headers headers;
        for (const auto& [name, value] : job.headers)
            headers.emplace(name, value);

        httplib::Result answer =
            job.post ? client.Post(job.target.pathAndQuery, headers, job.body, job.contentType)
                     : client.Get(job.target.pathAndQuery, headers);
        if (!answer) {
            result.error = httplib::to_string(answer.error());
            return result;
        }
        result.status = answer->status;
        result.body = answer->body;
        for (const auto& [name, value] : answer->headers)
            result.headers.emplace_back(name, value);
    } catch (const std::exception& e) {
        result.error = std::string("request failed: ") + e.what();
    }
    return result;
}

class RequestQueue {
public:
    ~RequestQueue() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
            jobs.clear();
        }
        wake.notify_all();
        for (auto& worker : workers)
            if (worker.joinable()) worker.join();
    }

    HttpRequestId Enqueue(Job job, std::shared_ptr<EngineMark> owner, HttpClient::Callback callback,
                          const std::string& refusal) {
        const HttpRequestId id = nextId.fetch_add(1);
        auto entry = std::make_shared<Pending>();
        entry->owner = owner;
        entry->callback = std::move(callback);
        {
            std::lock_guard<std::mutex> guard(lock);
            pending[id] = entry;
            if (!refusal.empty()) {
                // Refused before sending: still answered asynchronously, like any other failure.
                entry->done = true;
                entry->result.error = refusal;
                return id;
            }
            job.id = id;
            jobs.push_back(std::move(job));
            if (workers.size() < static_cast<std::size_t>(kWorkerCount) &&
                workers.size() < jobs.size() + busy)
                workers.emplace_back([this] { WorkerLoop(); });
        }
        wake.notify_one();
        return id;
    }

    void Cancel(HttpRequestId id) {
        std::lock_guard<std::mutex> guard(lock);
        pending.erase(id);
    }

    std::size_t PendingCount() {
        std::lock_guard<std::mutex> guard(lock);
        return pending.size();
    }

    /// Delivers the finished requests of `owner`, dropping those of engines that are gone.
    void Deliver(const std::shared_ptr<EngineMark>& owner) {
        std::vector<std::pair<HttpClient::Callback, HttpResult>> ready;
        {
            std::lock_guard<std::mutex> guard(lock);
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
        if (mark && hookedEngine == engine) return mark;
        if (!createHook) return nullptr;
        mark = std::make_shared<EngineMark>();
        std::shared_ptr<EngineMark> held = mark;
        engine->AddStageHook(FrameStage::Dispatch, [this, held](float) { Deliver(held); });
        hookedEngine = engine;
        hookedMark = mark;
        return mark;
    }

private:
    void WorkerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> guard(lock);
                wake.wait(guard, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                ++busy;
            }
            HttpResult result = Perform(job);
            if (!result.error.empty())
                Log::Verbose("[HttpClient]:: " + std::string(job.post ? "POST " : "GET ") +
                             job.target.logName + " failed: " + result.error);
            std::lock_guard<std::mutex> guard(lock);
            --busy;
            if (auto it = pending.find(job.id); it != pending.end()) {
                it->second->result = std::move(result);
                it->second->done = true;
            }
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::vector<std::thread> workers;
    std::size_t busy = 0;
    bool stopping = false;
    std::map<HttpRequestId, std::shared_ptr<Pending>> pending;
    std::atomic<HttpRequestId> nextId{1};
    // Main thread only.
    Engine* hookedEngine = nullptr;
    std::weak_ptr<EngineMark> hookedMark;
};

RequestQueue& Queue() {
    static RequestQueue queue;
    return queue;
}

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

void HttpClient::Cancel(HttpRequestId id) {
    Queue().Cancel(id);
}

std::size_t HttpClient::PendingCount() {
    return Queue().PendingCount();
}

void HttpClient::DispatchCompleted() {
    if (auto mark = Queue().CurrentMark(false)) Queue().Deliver(mark);
}

} // namespace engine
