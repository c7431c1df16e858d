// The game manager in a small scene of its real collaborators: save store (in memory), dispatcher,
// catalogue (a level library built here, the other libraries shipped), A/B flags, player state.

#include "framework/Save/SaveManager.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "game/state/ABTestingManager.h"
#include "game/state/AnalyticsManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "services/ads/AdsManager.h"
#include "services/ads/PelloraAdMediator.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLAttributionProvider.h"
#include "services/publisher/PLEventFile.h"
#include "tests/support/SceneFixture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Vantorra::Ads::RewardedAdTrigger;
using Vantorra::Ads::ShowResult;
using Vantorra::Data::DesignData;
using Vantorra::Data::DesignType;
using Vantorra::Data::LevelData;
using Vantorra::Data::NormalLevelData;
using Vantorra::Data::VIPLevelData;
using Vantorra::Game::GameManager;
using Vantorra::Game::SavedShoeTexturePaths;
using Vantorra::Game::UserData;

// Rows are brace-initialised by position, so the field order is part of their meaning: {"C", 5,
// false, true} puts C on the special shelf, while {"E", 10, true} makes E fake. Trailing fields
// that are left out keep their defaults.
struct LevelRow {
    std::string id;
    int designsToUnlock = 0;
    bool fake = false;
    bool specialShelf = false;
};

std::shared_ptr<DesignData> Design(const std::string& id, DesignType type) {
    auto design = std::make_shared<DesignData>();
    design->SetId(id);
    design->designType = type;
    return design;
}

// Builds a level in memory, for tests that need one the level library does not hold: the debug
// level and the stray level. The caller's shared pointer owns it, so it must outlive every raw
// pointer handed to the game.
template <typename T> std::shared_ptr<T> Level(const LevelRow& row) {
    auto level = std::make_shared<T>();
    level->SetId(row.id);
    level->name = row.id;
    level->designsToUnlock = row.designsToUnlock;
    level->isFakeData = row.fake;
    level->designs = {Design("D1", DesignType::Guided), Design("D2", DesignType::FreeStyle),
                      Design("D3", DesignType::FreeStyle)};
    // The compile-time check drops this assignment for other level types, which therefore need no
    // specialShelfLevel field.
    if constexpr (std::is_same_v<T, NormalLevelData>) level->specialShelfLevel = row.specialShelf;
    return level;
}

// Fills all three paths in the order base, metallic, normal, so "A_D1" gives A_D1.png,
// A_D1_Metallic.png and A_D1_Normal.png. The metallic path is filled even without premium paint,
// so an empty one in a stored record shows that the game manager dropped it.
SavedShoeTexturePaths Paths(const std::string& stem) {
    return {stem + ".png", stem + "_Metallic.png", stem + "_Normal.png"};
}

// The threshold and speed-up tests have these numbers worked into their expectations: playable
// steps at 0, 3 and 8, a special shelf level at 5 and a fake one at 10. Changing a row means
// recalculating those expectations.
const std::vector<LevelRow> kDefaultLevels = {
    {"A", 0}, {"B", 3}, {"C", 5, false, true}, {"D", 8}, {"E", 10, true}};

