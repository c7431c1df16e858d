// Cross-promotion against a stand-in of the publisher's API on 127.0.0.1: the signed creative request
// and its failures, the clip choice, the partner clips, the start on the consent hub's event, the
// clip's end, and a tap that opens one escaped page through the URL opener's recorder.

#include "services/publisher/CrosspromoLocalController.h"
#include "services/publisher/PLAPIHelpers.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLCVCrosspromoManager.h"
#include "services/publisher/PLCrosspromo.h"
#include "services/publisher/PLCrosspromoManager.h"
#include "services/publisher/PLTrackingAutorization.h"
#include "services/publisher/RemoteAPICrosspromo.h"
#include "tests/engine/video/TestClipWriter.h"
#include "tests/services/ServicesFixture.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncode.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using namespace Pellora;

// Used on both sides: the client signs with it through OverrideSettings, and the test recomputes
// the expected header from it.
constexpr const char* kKey = "0123456789abcdef";

// The publisher's creative endpoint: answers with `status` and `body` after `delayMs`.
class FakeCrosspromoApi {
public:
    // Binding happens before the thread starts, so the port is known when Base is first called.
    // The constructor returns once the server is running, so a test's first request finds it.
    FakeCrosspromoApi() {
        server.Get(R"(/v1/crosspromo/ml/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The handler runs on a server thread while the test thread reads these strings.
                // The lock covers just the copying and is released before the delay, so a slow
                // answer does not block the test.
                std::lock_guard<std::mutex> guard(lock);
                path = req.path;
                authorization = req.get_header_value("Authorization");
                build = req.get_header_value("x-app-build");
                agent = req.get_header_value("User-Agent");
            }
            // Counted on arrival, before the delay, so a full count does not mean that the answers
            // have gone out.
            ++requests;
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            res.status = status;
            std::lock_guard<std::mutex> guard(lock);
            res.set_content(body, "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop makes the listening call return; joining first would wait for ever, and destroying a
    // thread that was not joined ends the program.
    ~FakeCrosspromoApi() {
        server.stop();
        thread.join();
    }
    // Has no trailing slash, since the request path that follows begins with one.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Atomic because a test changes these while the server thread may be reading them. The strings
    // further down need the lock instead.
    std::atomic<int> status{200};
    std::atomic<int> delayMs{0};
    std::atomic<int> requests{0};
    std::mutex lock;
    std::string body = "{}";
    std::string path, authorization, build, agent;

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// Pointers into one built thumbnail. The scene owns the objects, so they become invalid once the
// object is destroyed.
struct Panel {
    engine::GameObject* object = nullptr;
    CrosspromoLocalController* controller = nullptr;
    engine::VideoPlayer* player = nullptr;
    engine::Button* video = nullptr;
    engine::Button* play = nullptr;
    engine::Text* title = nullptr;
};

// Replaces the outside effects with things a test can read: opened pages go to the recorder, and
// analytics events become plain strings in the order they were sent.
class CrosspromoTest : public servicestest::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        recorder = &engine::UrlOpener::InstallRecorder();
        // Shortened from the 8 seconds that tear-down restores, so the timeout case needs only a
        // 1.6 second delay to overrun it.
        RemoteAPICrosspromo::totalTimeoutSeconds = 1;
        // Turns an event into one line, for instance "CrosspromoPlay name=clip2". Only text and
        // bool fields are written out; a field of another type is left out of the line.
        events.push_back(PLAnalytics::DesignEventDictio.Add(
            [this](const std::string& id, const PLAnalytics::Fields& fields, float) {
                std::string text = id;
                for (const auto& [name, value] : fields)
                    if (const auto* s = std::get_if<std::string>(&value)) text += " " + name + "=" + *s;
                    else if (const auto* b = std::get_if<bool>(&value)) text += " " + name + "=" + (*b ? "true" : "false");
                sent.push_back(text);
            }));
        events.push_back(PLAnalytics::DesignEventSimple.Add([this](const std::string& id, float) { sent.push_back(id); }));
    }
    void TearDown() override {
        // Requests are dropped first, so a late answer does not reach a controller that is being
        // torn down.
        engine::HttpClient::CancelAll();
        // The handlers capture this fixture and must not outlive it.
        events.clear();
        // An empty source removes the scripted draws, which would otherwise carry over into later
        // tests.
        engine::Random::SetSource({});
        RemoteAPICrosspromo::totalTimeoutSeconds = 8;
        // These flags are static and would carry a settled consent into the next test.
        PLTrackingAutorization::isATTCompliant = PLTrackingAutorization::isGDPRCompliant =
            PLTrackingAutorization::isCCPACompliant = PLTrackingAutorization::isCOPPACompliant = false;
        ServicesFixture::TearDown();
        // The recorder stays in place until the scene is torn down, so a page opened on the way
        // out still does not reach the real opener.
        engine::UrlOpener::SetBackend(nullptr);
    }

    // Replaces the whole file, and the temporary stream closes it before the next statement runs.
    // Tests may call this after a clip has started, because the page address is read when the
    // player taps.
    void WriteSettings(const std::string& json) { std::ofstream(DataFile("settings.json")) << json; }

    static engine::GameObject* Child(const std::string& name, engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>();
        return object;
    }

    // The thumbnail as the store builds it, with `count` regular clips named clip0.. whose files do
    // not exist unless `playable` names a real clip file.
    Panel MakePanel(std::size_t count, const std::string& playable = "") {
        Panel panel;
        // Builds into the scene the base fixture made current, so the panel can be created at any
        // point of a test.
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        panel.object = Child("CrossPromoThumbnail", nullptr);
        engine::GameObject* root = Child("Root", panel.object->transform());
        engine::GameObject* video = Child("Video", root->transform());
        auto* raw = video->AddComponent<engine::RawImage>();
        panel.player = video->AddComponent<engine::VideoPlayer>();
        // The image shows the player's own target texture, so decoded frames appear without
        // further wiring.
        raw->SetTexture(panel.player->targetTexture());
        panel.video = video->AddComponent<engine::Button>();
        panel.title = Child("Title", root->transform())->AddComponent<engine::Text>();
        panel.play = Child("PlayButton", root->transform())->AddComponent<engine::Button>();
        // Added last, after the children exist. Nothing here hands them to the controller, so it
        // has to find them in the hierarchy, and their names and nesting matter.
        panel.controller = panel.object->AddComponent<CrosspromoLocalController>();
        // The lists run in parallel, with one entry per clip: index 2 is "clip2", "Game 2",
        // "com.example.game2" and "tracker2". The address and the store id have equal text here
        // but different uses: one is opened on a tap, the other is compared with this app's
        // identifier.
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "clip" + std::to_string(i);
            panel.controller->clips.push_back(std::make_shared<engine::VideoClip>(name, playable));
            panel.controller->titles.push_back("Game " + std::to_string(i));
            panel.controller->promotedUrls.push_back("com.example.game" + std::to_string(i));
            panel.controller->promotedStoreIds.push_back("com.example.game" + std::to_string(i));
            panel.controller->Ids.push_back("tracker" + std::to_string(i));
        }
        return panel;
    }

