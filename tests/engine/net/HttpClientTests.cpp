/*
 * Drives the asynchronous HttpClient against a real server on the loopback address. Requests run
 * on worker threads, while their callbacks run on the main thread during a frame, so the tests
 * step frames until a result appears. They cover plain answers, failures, cancelling, the time and
 * size limits, and what happens when the engine is replaced or absent. A separate test checks the
 * lookup order of ServiceSettings, using a temporary data folder and an environment variable.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceSettings.h"
#include "tests/support/SceneFixture.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

using namespace engine;

namespace {

// A plain-HTTP server on 127.0.0.1 with a few routes, run on its own thread for one test.
class LocalServer {
public:
    // Routes are registered before the listening thread starts, so the handler table is not
    // changed while requests are being served.
    LocalServer() {
        server.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"countryCode":"US"})", "application/json");
        });
        server.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            // Sends the received token back, so a test can see from the answer what went over the
            // wire.
            res.set_header("X-Seen", req.get_header_value("X-Token"));
            res.set_content("ok", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, req.get_header_value("Content-Type").c_str());
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // Sends one byte every 20 ms for up to 20 s: each byte restarts a read timeout.
        server.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                // Checking the flag lets the server shut down promptly; without it, the destructor
                // could wait for the rest of the 20 s.
                for (int i = 0; i < 1000 && !stopping; ++i) {
                    // A failed write means the client has closed the connection. Recording that
                    // here is how a test can observe a cut which the client does not report.
                    if (!sink.write("x", 1)) {
                        dripCut = true;
                        return false;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                sink.done();
                return true;
            });
        });
        server.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'a'), "text/plain");
        });
        // The same amount without a Content-Length, so only counting what arrives can refuse it.
        server.Get("/big-chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t bytes = std::stoul(req.get_param_value("bytes"));
            res.set_chunked_content_provider("text/plain", [bytes](std::size_t, httplib::DataSink& sink) {
                const std::string block(64 * 1024, 'b');
                // The last block is shortened to what is left, so the body has exactly the
                // requested size even when that is not a multiple of 64 KiB.
                for (std::size_t sent = 0; sent < bytes; sent += block.size())
                    if (!sink.write(block.data(), std::min(block.size(), bytes - sent))) return false;
                sink.done();
                return true;
            });
        });
        // The system picks a free port. Binding before the thread starts means the port is known
        // by the time Url is called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Returning earlier would let a test send requests, or the destructor call stop, before
        // the server runs.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // The order matters: the flag ends a running drip, stop ends the listening loop, and then
        // join can return. Destroying a thread that is still joinable would terminate the program.
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int port = 0;
    // Atomic because the test thread writes it while a server thread reads it.
    std::atomic<bool> stopping{false};
    // Set when the client closed the connection while /drip was still sending.
    std::atomic<bool> dripCut{false};

private:
    httplib::Server server;
    std::thread thread;
};

class HttpClientTest : public testsupport::SceneFixture {
protected:
    // Steps frames until `done` holds; the network runs on worker threads, so frames alone do not
    // make progress. Gives up after a generous bound so a broken request fails instead of hanging.
    bool StepUntil(const std::function<bool()>& done) {
        // The sleeps alone add up to at least 5 seconds before giving up. The condition is tested
        // once more at the end, so a result delivered by the last step still counts.
        for (int i = 0; i < 1000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    LocalServer server;
};

TEST_F(HttpClientTest, GetDeliversStatusAndBodyOnTheMainThreadDuringAFrame) {
    std::optional<HttpResult> result;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    HttpClient::Get(server.Url("/json"), {}, [&](const HttpResult& r) {
        result = r;
        callbackThread = std::this_thread::get_id();
    });
    // Gives the answer time to arrive without stepping a frame; the callback must still not have
    // run.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(result) << "results wait for the frame's dispatch stage";
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_TRUE(result->IsSuccess());
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, R"({"countryCode":"US"})");
    // The lookup ignores case: the server sent the name as Content-Type.
    EXPECT_EQ(result->Header("content-type"), "application/json");
    EXPECT_EQ(HttpClient::PendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestHeadersAndPostBodyReachTheServer) {
    std::optional<HttpResult> get;
    std::optional<HttpResult> post;
    HttpClient::Get(server.Url("/headers"), {{"X-Token", "abc"}}, [&](const HttpResult& r) { get = r; });
    HttpClient::Post(server.Url("/echo"), {{"Content-Type", "text/plain"}}, "hello body",
                     [&](const HttpResult& r) { post = r; });
    // Both requests are in flight together, and their answers may arrive in either order.
    ASSERT_TRUE(StepUntil([&] { return get && post; }));
    EXPECT_EQ(get->Header("X-Seen"), "abc");
    EXPECT_EQ(post->body, "hello body");
    EXPECT_EQ(post->Header("Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, FailuresArriveAsResultsNotExceptions) {
    // A port nobody listens on: bind one and release it.
    int closedPort = 0;
    {
        httplib::Server probe;
        closedPort = probe.bind_to_any_port("127.0.0.1");
    }
    struct Case {
        std::string url;
        HttpHeaders headers;
        // True when the server really answers, so a status is expected; otherwise the status stays
        // 0 and an error text explains the failure.
        bool expectStatus;
    };
    // The refused port is one case where no answer comes. Others are an unsupported scheme, a user
    // name in the URL, and line breaks in the URL or a header value, which would otherwise start
    // an extra header line.
    const std::vector<Case> cases = {
        {server.Url("/missing"), {}, true},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/json", {}, false},
        {"ftp://127.0.0.1/file", {}, false},
        {"http://user@127.0.0.1/x", {}, false},
        {server.Url("/json\r\nX-Evil: 1"), {}, false},
        {server.Url("/headers"), {{"X-Token", "a\r\nX-Evil: 1"}}, false},
        // TLS against a plain server: the handshake fails, it does not fall back to HTTP.
        {"https://127.0.0.1:" + std::to_string(server.port) + "/json", {}, false},
    };
    for (const Case& c : cases) {
        std::optional<HttpResult> result;
        HttpRequestOptions options;
        // Both limits are well under the time StepUntil waits, so a slow case ends as a result and
        // not as a test timeout.
        options.connectTimeoutSeconds = 2;
        options.readTimeoutSeconds = 2;
        HttpClient::Get(
            c.url, c.headers, [&](const HttpResult& r) { result = r; }, options);
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); })) << c.url;
        EXPECT_FALSE(result->IsSuccess()) << c.url;
        if (c.expectStatus) {
            EXPECT_EQ(result->status, 404);
            EXPECT_EQ(result->FailureText(), "HTTP 404");
        } else {
            EXPECT_EQ(result->status, 0) << c.url;
            EXPECT_FALSE(result->error.empty()) << c.url;
        }
    }
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    const HttpRequestId id =
        HttpClient::Get(server.Url("/json"), {}, [&](const HttpResult&) { called = true; });
    // An id of 0 means nothing was sent, and there would be nothing to cancel.
    ASSERT_NE(id, 0u);
    HttpClient::Cancel(id);
    EXPECT_EQ(HttpClient::PendingCount(), 0u);
    // The answer may still come in after the cancel, so the test gives it time and then steps
    // frames in which a callback could run.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Step(5);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, AnAnswerDrippingPastTheDeadlineFailsTheRequest) {
    std::optional<HttpResult> result;
    HttpRequestOptions options;
    // The bytes keep coming every 20 ms, so a read timeout would not trigger; the limit on the
    // whole request has to end it.
    options.totalTimeoutSeconds = 1;
    HttpClient::Get(
        server.Url("/drip"), {}, [&](const HttpResult& r) { result = r; }, options);
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->error, "no whole answer within 1 s");
    // The part that had already arrived is dropped and not passed on as if it were an answer.
    EXPECT_TRUE(result->body.empty());
}

TEST_F(HttpClientTest, AnswersOverTheSizeCapAreRefused) {
    struct Case {
        std::string path;
        std::size_t bytes;
        bool accepted;
    };
    // 256 * 1024 = 262144, the number expected in the error text below.
    constexpr std::size_t cap = 256 * 1024;
    // The cap itself is still accepted and one byte more is refused. The chunked cases repeat this
    // for answers that do not announce their size.
    const std::vector<Case> cases = {
        {"/big", cap, true},
        {"/big", cap + 1, false},
        {"/big-chunked", cap, true},
        {"/big-chunked", 4 * cap, false},
    };
    for (const Case& c : cases) {
        std::optional<HttpResult> result;
        HttpRequestOptions options;
        options.maxAnswerBytes = cap;
        HttpClient::Get(
            server.Url(c.path + "?bytes=" + std::to_string(c.bytes)), {},
            [&](const HttpResult& r) { result = r; }, options);
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); })) << c.path << " " << c.bytes;
        EXPECT_EQ(result->IsSuccess(), c.accepted) << c.path << " " << c.bytes << ": " << result->error;
        if (c.accepted) {
            EXPECT_EQ(result->body.size(), c.bytes);
        } else {
            EXPECT_EQ(result->error, "answer refused: larger than 262144 bytes");
            EXPECT_TRUE(result->body.empty());
        }
    }
}

TEST_F(HttpClientTest, CancelAllStopsRequestsOnTheWire) {
    bool called = false;
    HttpClient::Get(server.Url("/drip"), {}, [&](const HttpResult&) { called = true; });
    // Let the answer start flowing, so the request is blocked in a read.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    HttpClient::CancelAll();
    // The count drops at once, before the connection is known to be closed; that is checked
    // separately through the server's flag.
    EXPECT_EQ(HttpClient::PendingCount(), 0u);
    EXPECT_TRUE(StepUntil([&] { return server.dripCut.load(); }))
        << "the connection must be closed, not left to drip to its end";
    // A few more frames give a stray callback the chance to run before the flag is checked.
    Step(3);
    EXPECT_FALSE(called);

    std::optional<HttpResult> after;
    HttpClient::Get(server.Url("/json"), {}, [&](const HttpResult& r) { after = r; });
    ASSERT_TRUE(StepUntil([&] { return after.has_value(); }));
    EXPECT_TRUE(after->IsSuccess()) << "requests made after CancelAll work again";
}

TEST_F(HttpClientTest, ResultForAnEngineThatIsGoneIsDropped) {
    bool called = false;
    HttpClient::Get(server.Url("/json"), {}, [&](const HttpResult&) { called = true; });
    // The request is still pending when its engine goes away, and a new engine takes its place
    // before the answer is dispatched.
    engine.reset();
    engine = std::make_unique<Engine>();
    // Lets the first answer arrive before the second request is made, so it would have been
    // dispatched by the time the second result is seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::optional<HttpResult> second;
    HttpClient::Get(server.Url("/json"), {}, [&](const HttpResult& r) { second = r; });
    ASSERT_TRUE(StepUntil([&] { return second.has_value(); }));
    Step(3);
    EXPECT_FALSE(called) << "the first engine's callback must not run in the second engine";
}

TEST_F(HttpClientTest, WithoutAnEngineNothingIsSent) {
    engine.reset();
    LogCapture capture;
    bool called = false;
    // The returned 0 tells the caller that no request was made and no callback will follow.
    EXPECT_EQ(HttpClient::Get(server.Url("/json"), {}, [&](const HttpResult&) { called = true; }), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no engine"));
    // Frames need an engine to run, and stepping them shows that the earlier call was not queued
    // for a later one.
    engine = std::make_unique<Engine>();
    Step(3);
    EXPECT_FALSE(called);
}

TEST(ServiceSettingsTest, EnvironmentWinsThenSettingsFileThenEmpty) {
    // The process id keeps test runs in parallel processes from sharing a folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The path is static state, so the old value is kept and put back at the end.
    const std::string previous = Application::persistentDataPath();
    Application::SetPersistentDataPath(folder.string());
    ::unsetenv("SNEAKERS_TEST_HOST");

    EXPECT_EQ(ServiceSettings::Get("testHost", "SNEAKERS_TEST_HOST"), "") << "no file, no variable";
    { std::ofstream(folder / "settings.json") << R"({"testHost": "geo.example", "number": 3})"; }
    // The file appeared after the first lookup and is found right away, so an earlier miss must
    // not be cached.
    EXPECT_EQ(ServiceSettings::Get("testHost", "SNEAKERS_TEST_HOST"), "geo.example");
    ::setenv("SNEAKERS_TEST_HOST", "env.example", 1);
    // The file still holds geo.example at this point, which shows that the variable takes
    // precedence.
    EXPECT_EQ(ServiceSettings::Get("testHost", "SNEAKERS_TEST_HOST"), "env.example");
    ::unsetenv("SNEAKERS_TEST_HOST");
    {
        LogCapture capture;
        // A number is not converted to text; the lookup gives an empty string and logs a warning.
        EXPECT_EQ(ServiceSettings::Get("number", ""), "");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a string"));
    }
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Get reads it. A named stream could still hold the text in its buffer.
        std::ofstream(folder / "settings.json") << "{ broken";
        LogCapture capture;
        EXPECT_EQ(ServiceSettings::Get("testHost", "SNEAKERS_TEST_HOST"), "");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "settings.json"));
    }
    {
        // A file grown past the cap is refused without being read into memory whole.
        std::ofstream(folder / "settings.json")
            << R"({"testHost": "geo.example", "pad": ")" << std::string(ServiceSettings::MaxFileBytes, 'p')
            << "\"}";
        LogCapture capture;
        // The padding alone is as long as the cap, so the rest of the text pushes the file over
        // it. The JSON is valid and holds the key, yet the result is empty because of the size.
        EXPECT_EQ(ServiceSettings::Get("testHost", "SNEAKERS_TEST_HOST"), "");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is larger than 1 MiB; refused"));
    }
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this cleanup.
    Application::SetPersistentDataPath(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
