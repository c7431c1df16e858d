// The settings, consent, no-internet and game-complete screens over the store, and the developer
// menu's buttons and flags.

#include "tests/ui/StoreFlowScene.h"

#include "content/scene/EnvironmentDecorations.h"
#include "content/ui/MediationDebuggerLayout.h"
#include "content/ui/ShareCardLayout.h"
#include "content/ui/SystemScreensLayout.h"
#include "game/state/LevelLibrary.h"
#include "game/state/EnvironmentData.h"
#include "game/state/EnvironmentLibrary.h"
#include "game/state/EnvironmentManager.h"
#include "game/state/GameLibrary.h"
#include "services/ads/AdsManager.h"
#include "services/ads/PelloraAdMediator.h"
#include "services/publisher/PLMediationManager.h"
#include "services/publisher/PLMediationProvider.h"
#include "services/publisher/PLTrackingAutorization.h"
#include "services/sharing/ShareImage.h"
#include "services/sharing/SharingEnvironmentManager.h"
#include "tests/engine/gl/GLTestScene.h"
#include "ui/DebugEnvironmentButton.h"
#include "services/sharing/SharingManager.h"
#include "services/publisher/PLAnalytics.h"
#include "ui/ConsentScreen.h"
#include "ui/DebugMenuScreen.h"
#include "ui/GameCompleteScreen.h"
#include "ui/Header.h"
#include "ui/MainMenuScreen.h"
#include "ui/NoInternetScreen.h"
#include "ui/SettingsButtonElement.h"
#include "ui/SettingsScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/gl/GLRenderer.h"
#include "engine/render/Screen.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "ui/UIShoeSpawner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using namespace Vantorra;

// Adds the system screens and a small translation table to the store. The statics it touches
// belong to the whole process, so TearDown puts them back; a new static used by a test here needs
// a line there as well.
class SystemScreensTest : public flowtest::StoreFlowScene {
protected:
    void SetUp() override {
        ::setenv(UI::NoInternetScreen::ProbeUrlVariable, "", 1);
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::LoadTermsFromCsv("Key,English,French,German\n"
                                                      "SettingsScreen/On,On,Activé,An\n"
                                                      "SettingsScreen/Off,Off,Désactivé,Aus\n"
                                                      "SettingsScreen/Title,Settings,Paramètres,Einstellungen\n",
                                                      "terms.csv");
        StoreFlowScene::SetUp();
        // The real table, not the fixture's "<key>" stand-in: the language switch must show.
        Data::CatalogueHooks::Translate = nullptr;
    }
    void TearDown() override {
        // The scene goes first, so that no live screen sees the flags and events below change
        // under it.
        StoreFlowScene::TearDown();
        UI::DebugMenuScreen::ResetFlags();
        UI::SettingsScreen::OnLanguageChanged.Clear();
        // An optional: reset means not known yet, which is different from a known false.
        UI::NoInternetScreen::InternetAvailable.reset();
        engine::Application::SetInternetReachable(true);
        engine::LocalizationManager::Reset();
        engine::UrlOpener::SetBackend(nullptr);
        ::unsetenv(UI::NoInternetScreen::ProbeUrlVariable);
    }
    void AddScreens(engine::Transform* stack) override {
        Content::SystemScreensLayout::BuildInto(*ui, stack, true);
        // The share card hangs under the interface root and not under the stack, so it lies
        // outside the screens that the stack switches between.
        Content::ShareCardLayout::BuildInto(ui->transform(), *gameManager);
    }
    UI::SettingsScreen* Settings() { return ui->SettingsScreen(); }
    // Goes through the menu's own handler rather than Load, so the screen gets the data the store
    // gives it. The 0.6 seconds let the screen change end before TopView is read. The ASSERT ends
    // this helper, not the calling test.
    void OpenSettingsFromMenu() {
        ui->MainMenuScreen()->OnPressOpenSettings();
        StepSeconds(0.6f);
        ASSERT_EQ(TopView(), Settings());
    }
    static std::string Caption(const engine::Ref<UI::SettingsButtonElement>& toggle) {
        return toggle->label->text();
    }
};

TEST_F(SystemScreensTest, TogglesActOnThePlayerStateAndSurviveARestart) {
    OpenSettingsFromMenu();
    UI::SettingsScreen* settings = Settings();
    EXPECT_FALSE(settings->returnToStoreButton->interactable()) << "from the store there is no way back to it";
    EXPECT_EQ(settings->versionLabel->text(), "v" + engine::Application::version());
    ASSERT_TRUE(settings->sfxToggle->IsOn());
    EXPECT_EQ(Caption(settings->sfxToggle), "On");

    // Press goes through the button, so the wiring from button to player state is under test and
    // not just the last step.
    settings->sfxToggle->button->Press();
    settings->vibrationToggle->button->Press();
    EXPECT_FALSE(userData->EnableSFX());
    EXPECT_FALSE(userData->EnableVibration());
    EXPECT_EQ(Caption(settings->sfxToggle), "Off");

    Restart();
    EXPECT_FALSE(userData->EnableSFX()) << "loaded from the save";
    EXPECT_FALSE(userData->EnableVibration());
    OpenSettingsFromMenu();
    EXPECT_FALSE(Settings()->sfxToggle->IsOn());
    EXPECT_FALSE(Settings()->vibrationToggle->IsOn());
    Settings()->sfxToggle->button->Press();
    EXPECT_TRUE(userData->EnableSFX());
}