// SetUp does not start the game. Each test calls StartGame itself, so it can first go offline or
// subscribe to events that fire during start-up.
class GameManagerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Application::SetInternetReachable(true);
    }
    void TearDown() override {
        // Reachability is application-wide state and several tests switch it off, so it is put
        // back here even when an assertion ended the test early.
        engine::Application::SetInternetReachable(true);
        SceneFixture::TearDown();
        engine::PlayerPrefs::SetStore(nullptr);
        // An empty folder means StartGame never ran. realAssets is then empty too and must not be
        // installed as the assets root. The scene is torn down first, then the root is restored,
        // and only then is the private copy deleted, so the root does not point at a removed
        // directory.
        if (!folder.empty()) {
            engine::Resources::SetAssetsRoot(realAssets);
            std::filesystem::remove_all(folder);
        }
    }

    /// Builds the managers in the game's order over a catalogue of the shipped libraries and a level
    /// library of `levels` (each with designs D1 guided, D2 and D3 free style, plus one VIP level
    /// "VIP"), then steps until the game manager reached the store or its first level.
    void StartGame(const std::vector<LevelRow>& levels = kDefaultLevels) {
        // The catalogue has to be on disk and the assets root switched before the content manager
        // is created, or the managers would start on the shipped levels.
        WriteCatalogue(levels);
        {
            engine::Scene::BuildScope scope(engine->GetScene());
            engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
            engine::GameObject::Create("Dispatcher")->AddComponent<Kestrion::Utils::MainThreadDispatcher>();
            engine::GameObject::Create("Content")->AddComponent<Vantorra::Data::ContentManager>();
            auto* ab =
                engine::GameObject::Create("AB")->AddComponent<Vantorra::Analytics::ABTestingManager>();
            user = engine::GameObject::Create("UserData")->AddComponent<UserData>();
            game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            game->abTestingManager = ab;
            game->userData = user;
        }
        // Start-up spans several frames, and loaded user data alone is not enough: the game
        // manager must also have settled on the store or a level. The limit of 120 steps keeps a
        // start that never settles from hanging the run; the assertions below then report which
        // part is missing.
        for (int frame = 0;
             frame < 120 && !(user->IsDataLoaded() && (game->IsSceneSetToStore() || game->LevelInProgress()));
             ++frame)
            Step();
        ASSERT_TRUE(user->IsDataLoaded());
        ASSERT_TRUE(game->IsSceneSetToStore() || game->LevelInProgress());
        ASSERT_NE(game->LevelLibrary(), nullptr);
    }

    // The game reloads the level library from its asset when the remote values arrive, so the test
    // levels are written as that asset in a private copy of the shipped catalogue.
    void WriteCatalogue(const std::vector<LevelRow>& levels) {
        // Remembered for TearDown. StartGame should run once per test, because a second call would
        // record the private copy as the real root.
        realAssets = engine::Resources::AssetsRoot();
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process. In process 4711 the first folder is
        // gamemanager-test-4711-1.
        folder = std::filesystem::temp_directory_path() /
                 ("gamemanager-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder / "Content");
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(realAssets) / "Content")) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 is a prefix test, so every shipped file whose name starts with
            // LevelLibrary is left out and cannot compete with the one written below.
            if (name.rfind("LevelLibrary", 0) == 0) continue;
            std::filesystem::copy_file(entry.path(), folder / "Content" / name);
        }
        // D1 comes first on purpose: the first start and the debug level are both expected to open
        // a level's first design.
        auto designs = nlohmann::ordered_json::array({{{"id", "D1"}, {"designType", "Guided"}},
                                                      {{"id", "D2"}, {"designType", "FreeStyle"}},
                                                      {{"id", "D3"}, {"designType", "FreeStyle"}}});
        nlohmann::ordered_json normal = nlohmann::ordered_json::array();
        for (const LevelRow& row : levels)
            normal.push_back({{"id", row.id},
                              {"name", row.id},
                              {"isFakeData", row.fake},
                              {"designs", designs},
                              {"designsToUnlock", row.designsToUnlock},
                              {"specialShelfLevel", row.specialShelf}});
        // The VIP level carries no unlock threshold and no shelf flag, and it sits in its own
        // list, so it is numbered apart from the normal levels.
        nlohmann::ordered_json vip = nlohmann::ordered_json::array(
            {{{"id", "VIP"}, {"name", "VIP"}, {"isFakeData", false}, {"designs", designs}}});
        nlohmann::ordered_json library = {{"constants", nlohmann::ordered_json::object()},
                                          {"normalLevelData", normal},
                                          {"vipLevelData", vip}};
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the assets root is pointed at the folder.
        std::ofstream(folder / "Content" / "LevelLibrary.json") << library.dump(1);
        engine::Resources::SetAssetsRoot(folder.string());
    }

    // Looks the level up in the current library on each call instead of keeping pointers, since
    // the library can be reloaded. The result is null for an unknown id and belongs to the
    // library, not to the caller.
    LevelData* Find(const std::string& id) const { return game->LevelLibrary()->GetLevelFromId(id); }
    DesignData* FindDesign(const std::string& level, const std::string& design) const {
        return game->LevelLibrary()->GetDesignFromId(level, design);
    }

    std::string realAssets;
    std::filesystem::path folder;
    // Both pointers are set by StartGame and do not own their components, which belong to objects
    // in the scene.
    UserData* user = nullptr;
    GameManager* game = nullptr;
};

// ---- start-up ------------------------------------------------------------------------------------

TEST_F(GameManagerTest, FirstStartGoesStraightIntoTheFirstGuidedDesign) {
    std::vector<std::string> started;
    // Subscribed before StartGame because the first level starts while StartGame is still
    // stepping.
    engine::Subscription listen(GameManager::OnLevelStarted, [&](LevelData* level, DesignData* design) {
        // A level can start without a design, so the pointer is checked before its id is read.
        started.push_back(level->Id() + "/" + (design ? design->Id() : "-"));
    });
    StartGame();
    // Comparing the whole list also catches a second start, which a check of the last event alone
    // would miss.
    EXPECT_EQ(started, std::vector<std::string>{"A/D1"});
    EXPECT_TRUE(game->LevelInProgress());
    EXPECT_FALSE(game->IsSceneSetToStore());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::multiTouchEnabled());
}