    // A real two-frame clip, so the player plays it to its end.
    std::string ShortClip() {
        const std::string path = DataFile("short.webm");
        // Several tests ask for the clip more than once, so it is encoded a single time per data
        // folder.
        if (std::filesystem::exists(path)) return path;
        std::string error;
        // EXPECT, because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(testsupport::WriteFlatColourClip(path, {{255, 0, 0, 255}, {0, 0, 255, 255}}, 16, 16, 20, error)) << error;
        return path;
    }

    // Steps frames until `done` holds or about `seconds` of wall time passed (HTTP answers arrive on
    // worker threads).
    template <typename Predicate>
    bool StepUntil(Predicate done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the first frame, so one that already holds costs no step.
        // The deadline uses the steady clock, since the answers depend on real time and not on
        // frame time.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Draws return these unit values in turn (the last one repeats).
    static void DrawUnits(std::vector<float> units) {
        // Shared, so that copies of the source function advance the same position in the list.
        auto next = std::make_shared<std::size_t>(0);
        engine::Random::SetSource([units, next] {
            // With {0.9, 0.0} the draws are 0.9, 0.0, 0.0 and so on. The list must hold at least
            // one value, since size() - 1 wraps around for an empty one.
            const float u = units[std::min(*next, units.size() - 1)];
            ++*next;
            return u;
        });
    }

    engine::RecordingUrlOpener* recorder = nullptr;
    std::vector<std::string> sent;
    std::vector<PLRegistration> events;
};

TEST_F(CrosspromoTest, ClipChoiceFollowsTheCreativeAndNeverPromotesThisAppWhileAnotherCanPlay) {
    const std::string self = engine::Application::identifier();
    // A draw is scaled by the number of clips: 0.5 of 3 is 1.5, so clip 1. When that lands on this
    // app, the second draw sets how far to move on, at least one step: from clip 2 of 3, 0.0 moves
    // one step and wraps to 0, while from clip 0, 0.9 moves two steps to 2.
    struct Case {
        const char* name;
        std::size_t clips;
        std::vector<std::string> storeIds; // replaces the panel's (may be shorter)
        std::string creative;
        std::vector<float> draws;
        int expected;
    } cases[] = {
        {"the creative's clip", 3, {}, "clip2", {0.0f}, 2},
        {"an unknown creative draws", 3, {}, "nope", {0.5f}, 1},
        {"a creative promoting this app draws", 3, {"a", self, "c"}, "clip1", {0.0f}, 0},
        {"a draw on this app moves on and wraps", 3, {"a", "b", self}, "", {0.9f, 0.0f}, 0},
        {"a draw on this app moves on", 3, {self, "b", "c"}, "", {0.0f, 0.9f}, 2},
        {"one clip promoting this app still plays", 1, {self}, "", {0.0f, 0.0f}, 0},
        {"store ids shorter than the clips", 4, {self}, "", {0.1f, 0.0f}, 1},
        {"no clip", 0, {}, "clip0", {0.0f}, -1},
    };
    for (const Case& c : cases) {
        Panel panel = MakePanel(c.clips);
        // An empty list keeps the ids from MakePanel. A shorter one leaves the later clips without
        // an id, and such a clip counts as promoting another app, so the four-clip case can land
        // on clip 1.
        if (!c.storeIds.empty()) panel.controller->promotedStoreIds = c.storeIds;
        DrawUnits(c.draws);
        // With no clip to choose from the result is -1, not an index.
        EXPECT_EQ(panel.controller->GetIndexRemotely(c.creative), c.expected) << c.name;
        engine::Object::DestroyImmediate(panel.object);
    }
}

TEST_F(CrosspromoTest, TheSignedCreativeRequestPicksTheClipAndEveryFailureDrawsOne) {
    FakeCrosspromoApi api;
    PLAPIHelpers::OverrideSettings(api.Base(), std::string(kKey));
    // The failing rows with a creative in their body also name clip2 while the draw gives clip 0,
    // so an index of 2 would mean that a failed answer was used after all.
    struct Case {
        const char* name;
        int status;
        std::string body;
        int delayMs;
        int expected; // clip index; draws give clip 0
    } cases[] = {
        {"an answer", 200, R"({"creative": "clip2"})", 0, 2},
        {"a server error", 500, R"({"creative": "clip2"})", 0, 0},
        {"a body that is not JSON", 200, "<html>busy</html>", 0, 0},
        {"JSON without a creative", 200, R"(["clip2"])", 0, 0},
        {"a timeout", 200, R"({"creative": "clip2"})", 1600, 0},
    };
    for (const Case& c : cases) {
        api.status = c.status;
        api.delayMs = c.delayMs;
        {
            // The body is a plain string that a handler may be reading, unlike the atomic status
            // and delay.
            std::lock_guard<std::mutex> guard(api.lock);
            api.body = c.body;
        }
        sent.clear();
        DrawUnits({0.0f});
        Panel panel = MakePanel(3, ShortClip());
        panel.controller->PlayVideo();
        // The name stays empty until the answer or the failure has been handled on a frame. The
        // five seconds allowed leave room for the one-second timeout.
        ASSERT_TRUE(StepUntil([&] { return !panel.controller->PlayingClipName().empty(); })) << c.name;
        EXPECT_EQ(panel.controller->index, c.expected) << c.name;
        EXPECT_EQ(panel.title->text(), "Game " + std::to_string(c.expected)) << c.name;
        EXPECT_EQ(panel.controller->_promotedUrl, "com.example.game" + std::to_string(c.expected)) << c.name;
        // Compares the whole list, so a second play event for the same request would fail as well.
        EXPECT_EQ(sent, std::vector<std::string>{"CrosspromoPlay name=clip" + std::to_string(c.expected)}) << c.name;
        engine::Object::DestroyImmediate(panel.object);
    }
    std::lock_guard<std::mutex> guard(api.lock);
    // The signature covers the full address with scheme, host and port, while the server sees just
    // the path.
    const std::string address = api.Base() + "/v1/crosspromo/ml/" + engine::Application::identifier();
    EXPECT_EQ(api.path, "/v1/crosspromo/ml/" + engine::Application::identifier());
    // The expected header comes from the same helpers the client uses, so this checks which key
    // and address are signed and how the header is put together, not the signing algorithm itself.
    EXPECT_EQ(api.authorization,
              "HMAC " + PLAPIHelpers::GetBitString(kKey) + " " + PLAPIHelpers::CreateToken(kKey, address));
    EXPECT_EQ(api.build, engine::Application::version());
    EXPECT_FALSE(api.agent.empty());
}

TEST_F(CrosspromoTest, WithoutAnApiAddressAClipIsDrawnAtOnce) {
    Panel panel = MakePanel(2, ShortClip());
    DrawUnits({0.6f});
    panel.controller->PlayVideo();
    // No frame is stepped: without an address the draw happens inside PlayVideo, and 0.6 of 2
    // clips is 1.2, so clip 1.
    EXPECT_EQ(panel.controller->index, 1);
    EXPECT_TRUE(panel.player->isPlaying());
}

TEST_F(CrosspromoTest, OnlyTheLatestOfABurstOfPlaysStartsAClip) {
    FakeCrosspromoApi api;
    PLAPIHelpers::OverrideSettings(api.Base(), std::string(kKey));
    // The delay keeps the earlier requests unanswered while the later plays come in, so that all
    // three overlap.
    api.delayMs = 50;
    Panel panel = MakePanel(2, ShortClip());
    for (int i = 0; i < 3; ++i) panel.controller->PlayVideo();
    // Both conditions are needed, because the server counts a request before answering it. The
    // extra frame afterwards lets a last answer be handled.
    ASSERT_TRUE(StepUntil([&] { return api.requests == 3 && engine::HttpClient::PendingCount() == 0; }));
    Step();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& e) { return e.starts_with("CrosspromoPlay"); }), 1);
}