TEST_F(SystemScreensTest, LanguageButtonRelabelsEveryTextAtOnceAndWraps) {
    OpenSettingsFromMenu();
    UI::SettingsScreen* settings = Settings();
    // The title is looked up by object name. With several matches the last one would win; with
    // none the ASSERT below stops the test.
    engine::Text* title = nullptr;
    for (engine::Text* text : settings->gameObject()->GetComponentsInChildren<engine::Text>())
        if (text->gameObject()->GetName() == "Title") title = text;
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->text(), "Settings");
    int raised = 0;
    // The check inside the handler fixes the order: the language must already be French when
    // listeners are told, since one that relabels its texts reads the current language.
    engine::Subscription heard(UI::SettingsScreen::OnLanguageChanged, [&] {
        ++raised;
        EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "French") << "raised after the switch";
    });

    settings->OnPressLanguage();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(title->text(), "Paramètres");
    EXPECT_EQ(Caption(settings->sfxToggle), "Activé");
    // The handler insists on French, so it must be off before the next press moves on to German.
    heard.Reset();
    settings->OnPressLanguage();
    EXPECT_EQ(Caption(settings->vibrationToggle), "An");
    settings->OnPressLanguage();
    EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "English") << "the third wraps to the first";
    EXPECT_EQ(title->text(), "Settings");
}