TEST_F(GameManagerTest, OfflineFirstStartStaysInTheStore) {
    // Must come before StartGame, which is where the choice between the first level and the store
    // is made. Other tests use the same switch to begin in the store with no current level.
    engine::Application::SetInternetReachable(false);
    StartGame();
    EXPECT_TRUE(game->IsSceneSetToStore());
    EXPECT_FALSE(game->LevelInProgress());
    EXPECT_TRUE(game->CurrentLevelId().empty());

    // Nothing was loaded in this run, so a reload has nothing to do.
    int starts = 0;
    engine::Subscription listen(GameManager::OnLevelStarted, [&](LevelData*, DesignData*) { ++starts; });
    // The argument marks the level as failed. That flag is set even though there is no level to
    // replay, so the two effects are checked separately.
    game->ReloadLevel(true);
    EXPECT_TRUE(game->HasFailedLevel());
    EXPECT_EQ(starts, 0);
}

TEST_F(GameManagerTest, ASecondGameManagerDestroysItselfAndTheFirstKeepsRunning) {
    StartGame();
    // A Ref turns false once its object is destroyed, so it can still be tested after the step,
    // when a raw pointer would dangle.
    engine::Ref<GameManager> second = engine::GameObject::Create("Second")->AddComponent<GameManager>();
    Step();
    EXPECT_EQ(GameManager::Instance(), game);
    EXPECT_FALSE(second);
    EXPECT_TRUE(game->isActiveAndEnabled());
}

// ---- loading levels ------------------------------------------------------------------------------

TEST_F(GameManagerTest, LoadLevelWithAnUnknownIdThrowsNamingItAndChangesNothing) {
    engine::Application::SetInternetReachable(false);
    StartGame();
    // The three ids cover one that does not exist, an empty one, and one that is in the catalogue
    // but marked fake. All must be refused in the same way.
    for (const std::string id : {"Nope", "", "E" /* fake levels are not playable */}) {
        try {
            game->LoadLevel(id, "D1");
            // ADD_FAILURE does not end the test, so the remaining ids are still tried.
            ADD_FAILURE() << "no exception for '" << id << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Could not load level with ID " + id);
        }
        // The exception must come before any state changes: no current level, no level in
        // progress, and the store still showing.
        EXPECT_TRUE(game->CurrentLevelId().empty());
        EXPECT_FALSE(game->LevelInProgress());
        EXPECT_TRUE(game->IsSceneSetToStore());
    }
}

TEST_F(GameManagerTest, LoadLevelPicksTheDesignByIdOrNone) {
    engine::Application::SetInternetReachable(false);
    StartGame();
    DesignData* startedWith = nullptr;
    engine::Subscription listen(GameManager::OnLevelStarted,
                                [&](LevelData*, DesignData* design) { startedWith = design; });
    game->LoadLevel("B", "D2");
    EXPECT_EQ(startedWith, FindDesign("B", "D2"));
    EXPECT_EQ(game->CurrentDesignId(), "D2");
    // An unknown design is not an error, unlike an unknown level: the level starts with a null
    // design. startedWith still holds D2 from the load before, so finding null below proves that
    // the event was raised a second time.
    game->LoadLevel("B", "Missing");
    EXPECT_EQ(startedWith, nullptr);
    EXPECT_EQ(game->CurrentLevelId(), "B");
}

TEST_F(GameManagerTest, TheCataloguesDebugLevelLoadsWithItsFirstDesign) {
    engine::Application::SetInternetReachable(false);
    StartGame();
    auto debug = Level<NormalLevelData>({"DebugShoe", 0});
    // The debug level sits in the library's constants, outside the normal level list. LoadLevel
    // must find it there by id, and it ignores the requested D3 in favour of the first design, D1.
    game->GameLibrary()->MutableConstants().debugLevelData = debug;
    game->LoadLevel("DebugShoe", "D3");
    EXPECT_EQ(game->CurrentLevelId(), "DebugShoe");
    EXPECT_EQ(game->CurrentDesignId(), "D1");
    game->GameLibrary()->MutableConstants().debugLevelData = nullptr;
}

TEST_F(GameManagerTest, AudioAdsAreCountedUpToTheSessionAllowance) {
    engine::Application::SetInternetReachable(false);
    StartGame();
    // Read from the catalogue so that the test survives a change of the shipped value. The loop
    // makes two starts beyond it: with an allowance of 3 there are five loads and the count must
    // stop at 3.
    const int allowance = game->GameLibrary()->GetConstants().audioAdsPerSession;
    for (int start = 0; start < allowance + 2; ++start)
        game->LoadLevel("A", "D1");
    EXPECT_EQ(user->AudioAdsThisSession(), allowance);
}

