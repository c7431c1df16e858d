#pragma once
// Stands in for the IP-geolocation host on 127.0.0.1 (a free port, plain HTTP) and points
// SNEAKERS_GEO_HOST at itself: "/json" answers a fixed body, an error status, or is held until the
// server goes away (a host that never answers). Tests link cpp-httplib for it.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class GeoServer {
public:
    enum class Mode { Answer, Error, Hang };

    explicit GeoServer(std::string body) : GeoServer(Mode::Answer, std::move(body)) {}
    GeoServer(Mode mode, std::string body) : mode(mode), body(std::move(body)) {
        server.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            if (this->mode == Mode::Hang) {
                std::unique_lock lock(mutex);
                released.wait(lock, [this] { return stopping; });
                res.status = 503;
            } else if (this->mode == Mode::Error) {
                res.status = 500;
                res.set_content("{\"message\":\"unavailable\"}", "application/json");
            } else {
                res.set_content(this->body, "application/json");
            }
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::setenv("SNEAKERS_GEO_HOST", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    }
    GeoServer(const GeoServer&) = delete;
    GeoServer& operator=(const GeoServer&) = delete;
    ~GeoServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }

    /// Requests of "/json" so far.
    std::atomic<int> hits{0};

private:
    Mode mode;
    std::string body;
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    int port = 0;
};

} // namespace testsupport
