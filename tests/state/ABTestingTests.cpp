/*
 * Checks how feature flags get their values and how the player's country is found. FetchValues
 * registers defaults and completes before it returns, while the country look-up it also starts is
 * answered over HTTP some frames later, so those tests step frames until a condition holds.
 * Parsing of flags, countries and answers goes through static functions and is checked with
 * tables. The environment variable for the look-up host and the data path are process-wide, so the
 * fixture clears or restores them around each test.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/state/ABTestingManager.h"
#include "tests/support/GeoServer.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

using Pellora::PLRemoteConfig;
using Vantorra::Analytics::ABTestingManager;
using Vantorra::Analytics::ABTestKey;
using Vantorra::Analytics::BoolEnum;

namespace {

class ABTestingTest : public testsupport::SceneFixture {
protected:
    // The host variable is cleared here as well as in TearDown, so a value set in the shell that
    // runs the tests cannot cause real look-ups.
    void SetUp() override {
        SceneFixture::SetUp();
        previousDataPath = engine::Application::persistentDataPath();
        // The name holds only the process id, so tests in one process use the same folder in turn;
        // TearDown removes it, and each test starts with an empty one.
        dataFolder = std::filesystem::temp_directory_path() / ("ab-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        ::unsetenv("SNEAKERS_GEO_HOST");
    }
    void TearDown() override {
        ::unsetenv("SNEAKERS_GEO_HOST");
        // The scene goes down while the temporary data path is still set, so anything written
        // during destruction lands in the folder that is removed afterwards.
        SceneFixture::TearDown();
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::filesystem::remove_all(dataFolder);
    }
    ABTestingManager* CreateManager() {
        return engine::GameObject::Create("AB")->AddComponent<ABTestingManager>();
    }
    // Allows 1000 frames with 5 ms between them, so at least 5 s before giving up. The sleep gives
    // the network time to answer, and asking done() once more at the end counts a condition met by
    // the very last frame.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::string previousDataPath;
    std::filesystem::path dataFolder;
};

using testsupport::GeoServer;

TEST_F(ABTestingTest, BeforeTheFetchOnlyBrisbelCrossPromoIsOn) {
    ABTestingManager* ab = CreateManager();
    EXPECT_EQ(ABTestingManager::Instance(), ab) << "set when it wakes";
    EXPECT_FALSE(ab->Initialized());
    EXPECT_FALSE(ab->Challenges());
    EXPECT_FALSE(ab->IdleBonuses());
    EXPECT_FALSE(ab->SubsRework());
    EXPECT_FALSE(ab->LinearProgression());
    EXPECT_FALSE(ab->UpdatedGDPR());
    EXPECT_FALSE(ab->IsUSA());
    EXPECT_TRUE(ab->BrisbelCrossPromo());
}

TEST_F(ABTestingTest, FetchWithoutRemoteValuesGivesTheDefaultsThenCompletes) {
    ABTestingManager* ab = CreateManager();
    int completions = 0;
    bool initializedAtCompletion = false;
    // The state is read inside the callback because a check after the call could not tell whether
    // the manager was marked initialized before or after it reported completion.
    ab->FetchValues([&] {
        ++completions;
        initializedAtCompletion = ab->Initialized();
    });
    // No frame has been stepped, so this shows that the callback runs within FetchValues, and just
    // once.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(initializedAtCompletion);
    EXPECT_FALSE(ab->Challenges());
    EXPECT_FALSE(ab->IdleBonuses());
    EXPECT_FALSE(ab->SubsRework());
    EXPECT_FALSE(ab->LinearProgression());
    EXPECT_FALSE(ab->UpdatedGDPR());
    EXPECT_TRUE(ab->BrisbelCrossPromo());
    // With no remote values in this build the hub holds exactly the registered defaults, as integers.
    const struct {
        const char* key;
        int value;
    } registered[] = {{"CrossPromo", 1},      {"NewLevels", 1},        {"FtueScreens", 1},
                      {"Challenges", 0},      {"IdleBonuses", 0},      {"SubsRework", 0},
                      {"AudioPrimaryAds", 1}, {"AdPressureTest", 0},   {"BrisbelCrossPromo", 1},
                      {"UpdatedGDPR", 0},     {"LinearProgression", 0}};
    for (const auto& r : registered) {
        auto value = PLRemoteConfig::GetValueByKey(r.key);
        ASSERT_TRUE(value.has_value()) << r.key;
        // std::get<int> throws if the variant holds another type, so a default registered as a
        // bool or a string fails here even when its meaning is the same.
        EXPECT_EQ(std::get<int>(*value), r.value) << r.key;
    }
}

// A present value is turned into text and is on only for exactly "1" or "true"; case matters, so
// "True" is off. The default counts only when there is no value at all: an empty string is a value
// and reads as off even with a default of true. 0.5 is off because it is neither text.
TEST_F(ABTestingTest, ValueTextDecidesTheFlag) {
    using Value = PLRemoteConfig::Value;
    const struct {
        std::optional<Value> value;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {Value{1}, false, true},
        {Value{0}, true, false},
        {Value{std::string("1")}, false, true},
        {Value{std::string("true")}, false, true},
        {Value{std::string("True")}, false, false},
        {Value{true}, false, true},
        {Value{false}, true, false},
        {Value{1.0}, false, true},
        {Value{0.5}, false, false},
        {Value{std::string("TRUE")}, false, false},
        {Value{std::string("yes")}, true, false},
        {Value{std::string("0")}, true, false},
        {Value{std::string("")}, true, false},
        {std::nullopt, true, true},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        // The text only labels a failure; the check for a value comes first because an empty
        // optional must not be dereferenced.
        const std::string text = c.value ? ABTestingManager::ValueText(*c.value) : "(none)";
        EXPECT_EQ(ABTestingManager::ReadFlag(c.value, c.defaultValue), c.expected) << text;
    }
    // A whole double is written without decimals, and this is what makes a remote 1.0 count as on.
    EXPECT_EQ(ABTestingManager::ValueText(Value{1.0}), "1");
    EXPECT_EQ(ABTestingManager::ValueText(Value{true}), "true");
}

TEST_F(ABTestingTest, UnregisteredKeyReadsItsDefaultAndFixedFlagsNeverChange) {
    ABTestingManager* ab = CreateManager();
    // A key the hub does not know falls back to the default carried in the key itself, before any
    // fetch.
    EXPECT_TRUE(ab->GetValueByKey(ABTestKey{"NeverRegisteredOn", BoolEnum::True}));
    EXPECT_FALSE(ab->GetValueByKey(ABTestKey{"NeverRegisteredOff", BoolEnum::False}));
    EXPECT_FALSE(ab->GetValueByKey(ABTestKey{"", BoolEnum::False}));
    // A null callback is accepted. The flags below are static and keep their values after the
    // fetch, unlike those read through the instance.
    ab->FetchValues(nullptr);
    EXPECT_TRUE(ABTestingManager::CrossPromo());
    EXPECT_TRUE(ABTestingManager::NewLevels());
    EXPECT_TRUE(ABTestingManager::FtueScreens());
    EXPECT_TRUE(ABTestingManager::AudioPrimaryAds());
    EXPECT_FALSE(ABTestingManager::AdPressureTest());
    EXPECT_TRUE(ab->Initialized());
}

// Case is ignored, so "Usa" and "us" both match, but punctuation is not stripped: "U.S." is not
// recognized. "NoCountry" is the answer ReadCountryCode gives when there is no code, and it must
// not count as a match.
TEST_F(ABTestingTest, CountryNamesThatMeanTheUnitedStates) {
    const struct {
        const char* country;
        bool usa;
    } cases[] = {{"us", true},
                 {"Usa", true},
                 {"United States", true},
                 {"UNITED STATES OF AMERICA", true},
                 {"GB", false},
                 {"NoCountry", false},
                 {"", false},
                 {"U.S.", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ABTestingManager::IsUSACountry(c.country), c.usa) << c.country;
}

// Valid JSON without a usable member gives "NoCountry", also when the code sits inside an array.
// When the member appears twice the later one wins, and a number is taken as its text, 42 as "42".
// Only text that is not JSON gives no code.
TEST_F(ABTestingTest, CountryCodeIsTheLastMemberOfThatName) {
    const struct {
        const char* body;
        std::optional<std::string> code;
    } cases[] = {
        {R"({"status":"success","countryCode":"GB"})", "GB"},
        {R"({"countryCode":"GB","countryCode":"US"})", "US"},
        {R"({"country":"Nowhere"})", "NoCountry"},
        {R"([{"countryCode":"US"}])", "NoCountry"},
        {R"({"countryCode":42})", "42"},
        {"<html>rate limited</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ABTestingManager::ReadCountryCode(c.body, error), c.code) << c.body;
        // The error text is filled exactly when no code is returned, so callers can rely on either
        // sign. It is declared inside the loop so that one row's error cannot leak into the next.
        EXPECT_EQ(error.empty(), c.code.has_value()) << c.body;
    }
}

TEST_F(ABTestingTest, GeolocationHostIsASettingAndDefaultsToHttps) {
    EXPECT_EQ(ABTestingManager::GeolocationBaseUrl(), "") << "nothing built in";
    ::setenv("SNEAKERS_GEO_HOST", "geo.example", 1);
    EXPECT_EQ(ABTestingManager::GeolocationBaseUrl(), "https://geo.example");
    ::setenv("SNEAKERS_GEO_HOST", "http://127.0.0.1:8080/", 1);
    // An address that names its scheme keeps it, so a local server can be reached over plain http;
    // the trailing slash is dropped so that a path can be appended.
    EXPECT_EQ(ABTestingManager::GeolocationBaseUrl(), "http://127.0.0.1:8080");
}

TEST_F(ABTestingTest, WithoutAHostNoLookUpIsMade) {
    ABTestingManager* ab = CreateManager();
    bool called = false;
    ab->FetchCountryFromIP([&](std::string) { called = true; });
    // Checked straight after the call, before a frame could finish a request, so zero means that
    // none was started.
    EXPECT_EQ(engine::HttpClient::PendingCount(), 0u);
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ab->IsUSA());
}

// FetchValues starts the look-up by itself and reports initialized without waiting for it, so
// IsUSA() is false at first and turns true in a later frame, once "US" has arrived. The hit count
// shows that a single request was made.
TEST_F(ABTestingTest, CountryLookUpAfterTheFetchSetsIsUSA) {
    GeoServer server(R"({"status":"success","country":"United States","countryCode":"US"})");
    ABTestingManager* ab = CreateManager();
    ab->FetchValues(nullptr);
    EXPECT_TRUE(ab->Initialized()) << "does not wait for the look-up";
    EXPECT_FALSE(ab->IsUSA());
    ASSERT_TRUE(StepUntil([&] { return ab->IsUSA(); }));
    EXPECT_EQ(server.hits.load(), 1);
}

TEST_F(ABTestingTest, AnswerThatIsNotJsonIsALoggedFailure) {
    GeoServer server("<html>Too many requests</html>");
    ABTestingManager* ab = CreateManager();
    engine::LogCapture capture;
    bool called = false;
    ab->FetchCountryFromIP([&](std::string) { called = true; });
    // Waits for the warning rather than the callback, because a failed look-up does not call back.
    // The capture is created before the request so that the message cannot be missed.
    ASSERT_TRUE(StepUntil([&] { return capture.Contains(engine::LogLevel::Warning, "country code"); }));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning,
                         "An error happened when trying to get country code : the answer is not JSON"));
    // Two more frames give a late callback the chance to show itself before the test says there
    // was none.
    Step(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ab->IsUSA());
}

} // namespace