TEST_F(GameManagerTest, GoToStoreEndsTheLevelAndReloadReplaysTheLastOne) {
    StartGame(); // first start: A/D1 is in progress
    // Returning to the store ends the level but must not forget it, because ReloadLevel takes the
    // last level and design from what the game manager remembers.
    game->GoToStore();
    EXPECT_FALSE(game->LevelInProgress());
    EXPECT_TRUE(game->IsSceneSetToStore());
    std::string replayed;
    engine::Subscription listen(GameManager::OnLevelStarted, [&](LevelData* level, DesignData* design) {
        replayed = level->Id() + "/" + design->Id();
    });
    game->ReloadLevel(false);
    EXPECT_EQ(replayed, "A/D1");
    EXPECT_TRUE(game->LevelInProgress());
}

// ---- recording designs ---------------------------------------------------------------------------

struct Completion {
    std::string level;
    std::string design;
    int rating;
    bool premium;
};

struct CompletionCase {
    const char* name;
    // Completions played before the listener is attached. They shape the stored records but do not
    // appear among the checked events.
    std::vector<Completion> before;
    Completion completion;
    bool expectEvent;
    int expectDesignsOfLevel; // design records of the completed level afterwards; -1: no record
    int expectRating;         // stored rating of the completed design; ignored without a record
    bool expectMetallic;      // the metallic texture path is set
    int expectCompletedCount; // normal designs counted for progress
};

