/*
 * Checks how remote configuration is requested, signed, merged and cached. A small HTTP server on
 * the local machine plays the publisher's API, while the provider reads and writes a cache file in
 * the test's data folder. Fetch registers the game's defaults, starts the request and steps frames
 * until the callback has run; after that the merged values, the analytics events and the saved
 * file are compared. A fake clock fixes the current date, which decides whether a cached A/B test
 * has expired. Static provider state must be reset between cases that share one test.
 */
#include "services/publisher/Cache.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLAPIHelpers.h"
#include "services/publisher/PLCorvaneRC.h"
#include "services/publisher/PLRemoteConfig.h"
#include "tests/services/ServicesFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

using namespace Pellora;
using Json = nlohmann::ordered_json;

namespace {

// The publisher's API on 127.0.0.1: answers the remote-config path with a body set per test, and
// keeps the headers of the last request.
class FakeApi {
public:
    FakeApi() {
        // Runs on the server's thread. The recorded request fields are written under the lock, and
        // the test takes the same lock before reading them.
        server.Get(R"(/v1/abtests/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> guard(lock);
                lastAuthorization = req.get_header_value("Authorization");
                lastDeviceId = req.get_header_value("x-device-id");
                lastPath = req.path;
                ++requests;
            }
            // Sleeps after the lock has been released, so a delayed answer does not block a test
            // that reads the recorded fields.
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = status;
            res.set_content(body, "application/json");
        });
        // The system picks a free port, so parallel runs do not collide. Listening blocks, hence
        // the separate thread, and the constructor waits until the server is running so that the
        // first request cannot arrive too early.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeApi() {
        // The order matters: the thread returns from listening only after stop, so joining first
        // would wait for ever.
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    // The handler reads body, status and delayMs without the lock, so change them only between
    // fetches. The default is a valid answer with no entries, which is not the same as a failed
    // one.
    std::string body = "[]";
    int status = 200;
    int delayMs = 0;
    std::mutex lock;
    std::string lastAuthorization;
    std::string lastDeviceId;
    std::string lastPath;
    std::atomic<int> requests{0};

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

Json Config(const std::string& name, const Json& params) {
    // id and startTs have no effect on the merged values. They are there so that the tests can see
    // whether a saved cache has dropped them.
    return {{"type", "CONFIG"}, {"name", name}, {"id", "c-" + name}, {"startTs", "2026-01-01T00:00:00Z"},
            {"params", params}};
}
Json AbTest(const std::string& name, const std::string& id, const std::string& endTs, const Json& params) {
    // The id and name reappear in the cohort event, as in "RemoteConfigCohort:42:T1". endTs
    // decides whether a test found in the cache still counts.
    return {{"type", "ABTEST"}, {"name", name}, {"id", id}, {"cohort", "B"}, {"endTs", endTs}, {"params", params}};
}

class RemoteConfigTest : public servicestest::ServicesFixture {
protected:
    // The clock is installed after the base set-up and removed before the base tear-down, so the
    // engine never holds a pointer to a destroyed clock.
    void SetUp() override {
        ServicesFixture::SetUp();
        clock = std::make_unique<engine::FakeClock>(engine::DateTime::FromUnixSeconds(1'780'000'000)); // 2026-05-28
        engine::Clock::Set(clock.get());
        designEvents.clear();
        // Plain and dictionary events go into the same list, so their order relative to each other
        // can be compared.
        designEventToken = PLAnalytics::DesignEventSimple.Add(
            [this](const std::string& id, float) { designEvents.push_back(id); });
        dictioToken = PLAnalytics::DesignEventDictio.Add(
            [this](const std::string& id, const PLAnalytics::Fields&, float) { designEvents.push_back(id); });
    }
    void TearDown() override {
        designEventToken.Reset();
        dictioToken.Reset();
        engine::Clock::Set(nullptr);
        ServicesFixture::TearDown();
    }

    PLCorvaneRC* MakeProvider() {
        return engine::GameObject::Create("~Pellora.PLCorvaneRC")->AddComponent<PLCorvaneRC>();
    }
    void WriteCache(const Json& document) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a provider reads it.
        std::ofstream(DataFile(Cache::FileName)) << document.dump();
    }
    Json ReadCache() {
        std::ifstream in(DataFile(Cache::FileName));
        std::stringstream text;
        text << in.rdbuf();
        // A missing or empty file makes parse throw, which fails the test.
        return Json::parse(text.str());
    }
    // Registers the defaults, fetches and steps until the callback ran; the callback count.
    int Fetch(const PLRemoteConfig::ValueMap& defaults) {
        PLRemoteConfig::SetDefaultValues(defaults);
        int calls = 0;
        PLRemoteConfig::FetchValue([&calls] { ++calls; });
        // The answer comes from another thread in real time, which the fake clock does not move,
        // so each round really sleeps 2 ms. A thousand rounds allow at least 2 s; if nothing
        // arrives the count stays 0 and the caller's check for 1 fails.
        for (int i = 0; i < 1000 && calls == 0; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Step(3); // a second callback would show up here
        return calls;
    }
    std::string Text(const std::string& key) {
        const auto value = PLRemoteConfig::GetValueByKey(key);
        // An unknown key gives "(none)", which keeps it apart from a key that is registered with
        // the value 0.
        return value ? PLRemoteConfig::ValueText(*value) : "(none)";
    }

    std::unique_ptr<engine::FakeClock> clock;
    std::vector<std::string> designEvents;
    PLRegistration designEventToken;
    PLRegistration dictioToken;
};

// Fixes the signing output to known results, so a change in the algorithm or the encoding shows up
// here before a server refuses the request. The token has 43 characters, the length of 32 bytes in
// base64 without padding: 256 bits at 6 per character, rounded up.
TEST(RequestSigning, KnownAnswersAndAddressRule) {
    EXPECT_EQ(PLAPIHelpers::GetBitString("0123456789abcdef"), "4032af8d61035123906e58e067140cc5");
    EXPECT_EQ(PLAPIHelpers::CreateToken("0123456789abcdef", "https://api.example.test/v1/abtests/com.example.app"),
              "NVnH+xj5CXcApWcr2RKqytqQ/z8WI6n1qbBNr/pjaFk");
    EXPECT_EQ(PLAPIHelpers::CreateToken("", "x").size(), 43u) << "no key counts as the empty key";

    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : {Case{"https://api.example.test/v1", true}, Case{"http://127.0.0.1:8080/v1", true},
                          Case{"http://localhost/v1", true}, Case{"http://[::1]:9000/", true},
                          Case{"http://api.example.test/v1", false}, Case{"http://127.0.0.1.evil.test/", false},
                          Case{"http://localhost@evil.test/", false}, Case{"http://127.0.0.1:80@evil.test/", false},
                          Case{"ftp://127.0.0.1/", false}, Case{"", false}})
        EXPECT_EQ(PLAPIHelpers::IsAllowedAddress(c.url), c.allowed) << c.url;
}

TEST(RequestSigning, EndTimesParseWithTheirZoneAndBadOnesCountAsExpired) {
    struct Case {
        const char* endTs;
        bool expiredAtNoon; // now = 2026-05-01T12:00:00Z
    };
    const std::int64_t noon = *PLCorvaneRC::ParseIso8601("2026-05-01T12:00:00Z");
    // Offsets are applied before comparing: 13:30 at +02:00 is 11:30 UTC and has passed, while
    // 10:30 at -02:00 is 12:30 UTC and has not. A bare date is accepted too, and 2 May lies after
    // noon on 1 May.
    for (const Case& c : {Case{"2026-05-01T12:00:01Z", false}, Case{"2026-05-01T11:59:59Z", true},
                          Case{"2026-05-01T13:30:00+02:00", true}, Case{"2026-05-01T10:30:00-02:00", false},
                          Case{"2026-05-01T12:00:00.500Z", false}, Case{"2026-05-02", false},
                          Case{"next tuesday", true}, Case{"2026-13-01T00:00:00Z", true}, Case{"", true}}) {
        // Text that cannot be parsed, such as month 13, counts as expired, so a damaged entry
        // cannot hold a player in a test for ever.
        EXPECT_EQ(PLCorvaneRC::IsExpired({{"endTs", c.endTs}}, noon), c.expiredAtNoon) << c.endTs;
    }
    EXPECT_TRUE(PLCorvaneRC::IsExpired(Json::object(), noon)) << "no endTs";
}

// Covers the start without a server. Init writes a document with one empty entry, and a fetch with
// no address still has to call back once, leaving the registered default in force.
TEST_F(RemoteConfigTest, FirstLaunchCreatesTheInitialCacheAndNoAddressFailsAtOnce) {
    MakeProvider();
    PLRemoteConfig::Init();
    EXPECT_EQ(ReadCache(), Json::parse(R"({"":{}})"));
    EXPECT_EQ(Fetch({{"Challenges", 0}}), 1) << "with no API address the callback still runs once";
    EXPECT_EQ(Text("Challenges"), "0");
    EXPECT_TRUE(designEvents.empty()) << "nothing was answered";
}

// Each case gives a cache, an answer and the expected outcome. The values show the order of
// precedence: an A/B test beats a configuration, an earlier configuration beats a later one, and
// the default 0 remains where nothing applies. A still valid cached test keeps out a different new
// one, but only while the answer contains some test at all.
TEST_F(RemoteConfigTest, MergeOrderAndCohortsAgainstTheApi) {
    FakeApi api;
    PLAPIHelpers::OverrideSettings(api.Base(), "0123456789abcdef");
    // The fake clock stands at 28 May 2026, so this end date is still ahead and the next one has
    // passed.
    const std::string future = "2026-12-31T00:00:00Z";
    const std::string past = "2026-01-31T00:00:00Z";
    struct Case {
        const char* name;
        Json cache;          // null: no cache file
        Json answer;
        const char* challenges; // merged text of "Challenges"
        const char* idle;       // merged text of "IdleBonuses"
        std::vector<std::string> events;
        std::vector<std::string> cachedNames; // names in the saved cache, in order
    };
    // In the T1 and base case both set Challenges; the test's 1 wins over the 0, while IdleBonuses
    // comes from base because T1 does not mention it. With T1 cached and T2 answered, Challenges
    // stays 1, T2 is not saved, and a warning is raised in place of a cohort event.
    const std::vector<Case> cases = {
        {"first answer replaces the initial document", nullptr,
         Json::array({Config("base", {{"Challenges", 1}}), Config("other", {{"Unregistered", 5}})}), "1", "0",
         {"RemoteConfigResponseRecived"}, {"base", "other"}},
        {"two configurations: the one earlier in the document wins", nullptr,
         Json::array({Config("first", {{"Challenges", true}}), Config("second", {{"Challenges", 0}})}), "true", "0",
         {"RemoteConfigResponseRecived"}, {"first", "second"}},
        {"a new A/B test beats every configuration and is announced", nullptr,
         Json::array({Config("base", {{"Challenges", 0}, {"IdleBonuses", 1}}),
                      AbTest("T1", "42", future, {{"Challenges", 1}})}),
         "1", "1", {"RemoteConfigResponseRecived", "RemoteConfigCohort:42:T1"}, {"base", "T1"}},
        {"single parameter form", nullptr,
         Json::array({{{"type", "CONFIG"}, {"name", "p"}, {"param_name", "IdleBonuses"}, {"param_value", "true"}}}),
         "0", "true", {"RemoteConfigResponseRecived"}, {"p"}},
        {"entries without a name or of another type are dropped", nullptr,
         Json::array({{{"type", "CONFIG"}, {"params", {{"Challenges", 1}}}}, {{"type", "BANNER"}, {"name", "b"}}}),
         "0", "0", {"RemoteConfigResponseRecived"}, {}},
        {"a valid cached test keeps its cohort against another one", Json{{"T1", AbTest("T1", "7", future, {{"Challenges", 1}})}},
         Json::array({AbTest("T2", "8", future, {{"Challenges", 0}})}), "1", "0",
         {"RemoteConfigResponseRecived", "MultipleCohortWarning"}, {"T1"}},
        {"an expired cached test gives way", Json{{"T1", AbTest("T1", "7", past, {{"Challenges", 1}})}},
         Json::array({AbTest("T2", "8", future, {{"IdleBonuses", 1}})}), "0", "1",
         {"RemoteConfigResponseRecived", "RemoteConfigCohort:8:T2"}, {"T2"}},
        {"a cached test with an unreadable end counts as expired",
         Json{{"T1", AbTest("T1", "7", "soon", {{"Challenges", 1}})}},
         Json::array({AbTest("T2", "8", future, {{"IdleBonuses", 1}})}), "0", "1",
         {"RemoteConfigResponseRecived", "RemoteConfigCohort:8:T2"}, {"T2"}},
        {"an answer without a test removes the valid cached one", Json{{"T1", AbTest("T1", "7", future, {{"Challenges", 1}})}},
         Json::array({Config("base", {{"IdleBonuses", 1}})}), "0", "1", {"RemoteConfigResponseRecived"}, {"base"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous provider, its static state and its cache file, so that no cohort
        // carries over from one case to the next. The cache is written before the new provider is
        // made.
        engine->GetScene().Clear();
        PLCorvaneRC::ResetForTests();
        std::filesystem::remove(DataFile(Cache::FileName));
        if (!c.cache.is_null()) WriteCache(c.cache);
        designEvents.clear();
        api.body = c.answer.dump();
        MakeProvider();
        ASSERT_EQ(Fetch({{"Challenges", 0}, {"IdleBonuses", 0}}), 1);
        EXPECT_EQ(Text("Challenges"), c.challenges);
        EXPECT_EQ(Text("IdleBonuses"), c.idle);
        EXPECT_EQ(Text("Unregistered"), "(none)") << "keys the game did not register are ignored";
        EXPECT_EQ(designEvents, c.events);
        std::vector<std::string> names;
        const Json saved = ReadCache();
        for (const auto& [name, entry] : saved.items()) {
            names.push_back(name);
            // These fields must be gone from the file after a successful merge; the failure test
            // relies on that to tell a rewritten cache from an untouched one.
            for (const char* dropped : {"id", "startTs", "cohort", "app_id", "updateTime"})
                EXPECT_FALSE(entry.contains(dropped)) << name << " keeps " << dropped;
        }
        // The order counts as well as the names. The JSON type used here keeps insertion order,
        // where the library's default type would sort the keys.
        EXPECT_EQ(names, c.cachedNames);
    }
    // The server is still running, so the recorded fields are read under its lock.
    std::lock_guard<std::mutex> guard(api.lock);
    EXPECT_EQ(api.lastPath, "/v1/abtests/" + engine::Application::identifier());
    const std::string url = api.Base() + "/v1/abtests/" + engine::Application::identifier();
    // The token signs the complete URL, scheme, host and port included, and not just the path
    // recorded above.
    EXPECT_EQ(api.lastAuthorization, "HMAC 4032af8d61035123906e58e067140cc5 " +
                                         PLAPIHelpers::CreateToken("0123456789abcdef", url));
    EXPECT_EQ(api.lastDeviceId.size(), 32u);
}

// An error status, text that is not JSON, and JSON that is not a list of entries all lead to the
// cached values. An empty list is a real answer and therefore removes the cached configuration, so
// Challenges falls back from 1 to the default 0.
TEST_F(RemoteConfigTest, FailedAnswersFallBackToTheCacheWithoutRewritingIt) {
    FakeApi api;
    PLAPIHelpers::OverrideSettings(api.Base(), "0123456789abcdef");
    const Json cache = {{"base", Config("base", {{"Challenges", 1}})}};
    struct Case {
        const char* name;
        int status;
        const char* body;
        int delayMs;
        bool answered; // a merged answer (not the cache fallback)
    };
    // The 300 ms delay stays far below the 2 s or more that Fetch is prepared to wait.
    for (const Case& c : {Case{"server error", 500, "oops", 0, false}, Case{"not JSON", 200, "<html>", 0, false},
                          Case{"JSON but no entries", 200, "42", 0, false},
                          Case{"a slow answer still arrives", 200, "[]", 300, true}}) {
        SCOPED_TRACE(c.name);
        engine->GetScene().Clear();
        PLCorvaneRC::ResetForTests();
        // Written again for each case, because an answered fetch rewrites the file.
        WriteCache(cache);
        api.status = c.status;
        api.body = c.body;
        api.delayMs = c.delayMs;
        MakeProvider();
        engine::LogCapture log;
        ASSERT_EQ(Fetch({{"Challenges", 0}}), 1);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Fetch KO"), !c.answered);
        // The fallback merges the cache; a merged empty answer drops the cached configuration.
        EXPECT_EQ(Text("Challenges"), c.answered ? "0" : "1");
        const Json saved = ReadCache();
        EXPECT_EQ(saved.contains("base"), !c.answered);
        if (!c.answered) {
            // Saving strips id, so finding it still there proves that the file is the one written
            // above.
            EXPECT_TRUE(saved["base"].contains("id")) << "the failure path does not write the file";
        }
    }
}

// The second call tries to change Challenges from 0 to 1. The first value stays, and the log names
// the value that was kept and not the one refused.
TEST_F(RemoteConfigTest, DefaultsKeepTheirFirstValueAndTheLastProviderAnswers) {
    MakeProvider();
    engine::LogCapture log;
    PLRemoteConfig::SetDefaultValues({{"Challenges", 0}});
    PLRemoteConfig::SetDefaultValues({{"Challenges", 1}});
    EXPECT_EQ(Text("Challenges"), "0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Default variable already set : Challenges=0"));
}

} // namespace