TEST_F(CrosspromoTest, AFrenchPlayerWithThePartnerFlagSeesThePartnerClipsInTurn) {
    Panel panel = MakePanel(2, ShortClip());
    // Both clips share one file, so the test tells them apart by name.
    for (const char* name : {"partner0", "partner1"})
        panel.controller->clipsKV.push_back(std::make_shared<engine::VideoClip>(name, ShortClip()));
    int lookups = 0;
    // Answers inside the call, so the partner clip is already chosen when PlayVideo returns and no
    // frame is needed.
    panel.controller->countryLookup = [&lookups](auto answer) {
        ++lookups;
        answer(std::optional<std::string>("FR"));
    };
    panel.controller->partnerFlag = [] { return true; };
    std::vector<std::string> played;
    // Three plays over two clips show the return to the first one.
    for (int i = 0; i < 3; ++i) {
        panel.controller->PlayVideo();
        played.push_back(panel.controller->PlayingClipName());
        EXPECT_EQ(panel.title->text(), CrosspromoLocalController::PartnerTitle);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"partner0", "partner1", "partner0"}));
    EXPECT_EQ(lookups, 1) << "the country is asked once per run";
    EXPECT_EQ(sent[0], "DovoPlay:partner0");

    // Both pages are set on purpose: opening the partner page shows that a partner clip does not
    // lead to the store.
    WriteSettings(R"({"crosspromoPartnerPage": "https://partner.test/join", "storePageAddress": "https://store.test/app?id="})");
    panel.play->Press();
    EXPECT_EQ(recorder->opened, std::vector<std::string>{"https://partner.test/join"});
    EXPECT_NE(std::find(sent.begin(), sent.end(), "DovoClick"), sent.end());
}