class SetLevelCompletedTable : public GameManagerTest,
                               public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(SetLevelCompletedTable, RecordsTheDesignAndAnnouncesIt) {
    const CompletionCase& c = GetParam();
    engine::Application::SetInternetReachable(false);
    StartGame();
    // Sends one completion through SetLevelCompleted with pointers looked up afresh and texture
    // names built from both ids, so B with D1 is saved as B_D1.png and so on.
    auto record = [&](const Completion& done) {
        LevelData* level = Find(done.level);
        DesignData* design = level ? FindDesign(done.level, done.design) : nullptr;
        game->SetLevelCompleted(level, design, done.rating, Paths(done.level + "_" + done.design),
                                done.premium);
    };
    for (const Completion& done : c.before)
        record(done);

    std::vector<std::string> events;
    engine::Subscription listen(
        GameManager::OnLevelComplete, [&](LevelData* level, DesignData* design, int score) {
            events.push_back(level->Id() + "/" + design->Id() + "/" + std::to_string(score));
        });
    // Capture begins after the earlier completions, so a warning found in it comes from the
    // completion under test.
    engine::LogCapture capture;
    if (Find(c.completion.level) != nullptr) {
        record(c.completion);
    } else {
        // A level record the catalogue does not know, as a stale screen might still hold one.
        auto stray = Level<NormalLevelData>({c.completion.level, 0});
        // SetLevelCompleted must judge the level by whether the catalogue knows it, not by whether
        // the pointer is valid: stray is a complete level with its own designs, yet nothing may be
        // recorded or announced for it.
        game->SetLevelCompleted(stray.get(), stray->designs.front().get(), c.completion.rating,
                                Paths("stray"), c.completion.premium);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, c.completion.level));
    }

    const Completion& done = c.completion;
    if (c.expectEvent) {
        // The event carries the rating of this play, not the best one stored. In
        // RepeatedDesignWorseRating it reads A/D1/1 while the record keeps 4.
        EXPECT_EQ(events, std::vector<std::string>{done.level + "/" + done.design + "/" +
                                                   std::to_string(done.rating)});
    } else {
        EXPECT_TRUE(events.empty());
    }
    auto* levelRecord = user->GetCompletedLevel(done.level);
    if (c.expectDesignsOfLevel < 0) {
        EXPECT_EQ(levelRecord, nullptr);
    } else {
        ASSERT_NE(levelRecord, nullptr);
        EXPECT_EQ(static_cast<int>(levelRecord->Designs.size()), c.expectDesignsOfLevel);
        auto* designRecord = user->GetCompletedDesign(done.level, done.design);
        ASSERT_NE(designRecord, nullptr);
        EXPECT_EQ(designRecord->Rating, c.expectRating);
        EXPECT_EQ(designRecord->SavedTexturePath, done.level + "_" + done.design + ".png");
        // Unlike the rating, which keeps its best value, the metallic path follows the latest
        // completion: a replay with premium paint fills it and a replay without clears it.
        EXPECT_EQ(!designRecord->SavedMetallicTexturePath.empty(), c.expectMetallic);
    }
    // Repeats count once and VIP designs do not count: after A/D1 and VIP/D1 the count is still 1.
    EXPECT_EQ(user->GetCompletedDesignCount(), c.expectCompletedCount);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SetLevelCompletedTable,
    ::testing::Values(
        CompletionCase{"NewLevel", {}, {"A", "D1", 3, false}, true, 1, 3, false, 1},
        CompletionCase{"NewDesignOfCompletedLevel",
                       {{"A", "D1", 3, false}},
                       {"A", "D2", 4, false},
                       true,
                       2,
                       4,
                       false,
                       2},
        CompletionCase{"RepeatedDesignBetterRating",
                       {{"A", "D1", 2, false}},
                       {"A", "D1", 5, false},
                       true,
                       1,
                       5,
                       false,
                       1},
        CompletionCase{"RepeatedDesignWorseRating",
                       {{"A", "D1", 4, false}},
                       {"A", "D1", 1, false},
                       true,
                       1,
                       4,
                       false,
                       1},
        CompletionCase{"WithPremiumPaint", {}, {"B", "D1", 3, true}, true, 1, 3, true, 1},
        CompletionCase{"RepeatedWithoutPremiumClearsIt",
                       {{"B", "D1", 3, true}},
                       {"B", "D1", 3, false},
                       true,
                       1,
                       3,
                       false,
                       1},
        CompletionCase{
            "RepeatedWithPremiumFillsIt", {{"B", "D1", 3, false}}, {"B", "D1", 3, true}, true, 1, 3, true, 1},
        CompletionCase{"VIPLevel", {{"A", "D1", 3, false}}, {"VIP", "D1", 5, false}, true, 1, 5, false, 1},
        CompletionCase{
            "UnknownLevel", {{"A", "D1", 3, false}}, {"Gone", "D1", 5, false}, false, -1, 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, LevelCompleteEndsTheLevelAndRecordsTheDesign) {
    StartGame(); // A/D1 in progress
    int events = 0;
    engine::Subscription listen(GameManager::OnLevelComplete,
                                [&](LevelData*, DesignData*, int) { ++events; });
    // Goes through LevelComplete, the full end of a level, instead of SetLevelCompleted. It must
    // end the level, raise the event a single time and store the record, and it has to accept a
    // null last argument.
    game->LevelComplete(Find("A"), FindDesign("A", "D1"), 4, 0.8f, Paths("A_D1"), false, nullptr);
    EXPECT_FALSE(game->LevelInProgress());
    EXPECT_EQ(events, 1);
    ASSERT_TRUE(user->HasCompletedDesign("A", "D1"));
}

// ---- analytics -----------------------------------------------------------------------------------

TEST_F(GameManagerTest, AnalyticsTurnsLevelAndRewardedEventsIntoHubEventsWithLevelIds) {
    StartGame();
    const std::string previousData = engine::Application::persistentDataPath();
    // Moves the event file into the test's own folder, so that TearDown deletes it with the rest.
    // The file is reset after each change of the path, here and at the end.
    engine::Application::SetPersistentDataPath((folder / "data").string());
    Pellora::PLEventFile::Reset();
    // Progression and design events share one list, so their order relative to each other is
    // checked as well.
    std::vector<std::string> events;
    auto progression = Pellora::PLAnalytics::ProgressionEvent.Add(
        [&](Pellora::LevelStatus status, const std::string& level, const std::string& design, int score) {
            events.push_back(std::string(Pellora::ToString(status)) + " " + level + " " + design + " " +
                             std::to_string(score));
        });
    auto design = Pellora::PLAnalytics::DesignEventSimple.Add(
        [&](const std::string& id, float value) { events.push_back(id + " " + std::to_string(value)); });
    auto* attribution = engine::GameObject::Create("~Pellora.PLAttributionProvider")
                            ->AddComponent<Pellora::PLAttributionProvider>();
    // The analytics components are created after StartGame, so the A/D1 start of the first run is
    // not among the expected events.
    engine::GameObject::Create("AnalyticsManager")->AddComponent<Vantorra::Analytics::AnalyticsManager>();
    auto* tracking = engine::GameObject::Create("AttributionLevelTracking")
                         ->AddComponent<Vantorra::Analytics::AttributionLevelTracking>();
    // Pairs a level number with the token to send when that level is completed. C is third in the
    // library, so completing it must send both entries for 3, while "fourth" must stay out because
    // D is not completed here.
    tracking->levelTrackingData = {{3, "third-a"}, {4, "fourth"}, {3, "third-b"}};

    game->LoadLevel("C", "D1");
    game->LevelComplete(Find("C"), FindDesign("C", "D1"), 4, 0.8f, Paths("C_D1"), false, nullptr);
    game->LoadLevel("VIP", "D2");
    game->LevelComplete(Find("VIP"), FindDesign("VIP", "D2"), 2, 0.8f, Paths("VIP_D2"), false, nullptr);
    // A start without a design and a completion without a level must add nothing to the list. The
    // rewarded events that follow do accept a null level and leave the level part of their id
    // empty.
    GameManager::OnLevelStarted.Raise(Find("A"), nullptr);
    GameManager::OnLevelComplete.Raise(nullptr, FindDesign("A", "D1"), 3);
    GameManager::OnRewardedAdStarted.Raise(nullptr, RewardedAdTrigger::DailyGift);
    GameManager::OnRewardedAdComplete.Raise(Find("B"), RewardedAdTrigger::BonusReward, ShowResult::Finished);
    // Level numbers are positions counted from one, with VIP levels counted separately: C becomes
    // Level003 and VIP becomes VIPLevel001. A start reports -1 as its score, and std::to_string
    // prints a float with six decimals.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "Start Level003 D1 -1", "Complete Level003 D1 4", "Start VIPLevel001 D2 -1",
                          "Complete VIPLevel001 D2 2", "RewardedAdStarted:DailyGift: 0.000000",
                          "RewardedAdComplete:BonusReward:Level002 0.000000"}));

    // Both entries of the completed level number reach attribution, in list order.
    std::vector<std::string> tokens;
    std::ifstream file(Pellora::PLEventFile::Path());
    for (std::string line; std::getline(file, line);) {
        const auto evt = nlohmann::json::parse(line)["evt"].get<std::string>();
        // The file holds one JSON object per line and can contain other events, so just the tokens
        // configured above are collected.
        if (evt.rfind("third", 0) == 0 || evt == "fourth") tokens.push_back(evt);
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"third-a", "third-b"}));

    // Refused analytics consent where it is asked: attribution forgets the user and tracking is limited;
    // the ads manager hears the ad answer.
    Vantorra::Ads::AdsManager* ads = nullptr;
    {
        engine::Scene::BuildScope scope(engine->GetScene());
        engine::GameObject* adsObject = engine::GameObject::Create("AdsManager");
        auto* mediator = adsObject->AddComponent<Vantorra::Ads::PelloraAdMediator>();
        ads = adsObject->AddComponent<Vantorra::Ads::AdsManager>();
        ads->adMediator = mediator;
    }
    user->SetGDPRConsentRequired(true);
    user->SetConsent(false, false);
    game->SetAllConsentSettings();
    EXPECT_TRUE(attribution->UserForgotten());
    EXPECT_TRUE(Vantorra::Analytics::AnalyticsManager::LimitUserTracking());
    // The optional tells a forwarded refusal from an answer that was never forwarded, which would
    // be empty.
    EXPECT_EQ(ads->ForwardedConsent(), std::optional<bool>(false));
    // A later consent must undo the limit and reach the ads manager too, so the settings cannot be
    // applied just once.
    user->SetConsent(true, true);
    game->SetAllConsentSettings();
    EXPECT_FALSE(Vantorra::Analytics::AnalyticsManager::LimitUserTracking());
    EXPECT_EQ(ads->ForwardedConsent(), std::optional<bool>(true));
    engine::Application::SetPersistentDataPath(previousData);
    Pellora::PLEventFile::Reset();
}