TEST(SettingsNextLanguage, WrapsFallsBackToTheFirstAndHandlesNoList) {
    struct Case {
        std::vector<std::string> languages;
        std::string current;
        std::string expected;
    };
    // German is the last of three, so the next index wraps to 0. A current language missing from
    // the list also gives the first. A list of one gives the same language back, and an empty list
    // gives an empty string.
    const Case cases[] = {
        {{"English", "French", "German"}, "German", "English"},
        {{"English", "French", "German"}, "English", "French"},
        {{"English", "French"}, "Klingon", "English"},
        {{"English"}, "English", "English"},
        {{}, "English", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::SettingsScreen::NextLanguage(c.languages, c.current), c.expected) << c.current;
}

TEST_F(SystemScreensTest, FromALevelTheWayBackToTheStoreIsOpen) {
    // The flag in the data opens the return button; when the menu opens the screen, as in the
    // first test, the same button is disabled. The screen is loaded directly, with no level
    // running behind it.
    Settings()->Load(UI::SettingsScreenData{true});
    StepSeconds(0.6f);
    ASSERT_EQ(TopView(), Settings());
    EXPECT_TRUE(Settings()->returnToStoreButton->interactable());
    Settings()->returnToStoreButton->Press();
    StepSeconds(0.6f);
    EXPECT_EQ(TopView(), ui->MainMenuScreen());
}

TEST(GameCompleteMailLink, SubjectIsEscapedWithBlanksAsPercentTwenty) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // The version fills {0}. A lone brace, or an index without an argument such as {7}, stays as
    // text and is escaped: the braces become %7B and %7D. A plus in the text becomes %2B and a
    // blank %20, because a mailto link does not read a plus as a blank.
    const Case cases[] = {
        {"Feedback v{0}", "mailto:help@example.org?subject=Feedback%20v1.2.3"},
        {"A+B & C", "mailto:help@example.org?subject=A%2BB%20%26%20C"},
        {"Broken {", "mailto:help@example.org?subject=Broken%20%7B"},
        {"{7} only", "mailto:help@example.org?subject=%7B7%7D%20only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::GameCompleteScreen::MailLink("help@example.org", c.format, "1.2.3"), c.expected) << c.format;
}

TEST_F(SystemScreensTest, FeedbackAndPrivacyGoThroughTheUrlOpener) {
    // The recorder takes the place of the real opener, so the addresses end up in a list and no
    // browser or mail program starts.
    engine::RecordingUrlOpener& opened = engine::UrlOpener::InstallRecorder();
    ui->GameCompleteScreen()->OnPressOpenEmail();
    ui->ConsentScreen()->OnPressPrivacyLink();
    ASSERT_EQ(opened.opened.size(), 2u);
    // rfind from position 0 tests for a prefix. The rest of the subject is left out of the
    // comparison, apart from the rule that it holds no plus.
    EXPECT_EQ(opened.opened[0].rfind("mailto:support@vantorra.example?subject=", 0), 0u) << opened.opened[0];
    EXPECT_EQ(opened.opened[0].find('+'), std::string::npos);
    EXPECT_EQ(opened.opened[1], "https://vantorra.example/privacy");
}

TEST_F(SystemScreensTest, ConsentAcceptFollowsTheAgreementToggle) {
    UI::ConsentScreen* consent = ui->ConsentScreen();
    consent->Load();
    StepSeconds(0.6f);
    ASSERT_EQ(TopView(), consent);
    EXPECT_FALSE(consent->acceptButton->interactable());
    auto* toggle = consent->gameObject()->GetComponentInChildren<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    toggle->SetIsOn(true);
    EXPECT_TRUE(consent->acceptButton->interactable());
    // Off again, to show that the button follows the toggle both ways and does not stay enabled
    // after the first tick.
    toggle->SetIsOn(false);
    EXPECT_FALSE(consent->acceptButton->interactable());
    toggle->SetIsOn(true);
    consent->acceptButton->Press();
    EXPECT_TRUE(userData->HasProvidedConsent());
    StepSeconds(0.6f);
    EXPECT_NE(TopView(), consent);
}

// A probe target on 127.0.0.1 that can stop answering.
class ProbeServer {
public:
    // Binds before the thread starts, so the port is known here, then waits until the server runs;
    // a probe or a Stop sent sooner could meet a server that is not listening yet. The thread's
    // lambda holds this, so the object must stay where it is.
    ProbeServer() {
        server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        // The system picks a free port, so test runs side by side do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ProbeServer() { Stop(); }
    // May run twice, from the test and again from the destructor: after the join the thread is no
    // longer joinable and the second call returns at once. The join is needed because destroying a
    // joinable std::thread ends the program.
    void Stop() {
        if (!thread.joinable()) return;
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// Walks one episode from start to end, each step relying on the state left by the one before:
// online, server gone, panel shown, network back, panel closed.
TEST_F(SystemScreensTest, ProbeDrivesThePanelThroughAnOfflineEpisode) {
    UI::NoInternetScreen* panel = ui->NoInternetScreen();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> events;
    Pellora::PLRegistration heard = Pellora::PLAnalytics::DesignEventSimple.Add(
        [&](const std::string& id, float) { events.push_back(id); });
    // Turns the asynchronous check into a plain call. Each round steps the scene, so that the
    // callback can arrive, and sleeps 5 ms of real time for the network; after 500 rounds, at
    // least 2.5 seconds, it gives up. No answer fails the test and is returned as offline.
    auto probe = [&] {
        std::optional<bool> result;
        panel->CheckInternetConnection([&](bool available) { result = available; });
        for (int i = 0; i < 500 && !result; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(result.has_value()) << "the probe answered";
        return result.value_or(false);
    };

    ProbeServer server;
    ::setenv(UI::NoInternetScreen::ProbeUrlVariable, server.Url().c_str(), 1);
    EXPECT_TRUE(probe());
    EXPECT_TRUE(engine::Application::internetReachable());
    EXPECT_FALSE(UI::NoInternetScreen::ShowIfNeeded());

    // With nothing listening on the port no connection can be made, so the same address now gives
    // false.
    server.Stop();
    EXPECT_FALSE(probe());
    EXPECT_EQ(UI::NoInternetScreen::InternetAvailable, std::optional<bool>(false));
    EXPECT_FALSE(engine::Application::internetReachable());
    // Showing the panel also sets a flag in the player state. It marks the episode as open until
    // the player leaves the panel, and it goes into the save, which the next test relies on.
    EXPECT_TRUE(UI::NoInternetScreen::ShowIfNeeded());
    EXPECT_TRUE(userData->HasSeenNoInternetPopup());
    // A frame has to pass between a probe and the check of the button, so that the panel can take
    // up the new result.
    Step();
    EXPECT_FALSE(panel->continueButton->interactable()) << "offline, the panel cannot be left";

    // No address: nothing is sent and the network counts as reachable.
    ::setenv(UI::NoInternetScreen::ProbeUrlVariable, "", 1);
    EXPECT_TRUE(probe());
    Step();
    EXPECT_TRUE(panel->IsShown()) << "only the continue button hides it";
    EXPECT_TRUE(panel->continueButton->interactable());
    panel->continueButton->Press();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(userData->HasSeenNoInternetPopup());
    EXPECT_FALSE(UI::NoInternetScreen::ShowIfNeeded());
    // One return gives one event, though two of the three probes succeeded and ShowIfNeeded was
    // called three times.
    EXPECT_EQ(std::count(events.begin(), events.end(), "UserSwitchedToOnline"), 1);
}

TEST_F(SystemScreensTest, AnOfflineEpisodeLeftOpenReportsTheReturnOnceAfterARestart) {
    // Stands for a player who quit while the panel was up: the flag is set by hand and reaches the
    // next run through the save.
    userData->SetHasSeenNoInternetPopup(true);
    std::vector<std::string> events;
    // Listens before the Restart, so an event raised during start-up would be counted too.
    Pellora::PLRegistration heard = Pellora::PLAnalytics::DesignEventSimple.Add(
        [&](const std::string& id, float) { events.push_back(id); });
    Restart();
    // Called twice on purpose: once the flag is cleared, a further call must not report the return
    // again.
    EXPECT_FALSE(UI::NoInternetScreen::ShowIfNeeded());
    EXPECT_FALSE(UI::NoInternetScreen::ShowIfNeeded());
    EXPECT_EQ(std::count(events.begin(), events.end(), "UserSwitchedToOnline"), 1);
    EXPECT_FALSE(userData->HasSeenNoInternetPopup());
}

class SharingTest : public SystemScreensTest {
protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side apart. Leftovers are removed
        // before use, since a process id can come back.
        folder = std::filesystem::temp_directory_path() /
                 ("sneakers-share-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // The pictures folder is not made here, so the share has to create it.
        std::filesystem::create_directories(folder / "cache");
        ::setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
        engine::Application::SetTemporaryCachePath((folder / "cache").string());
        SystemScreensTest::SetUp();
    }
    // Deletes the folder last, after the scene that may use it. A Restart would also come through
    // here and not make the folder again, so the tests on this fixture keep to one run.
    void TearDown() override {
        SystemScreensTest::TearDown();
        Sharing::SharingManager::OnItemShared.Clear();
        ::unsetenv("XDG_PICTURES_DIR");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(SharingTest, ShareWritesAnRgbCardAndCopiesItToThePictures) {
    Sharing::SharingManager* sharing = Sharing::SharingManager::Instance();
    ASSERT_NE(sharing, nullptr);
    ASSERT_FALSE(sharing->shareRoot->activeSelf()) << "hidden until a share";
    int shared = 0;
    engine::Subscription heard(Sharing::SharingManager::OnItemShared, [&] { ++shared; });
    CompleteDesigns(1);
    Data::LevelData* level = gameManager->LevelLibrary()->GetLevelFromId("Shoe_A");
    // The card is on show at once but is captured while frames run, so the file and the event are
    // looked for after the 0.3 seconds.
    ASSERT_TRUE(UI::ShareImage::ShareDesign(level, "A1", "Box_None"));
    EXPECT_TRUE(sharing->shareRoot->activeSelf());
    StepSeconds(0.3f);
    EXPECT_EQ(shared, 1);
    EXPECT_FALSE(sharing->shareRoot->activeSelf());

    const std::filesystem::path card = folder / "cache" / Sharing::SharingManager::FileName;
    ASSERT_TRUE(std::filesystem::exists(card));
    std::ifstream in(card, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG opens with an 8-byte signature, then 8 bytes for the length and type of the header
    // chunk. Width and height take bytes 16 to 23, the bit depth is byte 24 and the colour type
    // byte 25, so the length has to be checked before they are read.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "8 bits a channel";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB, no alpha";
    engine::DecodedImage image;
    std::string error;
    // The header alone could be right in a file that was cut short; decoding reads the picture
    // data as well.
    ASSERT_TRUE(engine::ImageCodec::Decode(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ(image.width, sharing->cardWidth);
    EXPECT_EQ(image.height, sharing->cardHeight);
    bool varied = false;
    for (const engine::Color32& p : image.pixels)
        if (p.r != image.pixels.front().r || p.g != image.pixels.front().g || p.b != image.pixels.front().b) varied = true;
    EXPECT_TRUE(varied) << "the card is not one flat colour";

    const std::string copy = sharing->LastSharedPicture();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(std::filesystem::path(copy).parent_path(), folder / "pictures");
    // The name goes on with the time of the share, so just its start is compared.
    EXPECT_EQ(std::filesystem::path(copy).filename().string().rfind("Sneakers_A1_", 0), 0u) << copy;
    EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(card));
}

// The store with three decorations (the marble shelves hide the wooden ones) out around its level,
// the developer menu, and the publisher's mediation over our desktop ad network.
class DecoratedStoreTest : public SharingTest {
protected:
    // Runs inside Build, after the empty catalogues are assigned and before UserData exists, so
    // the two catalogues below replace the empty ones before the player state loads.
    void AddScreens(engine::Transform* stack) override {
        SharingTest::AddScreens(stack);
        Data::ContentManager::Instance()->Assign(Data::EnvironmentLibrary::FromJson(nlohmann::ordered_json::parse(R"({
          "content": [
            {"id": "Env_Plant", "unlockOrder": 1, "displayName": "Plant", "prefab": "prefabs/environment/Env_Plant"},
            {"id": "Env_ShelfWood", "unlockOrder": 2, "displayName": "Wood", "prefab": "prefabs/environment/Env_ShelfWood"},
            {"id": "Env_ShelfMarble", "unlockOrder": 3, "displayName": "Marble",
             "prefab": "prefabs/environment/Env_ShelfMarble", "occludedUpgrades": [{"environmentId": "Env_ShelfWood"}]}
          ]})"), "EnvironmentLibrary.json"));
        // Two designs, so that a test can tell that the debug level starts with its first.
        Data::ContentManager::Instance()->Assign(Data::GameLibrary::FromJson(nlohmann::ordered_json::parse(R"({
          "constants": {"debugLevelData": {"id": "Shoe_Debug", "designs": [{"id": "Debug1"}, {"id": "Debug2"}]}}
        })"), "GameLibrary.json"));
        store = Content::EnvironmentDecorations::Build(nullptr);
        engine::GameObject::Create("~Pellora.PLMediationManager")->AddComponent<Pellora::PLMediationManager>();
        provider = engine::GameObject::Create("~Pellora.PLMediationProvider")->AddComponent<Pellora::PLMediationProvider>();
        engine::GameObject* ads = engine::GameObject::Create("AdsManager");
        auto* mediator = ads->AddComponent<Ads::PelloraAdMediator>();
        mediator->doesSupportVisualDebugging = true;
        ads->AddComponent<Ads::AdsManager>()->adMediator = mediator;
        Content::MediationDebuggerLayout::Install();
    }
    void TearDown() override {
        // Both hooks are static and are cleared before the scene goes. FrameReader may hold
        // references to locals of the test body, which are gone by now, so nothing may call it
        // during the teardown.
        engine::DesktopAdNetwork::debuggerPresenter = nullptr;
        Sharing::SharingManager::FrameReader = nullptr;
        SharingTest::TearDown();
    }
    // Looks in whichever catalogue is assigned now, so a test that assigns another one has to ask
    // again.
    const Data::EnvironmentData* Decoration(const std::string& id) {
        return Data::ContentManager::Instance()->EnvironmentLibrary()->FindItemById(id);
    }
    // Lists what is visible: a record whose object is gone or switched off, itself or through a
    // parent, is left out. The order is that of the store's records, and the tests compare it.
    std::vector<std::string> StoreShows() const {
        std::vector<std::string> ids;
        for (const auto& record : store->SpawnedUpgrades())
            if (record.SpawnedObject && record.SpawnedObject->activeInHierarchy()) ids.push_back(record.Id);
        return ids;
    }
    // Shares the first design and reads the card written.
    engine::DecodedImage ShareAndRead() {
        // EXPECT and not ASSERT, as gtest allows ASSERT just in functions that return void. The
        // code therefore goes on after a failure, and the size is tested again before byte 25 is
        // read. Each share writes the same file name, so the picture has to be read before the
        // next one.
        EXPECT_TRUE(UI::ShareImage::ShareDesign(gameManager->LevelLibrary()->GetLevelFromId("Shoe_A"), "A1", "Box_None"));
        StepSeconds(0.3f);
        const std::filesystem::path card = folder / "cache" / Sharing::SharingManager::FileName;
        std::ifstream in(card, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_GT(bytes.size(), 26u);
        if (bytes.size() > 26) {
            EXPECT_EQ(bytes[25], 2) << "colour type RGB, no alpha";
        }
        engine::DecodedImage image;
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::Decode(bytes.data(), bytes.size(), image, error)) << error;
        return image;
    }
    Game::EnvironmentManager* store = nullptr;
    Pellora::PLMediationProvider* provider = nullptr;
};

TEST_F(DecoratedStoreTest, TheCardShowsItsOwnDecorationsAndTheStoreKeepsItsOut) {
    CompleteDesigns(1);
    for (const char* id : {"Env_Plant", "Env_ShelfWood", "Env_ShelfMarble"}) userData->UnlockNewUpgrade(Decoration(id), true);
    // The store is told to spawn what was just unlocked. All three are owned, but the marble
    // shelves occlude the wooden ones, so two show.
    store->LoadUpgrades(false);
    ASSERT_EQ(StoreShows(), (std::vector<std::string>{"Env_Plant", "Env_ShelfMarble"}));
    const auto before = store->SpawnedUpgrades();

    ASSERT_TRUE(UI::ShareImage::ShareDesign(gameManager->LevelLibrary()->GetLevelFromId("Shoe_A"), "A1", "Box_None"));
    // Looked at before any frame runs, because the share scene empties its list once the card has
    // been taken.
    auto* card = engine::FindObjectOfType<Sharing::SharingEnvironmentManager>();
    ASSERT_NE(card, nullptr);
    std::vector<std::string> onCard;
    for (const auto& record : card->SpawnedUpgrades()) {
        onCard.push_back(record.Id);
        ASSERT_TRUE(record.SpawnedObject);
        EXPECT_EQ(record.SpawnedObject->transform()->parent(), card->transform());
        for (const auto& mine : before) EXPECT_NE(record.SpawnedObject.Get(), mine.SpawnedObject.Get()) << "its own copy";
    }
    EXPECT_EQ(onCard, (std::vector<std::string>{"Env_Plant", "Env_ShelfMarble"})) << "the occluded shelves stay off";

    StepSeconds(0.3f);
    EXPECT_TRUE(card->SpawnedUpgrades().empty()) << "gone with the share scene";
    EXPECT_EQ(StoreShows(), (std::vector<std::string>{"Env_Plant", "Env_ShelfMarble"}));
    // Same objects under the same parent: the share neither borrowed the store's decorations nor
    // made it spawn them again.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(store->SpawnedUpgrades()[i].SpawnedObject.Get(), before[i].SpawnedObject.Get());
        EXPECT_EQ(before[i].SpawnedObject->transform()->parent(), store->transform()) << "still the store's";
    }
}

TEST_F(DecoratedStoreTest, DrawnOffscreenTheCardPictureHoldsTheDecorations) {
    std::string reason;
    engine::OffscreenContext* context = gltest::SharedContext(&reason);
    // Skipped, not failed, so a skip on a machine without a display says nothing about the card.
    if (context == nullptr) GTEST_SKIP() << "no EGL display for offscreen rendering: " << reason;
    // A quarter of the 1080 by 1920 reference on both sides. As the two ratios are equal, the
    // scale is 0.25 however matchWidthOrHeight weighs them.
    constexpr int width = 270;
    constexpr int height = 480;
    gltest::ScreenSizedRenderer frame(*context, width, height);
    ASSERT_TRUE(frame.Initialize(&reason)) << reason;
    engine::GLRenderer& renderer = frame.renderer;
    // The game's interface canvas, laid out for 1080 x 1920 as the scene builds it.
    ui->gameObject()->AddComponent<engine::Canvas>();
    auto* scaler = ui->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = engine::Vector2(1080, 1920);
    scaler->matchWidthOrHeight = 0.5f;
    // As a headless run does: the card drawn once offscreen when the capture reads it.
    Sharing::SharingManager::FrameReader = [&](std::vector<engine::Color32>& pixels, int& w, int& h) {
        renderer.RenderFrame();
        return renderer.ReadFrame(pixels, w, h);
    };
    CompleteDesigns(1);
    // Taken before the unlocks with the same design, box and size, so a difference between the two
    // pictures comes from the decorations.
    const engine::DecodedImage bare = ShareAndRead();
    for (const char* id : {"Env_Plant", "Env_ShelfMarble"}) userData->UnlockNewUpgrade(Decoration(id), true);
    const engine::DecodedImage decorated = ShareAndRead();

    ASSERT_EQ(decorated.width, width);
    ASSERT_EQ(decorated.height, height);
    // The loop below uses one index for both pictures, so they must be of equal size.
    ASSERT_EQ(bare.pixels.size(), decorated.pixels.size());
    std::size_t changed = 0;
    bool varied = false;
    for (std::size_t i = 0; i < decorated.pixels.size(); ++i) {
        const engine::Color32 a = bare.pixels[i];
        const engine::Color32 b = decorated.pixels[i];
        // The three channel differences are added up and small ones ignored: 10 in each channel
        // gives 30 and does not count, 11 in each gives 33 and does.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
        const engine::Color32 first = decorated.pixels.front();
        varied = varied || b.r != first.r || b.g != first.g || b.b != first.b;
    }
    EXPECT_TRUE(varied) << "not blank";
    // 270 times 480 is 129600 pixels, so more than 1296 of them have to change.
    EXPECT_GT(changed, decorated.pixels.size() / 100) << "the shelves and the plant show on the card";
}

// Screen pixels of an overlay canvas: a rect's corners or a renderer's bounds, flattened.
struct PixelBox {
    // Starts inside out, so the first Add sets all four sides. A box with nothing added overlaps
    // no real box, as its x0 of 1e9 is not below the other's x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Strict on both axes: boxes that merely touch, such as 0 to 10 and 10 to 20, do not overlap.
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Needs a RectTransform on the component's object. A rotated rect gives the upright box around its
// corners.
PixelBox RectPixels(const engine::Component& component) {
    PixelBox box;
    for (const engine::Vector3& corner : component.gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners())
        box.Add(corner.x, corner.y);
    return box;
}

// Every decoration of the catalogue on the card, at the three screen shapes: each one on the screen,
// none crossing the name plate or the box icon, and the wall ones clear of the pair.
TEST_F(DecoratedStoreTest, OnTheCardNoDecorationCrossesTheNamePlateOrTheBoxIcon) {
    // Takes the place of the three-item catalogue from AddScreens. No entry has occludedUpgrades,
    // so all five stay on the card together, which the count of 5 below relies on.
    Data::ContentManager::Instance()->Assign(Data::EnvironmentLibrary::FromJson(nlohmann::ordered_json::parse(R"({
      "content": [
        {"id": "Env_Plant", "unlockOrder": 1, "prefab": "prefabs/environment/Env_Plant"},
        {"id": "Env_Rug", "unlockOrder": 2, "prefab": "prefabs/environment/Env_Rug"},
        {"id": "Env_NeonSign", "unlockOrder": 3, "prefab": "prefabs/environment/Env_NeonSign"},
        {"id": "Env_ShelfMarble", "unlockOrder": 4, "prefab": "prefabs/environment/Env_ShelfMarble"},
        {"id": "Env_Chandelier", "unlockOrder": 5, "prefab": "prefabs/environment/Env_Chandelier"}
      ]})"), "EnvironmentLibrary.json"));
    for (const char* id : {"Env_Plant", "Env_Rug", "Env_NeonSign", "Env_ShelfMarble", "Env_Chandelier"})
        userData->UnlockNewUpgrade(Decoration(id), true);
    ui->gameObject()->AddComponent<engine::Canvas>();
    auto* scaler = ui->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = engine::Vector2(1080, 1920);
    scaler->matchWidthOrHeight = 0.5f;
    CompleteDesigns(1);
    UI::ShareImage* card = gameManager->ShareImage();
    ASSERT_NE(card, nullptr);
    // The reference shape is 9 to 16. The first size matches it, the second is narrower at 9 to 20
    // and the third wider at 3 to 4, so the layout is pushed both ways.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1600}, std::pair{1200, 1600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Two places keep the size, and both are set so that they agree on the pixels the checks
        // below measure in.
        engine::Screen::SetResolution(width, height);
        engine::CanvasScreen::SetSize(width, height);
        ASSERT_TRUE(UI::ShareImage::ShareDesign(gameManager->LevelLibrary()->GetLevelFromId("Shoe_A"), "A1", "Box_None"));
        // The rects are read before any frame runs, so the layout is brought up to date by hand.
        engine::Canvas::ForceUpdateCanvases();
        auto* scene = engine::FindObjectOfType<Sharing::SharingEnvironmentManager>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->SpawnedUpgrades().size(), 5u);
        const PixelBox plate = RectPixels(*card->shoeName);
        const PixelBox box = RectPixels(*card->shoeBoxImage);
        EXPECT_FALSE(plate.Overlaps(box));
        // Where the pair stands: the rects its two shoes are spawned into.
        PixelBox pair = RectPixels(*card->shoeSpawner->leftParent);
        const PixelBox right = RectPixels(*card->shoeSpawner->rightParent);
        pair.Add(right.x0, right.y0);
        pair.Add(right.x1, right.y1);
        EXPECT_FALSE(pair.Overlaps(plate)) << "the pair stands clear of its name";
        for (const auto& record : scene->SpawnedUpgrades()) {
            SCOPED_TRACE(record.Id);
            // One box around all parts, so the empty space between them counts as covered too.
            // That makes the overlap checks stricter than what is drawn.
            PixelBox decoration;
            for (engine::Renderer* part : record.SpawnedObject->GetComponentsInChildren<engine::Renderer>()) {
                const engine::Bounds bounds = part->bounds();
                decoration.Add(bounds.min().x, bounds.min().y);
                decoration.Add(bounds.max().x, bounds.max().y);
            }
            EXPECT_FALSE(decoration.Overlaps(plate)) << "over the name plate";
            EXPECT_FALSE(decoration.Overlaps(box)) << "over the box icon";
            // Left and right are checked against the screen, but not the top, because the
            // chandelier has to reach the top edge or pass it.
            EXPECT_GE(decoration.x0, 0.0f) << "on the screen";
            EXPECT_LE(decoration.x1, static_cast<float>(width)) << "on the screen";
            // y grows upwards, so a bottom edge above the pair's top edge puts a decoration on the
            // wall. The plant and the rug are exempt.
            if (record.Id == "Env_NeonSign" || record.Id == "Env_ShelfMarble" || record.Id == "Env_Chandelier") {
                EXPECT_GT(decoration.y0, pair.y1) << "on the wall above the pair";
            }
            if (record.Id == "Env_Chandelier") {
                EXPECT_GE(decoration.y1, static_cast<float>(height)) << "hangs from the top";
            }
            if (record.Id == "Env_Rug") {
                EXPECT_TRUE(decoration.Overlaps(pair)) << "under the pair";
                // Bottom plus top is twice the middle, so this compares the middles without
                // halving: a rug from 100 to 200 gives 300, a pair from 150 to 650 gives 800, and
                // the rug is lower.
                EXPECT_LT(decoration.y0 + decoration.y1, pair.y0 + pair.y1) << "at the pair's feet";
            }
        }
        // Lets this share end before the next size starts a new one.
        StepSeconds(0.3f);
    }
    // The size outlives the test, so it is set to the 1080 by 1920 reference for those that
    // follow.
    engine::Screen::SetResolution(1080, 1920);
    engine::CanvasScreen::SetSize(1080, 1920);
}

TEST_F(DecoratedStoreTest, DeveloperMenuDecorationButtonsUnlockAndRemoveWithTheStoreFollowing) {
    // One decoration is owned before the menu opens, so its buttons are seen in both states when
    // they are first built.
    userData->UnlockNewUpgrade(Decoration("Env_Plant"), true);
    store->LoadUpgrades(false);
    UI::DebugMenuScreen* menu = ui->DebugMenuScreen();
    menu->Load();
    StepSeconds(0.6f);
    const auto& buttons = menu->EnvironmentButtons();
    ASSERT_EQ(buttons.size(), 3u) << "one per decoration of the catalogue";
    EXPECT_EQ(buttons[0]->buttonLabel->text(), "Plant");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->IsUnlocked(), i == 0);
        EXPECT_EQ(buttons[i]->selectedIcon->activeSelf(), i == 0);
    }
    const float cash = userData->CurrentCurrency();
    // No LoadUpgrades call comes between a press and the check: the store has to follow the button
    // by itself.
    buttons[1]->OnPressButton();
    EXPECT_EQ(StoreShows(), (std::vector<std::string>{"Env_Plant", "Env_ShelfWood"}));
    buttons[2]->OnPressButton();
    EXPECT_EQ(StoreShows(), (std::vector<std::string>{"Env_Plant", "Env_ShelfMarble"})) << "marble hides wood";
    EXPECT_TRUE(buttons[2]->selectedIcon->activeSelf());
    // A second press on the same button takes the decoration away, and what it occluded comes
    // back.
    buttons[2]->OnPressButton();
    EXPECT_EQ(StoreShows(), (std::vector<std::string>{"Env_Plant", "Env_ShelfWood"})) << "wood shows again";
    EXPECT_FALSE(buttons[2]->selectedIcon->activeSelf());
    EXPECT_FLOAT_EQ(userData->CurrentCurrency(), cash) << "free";

    menu->OnPressClose();
    StepSeconds(0.6f);
    menu->Load();
    StepSeconds(0.6f);
    EXPECT_EQ(menu->EnvironmentButtons().size(), 3u) << "built once";
    EXPECT_TRUE(menu->EnvironmentButtons()[1]->IsUnlocked());
}

TEST_F(DecoratedStoreTest, DeveloperMenuReachesTheAdNetworkAndPlaysTheDebugLevel) {
    Pellora::PLTrackingAutorization::Initialized(); // consent settled: mediation starts
    UI::DebugMenuScreen* menu = ui->DebugMenuScreen();
    menu->Load();
    StepSeconds(1.2f); // the first ad loads meanwhile
    EXPECT_TRUE(menu->adMediationButton->gameObject()->activeSelf()) << "our network has a debugger";

    menu->OnPressShowMediationDebugger();
    auto* panel = engine::FindObjectOfType<Content::MediationDebuggerView>();
    ASSERT_NE(panel, nullptr);
    const auto rows = provider->Network()->DebuggerRows();
    ASSERT_EQ(panel->values.size(), rows.size());
    // Compared with the network's own rows by index, so the panel must keep their order as well as
    // their number.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(panel->values[i]->text(), rows[i].value) << rows[i].name;
    panel->Close();
    // The frame lets the close take effect before the search that must find no panel.
    Step();
    EXPECT_EQ(engine::FindObjectOfType<Content::MediationDebuggerView>(), nullptr);

    engine::DesktopAdNetwork* network = provider->Network();
    menu->OnPressShowRV();
    EXPECT_TRUE(network->IsShowing()) << "a rewarded ad nobody waits for";
    // The ad is closed by hand after 5.2 seconds. Then come 1.2 seconds, as at the start, for
    // another ad to load, so that a missing ad is not the reason why nothing shows once ads are
    // hidden.
    StepSeconds(5.2f);
    network->Close();
    StepSeconds(1.2f);
    menu->OnPressHideAds();
    menu->OnPressShowRV();
    EXPECT_FALSE(network->IsShowing()) << "hidden ads show nothing";

    menu->OnPressPlayDebugLevel();
    EXPECT_EQ(gameManager->CurrentLevelId(), "Shoe_Debug");
    EXPECT_EQ(gameManager->CurrentDesignId(), "Debug1");
}

TEST(SharingPaths, OnlyPathsInsideTheirFolderAreShared) {
    struct Case {
        const char* path;
        bool inside;
    };
    // Judged after the dots are resolved: a/../card.png comes down to card.png, but
    // a/../../card.png to ../card.png, which is outside. An absolute path is refused, and so are
    // an empty path and a single dot, which name no file in the folder.
    const Case cases[] = {
        {"share/card.png", true}, {"card.png", true},         {"a/../card.png", true},
        {"../card.png", false},   {"a/../../card.png", false}, {"/etc/passwd", false},
        {"", false},              {".", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Sharing::SharingManager::StaysInside(c.path), c.inside) << c.path;
    // The dots, the slash and the blank are dropped, so ../A 1 becomes A1. The time fields are
    // padded to two digits: minute 5 is written 05 and second 9 is written 09.
    EXPECT_EQ(Sharing::SharingManager::PictureName("../A 1", engine::DateTime(2026, 12, 27, 18, 5, 9)),
              "Sneakers_A1_20261227-180509.png");
}


TEST_F(SystemScreensTest, DeveloperMenuFlagsHoldTheirDefaultsUntilAButtonChangesThem) {
    UI::DebugMenuScreen* menu = ui->DebugMenuScreen();
    ASSERT_NE(menu, nullptr) << "built into debug builds";
    using D = UI::DebugMenuScreen;
    // Three flags start on and the seven in the loop below start off. The order of the tests does
    // not matter, because TearDown resets them.
    EXPECT_TRUE(D::TeleportBrush());
    EXPECT_TRUE(D::IsShowingUI());
    EXPECT_TRUE(D::IsShowingAds());
    for (bool flag : {D::JustResetProgress(), D::BackgroundOverride(), D::AreShoesIllegal(), D::HideReferenceImage(),
                      D::HideHeader(), D::HideSubmit(), D::HideDiscard()})
        EXPECT_FALSE(flag);
    EXPECT_NE(TopView(), menu) << "nothing opens it while the game runs";

    menu->Load();
    StepSeconds(0.6f);
    ASSERT_EQ(TopView(), menu);
    EXPECT_EQ(menu->toggleBrushTeleportLabel->text(), "Teleport Brush : Enabled");
    menu->OnPressToggleReferenceImage();
    // The flag speaks of hiding and the label of the image, so true goes with Disabled. For the
    // brush below, false goes with Disabled.
    EXPECT_TRUE(D::HideReferenceImage());
    EXPECT_EQ(menu->hideReferenceButtonLabel->text(), "Reference Image : Disabled");
    menu->OnPressToggleBrushTeleport();
    EXPECT_FALSE(D::TeleportBrush());
    EXPECT_EQ(menu->toggleBrushTeleportLabel->text(), "Teleport Brush : Disabled");
    // Starts as true, so that an event carrying false is needed to change it. The event tells
    // whether ads show, not whether they are hidden.
    bool adsHeard = true;
    engine::Subscription ads(D::OnHideAdsChanged, [&](bool show) { adsHeard = show; });
    menu->OnPressHideAds();
    EXPECT_FALSE(adsHeard);
    // This label names what the next press does, unlike the brush, reference and header labels,
    // which name the present state.
    EXPECT_EQ(menu->hideAdsButtonLabel->text(), "Show Ads");

    // The header switch reaches the store's screen at its next load.
    menu->OnPressToggleHeader();
    EXPECT_EQ(menu->hideHeaderButtonLabel->text(), "Header : Disabled");
    menu->OnPressClose();
    StepSeconds(0.6f);
    engine::CanvasGroup* header = ui->MainMenuScreen()->header->canvasGroup.Get();
    ASSERT_NE(header, nullptr);
    EXPECT_FLOAT_EQ(header->alpha(), 0.0f);
    // Alpha 0 merely makes the header invisible; without this it could still take presses.
    EXPECT_FALSE(header->interactable());
}

TEST_F(SystemScreensTest, DeveloperMenuMendsBackgroundOverNoDesignersAndUnlockAllRule) {
    UI::DebugMenuScreen* menu = ui->DebugMenuScreen();
    menu->Load();
    StepSeconds(0.6f);
    // The fixture's catalogue has no designers: nothing to step through, nothing to divide by.
    menu->OnPressToggleBackground();
    // With no designers the index stays 0 and the override stays off, so the press leaves both at
    // their start values.
    EXPECT_EQ(menu->CurrentGameBackground(), 0);
    EXPECT_FALSE(UI::DebugMenuScreen::BackgroundOverride());

    // Shoes must still be locked at this point, or the press below would prove nothing.
    ASSERT_FALSE(gameManager->HasUnlockedAllLevels());
    EXPECT_EQ(menu->unlockAllShoesButtonLabel->text(), "Unlock all shoes");
    menu->OnPressUnlockAllShoes();
    EXPECT_TRUE(gameManager->HasUnlockedAllLevels());
    EXPECT_TRUE(menu->HasCompletedAllLevels()) << "the same rule as the game manager's";
    EXPECT_EQ(menu->unlockAllShoesButtonLabel->text(), "All shoes unlocked");

    const float before = userData->CurrentCurrency();
    menu->OnPressAddCash();
    // The amount is read from the menu, so the check still holds when cashToAdd is given another
    // value.
    EXPECT_FLOAT_EQ(userData->CurrentCurrency(), before + menu->cashToAdd);
}

} // namespace