TEST_F(CrosspromoTest, OddListsPlayWithoutCrashing) {
    // A French player with the flag on but no partner clip gets a regular clip; a clip with no
    // title, store id or tracker id plays and its tap opens nothing out of range.
    Panel panel = MakePanel(3, ShortClip());
    // The controller must not take the clip count as the length of the other lists. The draw of
    // 0.9 picks clip 2, past the end of the trimmed ones.
    panel.controller->titles.resize(1);
    panel.controller->promotedUrls.resize(1);
    panel.controller->Ids.clear();
    panel.controller->countryLookup = [](auto answer) { answer(std::optional<std::string>("FR")); };
    panel.controller->partnerFlag = [] { return true; };
    WriteSettings(R"({"storePageAddress": "https://store.test/app?id=", "attributionClickHost": "http://127.0.0.1:9"})");
    DrawUnits({0.9f});
    panel.controller->PlayVideo();
    EXPECT_EQ(panel.controller->index, 2);
    EXPECT_FALSE(panel.controller->IsPlayingPartnerClip());
    EXPECT_EQ(panel.title->text(), "");
    panel.video->Press();
    EXPECT_TRUE(recorder->opened.empty());
    // A position of 0 means the address starts this way. Without a tracker id the path is empty
    // and the query follows the slash directly.
    EXPECT_EQ(panel.controller->ClickAddress(2, "id").find("http://127.0.0.1:9/?campaign="), 0u);
    // Index 7 is beyond the three clips and yields an empty address.
    EXPECT_EQ(panel.controller->ClickAddress(7, "id"), "");

    // No clip at all: nothing plays and a tap does nothing.
    Panel empty = MakePanel(0);
    empty.controller->PlayVideo();
    empty.play->Press();
    EXPECT_EQ(empty.controller->PlayingClipName(), "");
    EXPECT_TRUE(recorder->opened.empty());
}

TEST_F(CrosspromoTest, ATapOpensTheEscapedStorePageOnceAndSendsAnEscapedClick) {
    Panel panel = MakePanel(1, ShortClip());
    // Each value holds characters with a meaning in an address, so a missing escape would change
    // the page or the query.
    panel.controller->titles = {"Court & Co #1"};
    panel.controller->promotedUrls = {"com.example.game0&x=1"};
    panel.controller->Ids = {"ab/c?d"};
    // This host ends in a slash while the one in the previous test does not; both give exactly one
    // slash before the tracker id.
    WriteSettings(R"({"storePageAddress": "https://store.test/app?id=", "attributionClickHost": "http://127.0.0.1:9/"})");
    // Repeated plays must not add up tap handlers: the single press afterwards opens one page, not
    // three.
    for (int i = 0; i < 3; ++i) panel.controller->PlayVideo();
    panel.video->Press();
    EXPECT_EQ(recorder->opened, std::vector<std::string>{"https://store.test/app?id=com.example.game0%26x%3D1"});
    panel.play->Press();
    EXPECT_EQ(recorder->opened.size(), 2u) << "each tap opens the page once";

    // The title loses its spaces before it is escaped, so "Court & Co #1" becomes
    // "Court%26Co%231", while the space in the advertising id is kept as %20.
    EXPECT_EQ(panel.controller->ClickAddress(0, "ad id"),
              "http://127.0.0.1:9/ab%2Fc%3Fd?campaign=" + engine::UrlEncode(engine::Application::productName()) +
                  "&adgroup=Court%26Co%231&creative=clip0&idfa=&idfv=&gps_adid=ad%20id&s2s=1");
    // Analytics gets the raw id; the escaping belongs to the addresses alone.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "crossPromo click=click:com.example.game0&x=1"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CrosspromoPlayClick name=clip0"), sent.end());
}

TEST_F(CrosspromoTest, PagesOutsideHttpAndHttpsAreRefused) {
    Panel panel = MakePanel(1, ShortClip());
    panel.controller->PlayVideo();
    // Each entry ends like a normal store page, so the scheme is what gets it refused. None
    // contains a quote or a backslash, which lets the line below build the JSON by joining
    // strings.
    for (const char* page : {"javascript:alert(1)//?id=", "file:///etc/passwd?id=", "ftp://store.test/?id="}) {
        WriteSettings(std::string(R"({"storePageAddress": ")") + page + "\"}");
        panel.video->Press();
    }
    // Checked once after the loop, since a page opened by any of the three would still be in the
    // list.
    EXPECT_TRUE(recorder->opened.empty());
}

TEST_F(CrosspromoTest, CrossPromotionStartsOnTheConsentEventAndTheClipsEndHidesThePanel) {
    Panel panel = MakePanel(1, ShortClip());
    engine::GameObject* modules = nullptr;
    PLCVCrosspromoManager* provider = nullptr;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        modules = engine::GameObject::Create("Modules");
        modules->AddComponent<PLCrosspromoManager>();
        provider = modules->AddComponent<PLCVCrosspromoManager>();
    }
    // Set before the first frame, so the provider has its panel when it starts.
    provider->CrossPromoThumbnail = panel.object;
    Step();

    // Before consent is settled the store's calls show nothing.
    PLCVCrosspromoManager::ShowThumbnail();
    PLCrosspromo::Play();
    EXPECT_FALSE(panel.object->activeSelf());
    EXPECT_EQ(panel.controller->PlayingClipName(), "");

    // Raises the settled event directly instead of running the consent sequence. The provider
    // reacts within the call, so the next line needs no frame.
    PLTrackingAutorization::Initialized();
    EXPECT_TRUE(provider->IsInitialized());
    PLCVCrosspromoManager::ShowThumbnail();
    EXPECT_TRUE(panel.object->activeSelf());
    EXPECT_EQ(panel.controller->PlayingClipName(), "clip0");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "crossPromo show=true"), sent.end());

    bool completed = false;
    // Stores the reported success, so an end that reports failure does not finish the wait below.
    PLRegistration end = PLCrosspromo::OnCompleted.Add([&completed](bool success) { completed = success; });
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    EXPECT_FALSE(panel.object->activeSelf());
    EXPECT_FALSE(PLCVCrosspromoManager::IsThumbnailShown());
    // The modules listen to static events, so they are removed before the test ends.
    engine::Object::DestroyImmediate(modules);
}