TEST_F(GameManagerTest, AccessoryTypesMapToTheirRewardedTriggers) {
    using Vantorra::Analytics::AnalyticsManager;
    using Vantorra::Data::AccessoryType;
    EXPECT_EQ(AnalyticsManager::GetTriggerForAccessory(AccessoryType::Laces), RewardedAdTrigger::ClaimLacesAccessory);
    EXPECT_EQ(AnalyticsManager::GetTriggerForAccessory(AccessoryType::ShoeBox), RewardedAdTrigger::ClaimShoeboxAccessory);
    EXPECT_EQ(AnalyticsManager::GetTriggerForAccessory(AccessoryType::PremiumPaint), RewardedAdTrigger::ClaimPaintAccessory);
    EXPECT_EQ(AnalyticsManager::GetTriggerForAccessory(AccessoryType::Brush), RewardedAdTrigger::ClaimBrushAccessory);
    // The value 9 matches none of the types mapped above and must fall back to Unknown.
    EXPECT_EQ(AnalyticsManager::GetTriggerForAccessory(static_cast<AccessoryType>(9)), RewardedAdTrigger::Unknown);
}

// ---- rewarded videos -----------------------------------------------------------------------------

enum class MediatorStep { Reward, Finished, Skipped, Failed };

// steps is the script of callbacks the mediator fires, in order, and expectAnswers is the exact
// sequence the requester must receive. A case without a mediator needs an empty script, because no
// callbacks are ever handed over.
struct AdCase {
    const char* name;
    bool hasMediator;
    std::vector<MediatorStep> steps;
    std::vector<bool> expectAnswers;
    int expectCompleteEvents;
};

