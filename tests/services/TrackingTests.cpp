// The tracking API provider against a stand-in of the publisher's API on 127.0.0.1: the signed body,
// events kept while the API fails or is unset and sent after a restart, and the capped back-off.

#include "services/publisher/PLAPIHelpers.h"
#include "services/publisher/PLAPIManager.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLTrackingAutorization.h"
#include "tests/services/ServicesFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Pellora;

constexpr const char* kKey = "0123456789abcdef";

// Runs an HTTP server on its own thread. Handlers run on the server's threads while the test reads
// from its own, so the two vectors are guarded by the mutex, and the status and the request count
// are atomics that a test can set or poll without it.
class FakeTrackingApi {
public:
    // The port is bound before the thread starts, so Base() has a real port as soon as
    // construction ends. The wait for is_running() keeps a test from sending, or the destructor
    // from stopping, before the server is listening.
    FakeTrackingApi() {
        server.Post("/v1/tracking", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> guard(lock);
            // Counted before the status is looked at, so refused requests count too; the restart
            // test relies on this to see a retry.
            ++requests;
            // Only accepted requests are recorded, which makes the vectors a list of what was
            // delivered. Both grow together, so index i in each belongs to the same request.
            if (status >= 200 && status < 300) {
                bodies.push_back(req.body);
                authorizations.push_back(req.get_header_value("Authorization"));
            }
            res.status = status;
            res.set_content("{}", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return, which lets join() finish. Destroying a std::thread
    // that is still joinable would end the process.
    ~FakeTrackingApi() {
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Returns a copy made under the lock, so the caller can walk it while a handler appends.
    std::vector<std::string> Bodies() {
        std::lock_guard<std::mutex> guard(lock);
        return bodies;
    }
    // Reads just the first metric of each body, which is enough because an event travels as a body
    // with one metric.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const std::string& body : Bodies()) names.push_back(nlohmann::json::parse(body)["metrics"][0]["evt"]);
        return names;
    }

    std::atomic<int> status{200};
    std::atomic<int> requests{0};
    std::mutex lock;
    std::vector<std::string> bodies;
    std::vector<std::string> authorizations;

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

class TrackingTest : public servicestest::ServicesFixture {
protected:
    // Requests are cancelled before the base class takes the scene down, while the server member
    // is still alive. The consent flags are static and would otherwise carry over into the next
    // test.
    void TearDown() override {
        engine::HttpClient::CancelAll();
        PLTrackingAutorization::isATTCompliant = PLTrackingAutorization::isGDPRCompliant =
            PLTrackingAutorization::isCCPACompliant = PLTrackingAutorization::isCOPPACompliant = false;
        ServicesFixture::TearDown();
    }
    // Initialize() queues a "ga_user" event of its own, so every count in these tests is one
    // higher per Start() than the events the test makes.
    PLAPIManager* Start() {
        auto* manager = engine::GameObject::Create("~Pellora.PLAPIManager")->AddComponent<PLAPIManager>();
        manager->Initialize();
        return manager;
    }
    /// Steps (unscaled 0.1 s frames) until `done` or about 3 s of wall time passed.
    template <typename Done> void StepUntil(Done done) {
        // Each pass moves game time by 0.1 s but wall time by about 2 ms, so a 2 s back-off takes
        // 20 passes, or some 40 ms. The sleep leaves time for the server to answer. Running out of
        // passes is not reported here; the assertions after the call have to notice it.
        for (int i = 0; i < 1500 && !done(); ++i) {
            Step(1, 0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    FakeTrackingApi api;
};

TEST_F(TrackingTest, EachEventIsOneSignedMetricWithMembersInWireOrder) {
    PLAPIHelpers::OverrideSettings(api.Base(), std::string(kKey));
    PLAPIManager* manager = Start();
    PLAnalytics::NewDesignEvent("SharePressed", 0.0f);
    PLAnalytics::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "X", "");
    PLAnalytics::NewDesignEvent("Shop", PLAnalytics::Fields{{"coins", 12}}, 1.0f);
    PLAnalytics::NewProgressionEvent(LevelStatus::Start, "Level003", "D1", -1);
    StepUntil([&] { return manager->Queue().empty(); });
    const auto bodies = api.Bodies();
    // Four events from the test plus the "ga_user" from Start(), which is bodies[0]; the test's
    // own events begin at index 1.
    ASSERT_EQ(bodies.size(), 5u);
    // ordered_json keeps members as they stand in the text. Plain nlohmann::json sorts them by
    // key, which would hide a change of wire order.
    const auto first = nlohmann::ordered_json::parse(bodies[1]);
    std::vector<std::string> keys;
    for (const auto& item : first.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"idfa", "bundle_id", "session_id", "os", "build", "metrics"}));
    EXPECT_EQ(first["metrics"].size(), 1u);
    EXPECT_EQ(first["metrics"][0]["evt"], "SharePressed");
    EXPECT_EQ(first["metrics"][0]["value"], "0");
    EXPECT_EQ(first["idfa"], "") << "no consent, no advertising id";
    EXPECT_EQ(nlohmann::json::parse(bodies[0])["metrics"][0]["evt"], "ga_user");
    EXPECT_EQ(nlohmann::json::parse(bodies[2])["metrics"][0]["evt"], "RewardReceived-RewardedVideo");
    // The last two arguments are joined with a hyphen even when the second is empty, so "X" and ""
    // give "X-".
    EXPECT_EQ(nlohmann::json::parse(bodies[2])["metrics"][0]["value"], "X-");
    EXPECT_EQ(nlohmann::json::parse(bodies[3])["metrics"][0]["value"], "1-{coins: 12}");
    // The text equals the three arguments run together: "Level003", "D1" and -1.
    EXPECT_EQ(nlohmann::json::parse(bodies[4])["metrics"][0]["value"], "Level003D1-1");
    // The token is computed again over the exact text received. Parsing and writing the JSON anew
    // could change spacing or order and so give another token.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(api.authorizations[i], "hmac " + PLAPIHelpers::GetBitString(kKey) + " " +
                                             PLAPIHelpers::CreateToken(kKey, bodies[i]));
}

TEST_F(TrackingTest, WithConsentTheAdvertisingIdGoesAlong) {
    PLTrackingAutorization::isATTCompliant = PLTrackingAutorization::isGDPRCompliant =
        PLTrackingAutorization::isCCPACompliant = PLTrackingAutorization::isCOPPACompliant = true;
    PLAPIHelpers::OverrideSettings(api.Base(), std::string(kKey));
    PLAPIManager* manager = Start();
    StepUntil([&] { return manager->Queue().empty(); });
    ASSERT_EQ(api.Bodies().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(api.Bodies()[0])["idfa"], manager->_idfa);
    // Without this check the comparison above would also pass if both ids were empty.
    EXPECT_FALSE(manager->_idfa.empty());
}

// The queue grows across runs: "ga_user" and Offline1 make 2, the second run adds "ga_user" and
// Offline2 for 4, and the third adds its own "ga_user" for 5. Destroying the manager's object
// plays the part of quitting; the data folder stays the same throughout.
TEST_F(TrackingTest, EventsMadeWhileTheApiFailsAreSentInOrderAfterARestart) {
    // First run: no address at all, then an address that answers 503.
    PLAPIManager* manager = Start();
    PLAnalytics::NewDesignEvent("Offline1", 0.0f);
    EXPECT_EQ(manager->Queue().size(), 2u);
    EXPECT_EQ(api.requests, 0);
    engine::Object::DestroyImmediate(manager->gameObject());

    api.status = 503;
    PLAPIHelpers::OverrideSettings(api.Base(), std::string(kKey));
    manager = Start();
    PLAnalytics::NewDesignEvent("Offline2", 0.0f);
    // The second request can only be a retry, since a 503 leaves the oldest event at the head of
    // the queue.
    StepUntil([&] { return api.requests >= 2; });
    EXPECT_GE(api.requests, 2) << "retried after the back-off";
    EXPECT_EQ(manager->Queue().size(), 4u);
    engine::Object::DestroyImmediate(manager->gameObject());

    // Next run, the API is back: everything goes, oldest first.
    api.status = 200;
    manager = Start();
    StepUntil([&] { return manager->Queue().empty(); });
    EXPECT_EQ(api.Events(), (std::vector<std::string>{"ga_user", "Offline1", "ga_user", "Offline2", "ga_user"}));
}

// The wait is 2 to the power of the failure count, in seconds, capped at 300: 8 failures give 256,
// while 9 would give 512 and are cut to 300. The row with 40 checks that a large count still lands
// on the cap.
TEST_F(TrackingTest, RetryWaitsDoubleUpToTheCap) {
    const std::vector<std::pair<int, float>> rows = {{1, 2.0f}, {2, 4.0f}, {3, 8.0f}, {8, 256.0f}, {9, 300.0f},
                                                     {40, 300.0f}};
    for (const auto& [failures, seconds] : rows)
        EXPECT_FLOAT_EQ(PLAPIManager::RetryDelaySeconds(failures), seconds) << failures << " failures";
}

TEST_F(TrackingTest, AnUnreadableQueueIsKeptAsideAndTrackingGoesOn) {
    { std::ofstream(DataFile(PLAPIManager::QueueFileName)) << "{not json"; }
    PLAPIManager* manager = Start();
    EXPECT_TRUE(std::filesystem::exists(DataFile(std::string(PLAPIManager::QueueFileName) + ".corrupt")));
    // Just the "ga_user" of this run: nothing is taken over from the unreadable file, and the new
    // queue works.
    EXPECT_EQ(manager->Queue().size(), 1u);
}

} // namespace