TEST_F(CrosspromoTest, ABrokenClipIsLeftOutInsteadOfEndingEveryFrame) {
    Panel panel = MakePanel(2, ShortClip());
    // Points at a file that does not exist, and the draw of 0.0 picks exactly this clip first.
    panel.controller->clips[0] = std::make_shared<engine::VideoClip>("missing", DataFile("missing.webm"));
    DrawUnits({0.0f});
    panel.controller->PlayVideo();
    EXPECT_EQ(panel.controller->PlayingClipName(), "missing");
    // The result is ignored on purpose: this just gives the player time to fail, and the next play
    // is what gets checked.
    StepUntil([&] { return panel.player->isPaused(); }, 2.0);
    panel.controller->PlayVideo();
    // The draw still repeats 0.0, which would select clip 0 again, so getting clip1 shows that the
    // broken one left the choice.
    EXPECT_EQ(panel.controller->PlayingClipName(), "clip1");
}

TEST(UrlEncodeTest, OnlyUnreservedCharactersStay) {
    // Letters, digits and these four marks are the unreserved set of RFC 3986 and pass through
    // unchanged.
    EXPECT_EQ(engine::UrlEncode("aZ09-_.~"), "aZ09-_.~");
    // A space becomes %20 and not a plus, so a literal plus has to be escaped too, as does the
    // percent sign itself.
    EXPECT_EQ(engine::UrlEncode("a b&c=d?e#f/g%h+"), "a%20b%26c%3Dd%3Fe%23f%2Fg%25h%2B");
    // Escaping goes byte by byte: the two UTF-8 bytes of one accented letter give two escapes, in
    // upper-case hex, and the newline keeps its leading zero.
    EXPECT_EQ(engine::UrlEncode("\xC3\xA9\n"), "%C3%A9%0A");
    EXPECT_EQ(engine::UrlEncode(""), "");
}

} // namespace