class RewardedVideoTable : public GameManagerTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(RewardedVideoTable, TellsTheRequesterOnce) {
    const AdCase& c = GetParam();
    StartGame();
    GameManager::RewardedAdCloseCallback close;
    GameManager::RewardClaimedCallback reward;
    if (c.hasMediator) {
        game->SetRewardedAdShow(
            [&](GameManager::RewardedAdCloseCallback onClose, GameManager::RewardClaimedCallback onReward) {
                close = std::move(onClose);
                reward = std::move(onReward);
            });
    }
    std::vector<std::string> started;
    std::vector<ShowResult> completed;
    engine::Subscription onStart(
        GameManager::OnRewardedAdStarted, [&](LevelData* level, RewardedAdTrigger trigger) {
            started.push_back((level ? level->Id() : "-") + "/" + Vantorra::Ads::ToString(trigger));
        });
    engine::Subscription onComplete(GameManager::OnRewardedAdComplete,
                                    [&](LevelData*, RewardedAdTrigger trigger, ShowResult result) {
                                        EXPECT_EQ(trigger, RewardedAdTrigger::DailyGift);
                                        completed.push_back(result);
                                    });

    std::vector<bool> answers;
    game->ShowRewardedVideo([&](bool granted) { answers.push_back(granted); }, RewardedAdTrigger::DailyGift);
    // The start is announced even when no mediator is set. The level is A because the first start
    // left A/D1 in progress.
    EXPECT_EQ(started, std::vector<std::string>{"A/DailyGift"});
    for (MediatorStep step : c.steps) {
        switch (step) {
        case MediatorStep::Reward:
            reward();
            break;
        case MediatorStep::Finished:
            close(ShowResult::Finished);
            break;
        case MediatorStep::Skipped:
            close(ShowResult::Skipped);
            break;
        case MediatorStep::Failed:
            close(ShowResult::Failed);
            break;
        }
    }
    // Comparing the full list proves that the requester is answered a single time, whichever
    // callback comes first and however many follow.
    EXPECT_EQ(answers, c.expectAnswers);
    EXPECT_EQ(static_cast<int>(completed.size()), c.expectCompleteEvents);
    for (ShowResult result : completed)
        EXPECT_EQ(result, ShowResult::Finished);
}

using S = MediatorStep;
// The reward settles the answer, while the completion event depends on the close result.
// RewardThenSkipped therefore answers true but announces no completion, and in
// RewardAfterCloseIsIgnored the skip has already answered false, so the late reward changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Protocol, RewardedVideoTable,
    ::testing::Values(AdCase{"RewardThenFinished", true, {S::Reward, S::Finished}, {true}, 1},
                      AdCase{"SkippedWithoutReward", true, {S::Skipped}, {false}, 0},
                      AdCase{"FailedWithNoAdReady", true, {S::Failed}, {false}, 0},
                      AdCase{"RewardThenSkipped", true, {S::Reward, S::Skipped}, {true}, 0},
                      AdCase{"RepeatedCallbacksAreIgnored",
                             true,
                             {S::Reward, S::Reward, S::Finished, S::Finished, S::Failed},
                             {true},
                             1},
                      AdCase{"RewardAfterCloseIsIgnored", true, {S::Skipped, S::Reward}, {false}, 0},
                      AdCase{"NoMediatorFailsAtOnce", false, {}, {false}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- post-level ad step --------------------------------------------------------------------------

TEST_F(GameManagerTest, TryShowAdRunsTheContinuationAtTheNextDrainAndNotBefore) {
    StartGame();
    int calls = 0;
    std::vector<int> seenBeforeDrain;
    // The render stage runs before the dispatcher drains within a step, so the hook records how
    // often the continuation had run by then.
    const auto hook =
        engine->AddStageHook(engine::FrameStage::Render, [&](float) { seenBeforeDrain.push_back(calls); });
    game->TryShowAd(3, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Step();
    // In the first step the hook sees 0, then the drain runs the continuation and the count
    // becomes 1. The second step must not run it again.
    EXPECT_EQ(seenBeforeDrain, std::vector<int>{0});
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 1);
    game->TryShowAd(3, nullptr); // an empty continuation is allowed
    Step();
    // The hook refers to local variables of this test, so it must be gone before they are.
    engine->RemoveStageHook(engine::FrameStage::Render, hook);
}

// ---- progress thresholds -------------------------------------------------------------------------

struct ThresholdCase {
    const char* name;
    std::vector<std::string> unlocked; // beyond the default unlock of "A"
    float expectNext;
    float expectLatest;
    bool expectAll;
};

class ThresholdTable : public GameManagerTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTable, FollowTheUnlockedLevels) {
    const ThresholdCase& c = GetParam();
    engine::Application::SetInternetReachable(false);
    StartGame(); // A 0, B 3, C 5 special shelf, D 8, E 10 fake
    for (const std::string& id : c.unlocked)
        user->SetLevelUnlocked(id);
    // An empty list clears the marks. Marked levels are left out of the latest unlock, which would
    // distort the expected values.
    user->UpdateMarkedLevels({});
    EXPECT_FLOAT_EQ(game->GetNextLevelUnlock(), c.expectNext);
    EXPECT_FLOAT_EQ(game->GetLatestLevelUnlock(), c.expectLatest);
    EXPECT_EQ(game->HasUnlockedAllLevels(), c.expectAll);
}

// With B unlocked, C at 5 is passed over, so the next step is D at 8 and the latest is 3. With B
// and D unlocked, next is 0 because no regular level remains, yet C still keeps the "all" answer
// false. E is fake and stays locked even in the case that counts as everything.
INSTANTIATE_TEST_SUITE_P(Progress, ThresholdTable,
                         ::testing::Values(ThresholdCase{"OnlyTheFirst", {}, 3, 0, false},
                                           ThresholdCase{"SpecialShelfIsNeverNext", {"B"}, 8, 3, false},
                                           ThresholdCase{"AllButSpecial", {"B", "D"}, 0, 8, false},
                                           ThresholdCase{"Everything", {"B", "C", "D"}, 0, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, LevelsUnlockedAheadOfProgressAreMarkedAndLeftOutOfTheLatest) {
    engine::Application::SetInternetReachable(false);
    StartGame();
    user->SetLevelUnlocked("C"); // the store opened the special shelf early
    // No design is completed yet and C needs 5, so it is ahead of progress and gets marked. The
    // latest unlock then stays at A's 0 instead of moving to 5.
    game->CheckForDataChange();
    EXPECT_EQ(user->MarkedLevels(), std::vector<std::string>{"C"});
    EXPECT_FLOAT_EQ(game->GetLatestLevelUnlock(), 0.0f);
}

struct SpeedUpCase {
    float next, latest, current, percentage, expect;
};

TEST(GameManagerSpeedUp, AddsTheSmallerOfTheShareAndTheRemainderButNeverTakesAway) {
    // The share is (next - latest) * percentage, here (10 - 5) * 0.5 = 2.5, and the remainder is
    // next - current. At 6 the remainder is 4, so 2.5 is added; at 9 it is 1, so 1 is added. With
    // next at 0 the remainder is negative and the result is held at 0.
    const SpeedUpCase cases[] = {
        {10, 5, 9, 0.5f, 1.0f},  // the remainder is smaller
        {10, 5, 6, 0.5f, 2.5f},  // the share is smaller
        {10, 5, 10, 0.5f, 0.0f}, // already there
        {10, 5, 12, 0.5f, 0.0f}, // past the threshold: nothing, not a negative amount
        {0, 8, 9, 0.5f, 0.0f},   // every shoe unlocked
    };
    for (const SpeedUpCase& c : cases)
        EXPECT_FLOAT_EQ(GameManager::SpeedUpAmount(c.next, c.latest, c.current, c.percentage), c.expect)
            << c.next << " " << c.latest << " " << c.current;
}

TEST_F(GameManagerTest, WatchingTheSpeedUpAddsProgressTowardTheNextShoe) {
    engine::Application::SetInternetReachable(false);
    StartGame(); // next 3, latest 0
    const float share = game->GameLibrary()->GetConstants().shoeProgressPercentage;
    game->OnWatchIncreaseProgressRV(0.0f);
    // From 0 toward B at 3 the share is 3 times the catalogue's percentage, capped at the
    // remaining 3. A percentage of 0.5 would add 1.5.
    EXPECT_FLOAT_EQ(user->AddedProgressToNextLevel(), std::min(3.0f * share, 3.0f));

    // With every playable level unlocked there is no next threshold, so watching again must leave
    // the added progress as it was.
    for (const std::string id : {"B", "C", "D"})
        user->SetLevelUnlocked(id);
    const float before = user->AddedProgressToNextLevel();
    game->OnWatchIncreaseProgressRV(9.0f);
    EXPECT_FLOAT_EQ(user->AddedProgressToNextLevel(), before);
}

// Completion needs levels times designs per level: 5 * 4 = 20, so 19 is not enough. A catalogue
// with no levels needs 0 and counts as complete.
TEST(GameManagerGameComplete, NeedsEveryDesignOfEveryLevel) {
    EXPECT_FALSE(GameManager::IsGameComplete(19, 5, 4));
    EXPECT_TRUE(GameManager::IsGameComplete(20, 5, 4));
    EXPECT_TRUE(GameManager::IsGameComplete(0, 0, 4));
}

// ---- display shoes -------------------------------------------------------------------------------

TEST_F(GameManagerTest, SpawningAnUnknownDesignNamesIt) {
    engine::Application::SetInternetReachable(false);
    StartGame();
    try {
        game->SpawnShoeWithDesign("prefabs/Shoe_A", nullptr, "A", "NoSuchDesign", true);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // The message is searched for both ids instead of compared whole, so its wording can
        // change as long as it still names the design and the quoted level.
        EXPECT_NE(std::string(e.what()).find("NoSuchDesign"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("'A'"), std::string::npos);
    }
}

} // namespace
