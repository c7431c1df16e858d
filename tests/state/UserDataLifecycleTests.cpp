// The player state's life: the start-up waits, first-start defaults, the repair of a saved state,
// offline time, sessions and days.

#include "tests/state/UserDataFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace userdatatest;
using Strings = std::vector<std::string>;
using UserDataLifecycleTest = UserDataFixture;

// Adds the four conditions one at a time in different orders and checks before each one that
// nothing has been loaded yet. InitAB has to follow AB in every order, because ab is null until
// then.
TEST_F(UserDataLifecycleTest, DataIsLoadedOnlyOnceGameManagerCatalogueAndInitialisedABExist) {
    enum class Part { GameManager, Catalogue, AB, InitAB };
    const std::vector<std::vector<Part>> orders = {
        {Part::GameManager, Part::Catalogue, Part::AB, Part::InitAB},
        {Part::AB, Part::InitAB, Part::Catalogue, Part::GameManager},
        {Part::Catalogue, Part::GameManager, Part::AB, Part::InitAB},
        {Part::GameManager, Part::AB, Part::InitAB, Part::Catalogue},
    };
    // A game manager that wakes after the A/B component fetches the remote values itself, which
    // initialises the component; the orders keep that from deciding the test.
    for (std::size_t o = 0; o < orders.size(); ++o) {
        // The framework has already run SetUp once, so each round first takes that scene down, the
        // first round included.
        TearDown();
        SetUp();
        CreateStore();
        // Created before the parts it needs, so it has to wait for them and cannot simply find
        // them in place.
        UserData* data = CreateUserData();
        Vantorra::Analytics::ABTestingManager* ab = nullptr;
        for (std::size_t i = 0; i < orders[o].size(); ++i) {
            // On the last pass three of the four conditions hold, which shows for each order that
            // its final part alone still blocks loading.
            Step(3);
            EXPECT_FALSE(data->IsDataLoaded()) << "order " << o << " before part " << i;
            switch (orders[o][i]) {
            case Part::GameManager:
                CreateGameManager();
                break;
            case Part::Catalogue:
                CreateCatalogue();
                break;
            case Part::AB:
                ab = CreateAB(false);
                break;
            case Part::InitAB:
                ab->SetInitialized(true);
                break;
            }
        }
        // The same three frames are now enough, so the negative checks above did not hold merely
        // for lack of time.
        Step(3);
        EXPECT_TRUE(data->IsDataLoaded()) << "order " << o;
    }
}

TEST_F(UserDataLifecycleTest, FirstStartSetsDefaultsAndSavesOnceBeforeLoaded) {
    std::vector<bool> loadedAtSave;
    UserData* data = nullptr;
    // The handler captures the locals by reference. A save announced before the player state
    // exists finds data still null and is recorded as false.
    SaveManager::OnSave.Add(
        [&](const std::string&) { loadedAtSave.push_back(data && data->IsDataLoaded()); });
    CreateStore();
    CreateGameManager();
    CreateCatalogue();
    CreateAB(true);
    data = CreateUserData();
    EXPECT_FALSE(data->IsDataLoaded()) << "waits at least one frame";
    Step(3);
    ASSERT_TRUE(data->IsDataLoaded());
    // One element means a single save during the whole start-up, and its value means that the
    // state already reported itself loaded when that save was announced.
    EXPECT_EQ(loadedAtSave, std::vector<bool>{true});

    EXPECT_EQ(data->SessionCount(), 1);
    EXPECT_FLOAT_EQ(data->CurrentCurrency(), 0.0f);
    EXPECT_EQ(data->GetUnlockedAccessoryIds(), (Strings{"Box_Free", "Laces_White", "Box_Plain"}));
    EXPECT_EQ(data->GetUnlockedBrushIds(), (Strings{"Brush_Round", "Brush_Star"}));
    // Shoe_C needs three designs and none are completed. Shoe_Fake has no threshold either, yet
    // stays out because it is fake data, and the VIP level does not belong to this list.
    EXPECT_EQ(data->GetUnlockedLevelIds(), (Strings{"Shoe_A", "Shoe_B"}));
    EXPECT_EQ(data->SelectedLacesId(), "Laces_White");
    EXPECT_EQ(data->SelectedShoeBoxId(), "Box_Plain");
    EXPECT_EQ(data->SelectedBrushTypeId(), "Brush_Round");
    EXPECT_EQ(data->SelectedBrushSizeId(), "Size_M");
    // Only the local date is kept: the clock reads 10:00 local time, and the stored login is
    // midnight of that day.
    EXPECT_EQ(data->LastLogin(), engine::DateTime(2024, 3, 5, 0, 0, 0, 0, engine::DateTimeKind::Local));
    EXPECT_EQ(data->ChallengeLevels().size(), 0u) << "the challenge flag is off";
    // A first start fills this list even with the challenge flag off, whereas a saved list is left
    // as it is in that case.
    EXPECT_EQ(data->DailyBigRewardLevels().size(), 6u);
    EXPECT_EQ(data->AppVersion(), engine::Application::version());
    // Nothing has been watched yet, but the member is saved as an empty object and not as null.
    EXPECT_TRUE(StoredEntry()["adWatchCounts"].is_object());
}

// A saved state is repaired against the catalogue before anyone sees it loaded.
TEST_F(UserDataLifecycleTest, RepairOfSavedStates) {
    using Check = std::function<void(UserData&)>;
    // Each entry is seeded as the saved state, loaded with the given challenge flag and then
    // handed to check. Members that an entry leaves out count as missing from the save.
    const struct Case {
        const char* name;
        const char* entry;
        bool challenges;
        Check check;
    } cases[] = {
        {"null lists are empty lists",
         R"({"unlockedGiftIds": null, "completedLevels": null, "unlockedAccessoryIds": null,
             "unlockedBrushIds": null, "unlockedLevelIds": null, "offeredVIPLevels": null,
             "completedVIPLevels": null, "challengeLevels": null, "dailyBigRewardLevels": null,
             "dailyChallengeProgress": null, "weeklyBigRewardLevels": null, "weeklyChallengeProgress": null,
             "completedTutorials": null, "adWatchCounts": null, "unlockedEnvironmentIds": null})",
         true,
         [](UserData& d) {
             EXPECT_EQ(d.GetUnlockedBrushIds(), (Strings{"Brush_Round", "Brush_Star"}));
             EXPECT_EQ(d.GetUnlockedLevelIds(), (Strings{"Shoe_A", "Shoe_B"}));
             // A null list is treated as empty and then padded like a short one: 13 challenge
             // levels and six big rewards.
             EXPECT_EQ(d.ChallengeLevels().size(), 13u);
             EXPECT_EQ(d.WeeklyBigRewardLevels().size(), 6u);
             // Claiming a gift works on unlockedGiftIds, which was null in the save, so this also
             // shows that the repaired list can be used.
             d.OnGiftClaimed("Gift_1");
             EXPECT_EQ(d.CurrentGiftDay(), 2);
             // The repaired lists must also reach the saved document as arrays, or the next start
             // would read nulls again.
             for (const char* list :
                  {"unlockedGiftIds", "completedLevels", "offeredVIPLevels", "completedVIPLevels",
                   "dailyChallengeProgress", "weeklyChallengeProgress", "completedTutorials",
                   "unlockedEnvironmentIds"})
                 EXPECT_TRUE(StoredEntry()[list].is_array()) << list;
             EXPECT_TRUE(StoredEntry()["adWatchCounts"].is_object());
         }},
        {"unknown ids are dropped, the rest kept in order",
         R"({"unlockedBrushIds": ["Brush_Flat", "Brush_Gone", "", "Brush_Round"],
             "unlockedAccessoryIds": ["Laces_Red", "Laces_Gone", "Brush_Flat"],
             "unlockedEnvironmentIds": ["Env_Rug", "Env_Gone", " "],
             "selectedBrushTypeId": "Brush_Gone", "selectedLacesId": "Laces_Gone",
             "selectedShoeBoxId": "Box_Free", "selectedBrushSizeId": "Size_Gone"})",
         false,
         [](UserData& d) {
             // Brush_Gone and the empty id are dropped, Brush_Flat and Brush_Round keep their
             // saved order, and the missing default Brush_Star is appended.
             EXPECT_EQ(d.GetUnlockedBrushIds(), (Strings{"Brush_Flat", "Brush_Round", "Brush_Star"}));
             // Brush_Flat exists in the catalogue, but as a brush, so it is unknown in this list.
             // Laces_Red stays in front and the three defaults follow.
             EXPECT_EQ(d.GetUnlockedAccessoryIds(),
                       (Strings{"Laces_Red", "Box_Free", "Laces_White", "Box_Plain"}));
             EXPECT_EQ(d.UnlockedEnvironmentIds(), (Strings{"Env_Rug"}));
             // An unknown selection falls back to the default from the catalogue's constants, not
             // to the first unlocked item, which would be Brush_Flat here.
             EXPECT_EQ(d.SelectedBrushTypeId(), "Brush_Round");
             EXPECT_EQ(d.SelectedLacesId(), "Laces_White");
             EXPECT_EQ(d.SelectedShoeBoxId(), "Box_Free") << "an unlocked box stays selected";
             EXPECT_EQ(d.SelectedBrushSizeId(), "Size_M");
         }},
        {"valid selections stay, missing ones get the defaults",
         R"({"unlockedBrushIds": ["Brush_Flat"], "selectedBrushTypeId": "Brush_Flat",
             "selectedBrushSizeId": "Size_L"})",
         false,
         [](UserData& d) {
             // Brush_Flat is not a default, so this selection survives only because the saved list
             // has it unlocked.
             EXPECT_EQ(d.SelectedBrushTypeId(), "Brush_Flat");
             EXPECT_EQ(d.SelectedBrushSizeId(), "Size_L");
             EXPECT_EQ(d.SelectedLacesId(), "Laces_White");
             EXPECT_EQ(d.SelectedShoeBoxId(), "Box_Plain");
         }},
        {"nine completed designs unlock every level up to nine",
         R"({"unlockedLevelIds": [], "completedLevels": [
             {"LevelID": "Shoe_A", "Designs": [{"DesignID": "A1"}, {"DesignID": "A2"}, {"DesignID": "A3"},
                                              {"DesignID": "A4"}, {"DesignID": "A5"}]},
             {"LevelID": "Shoe_B", "Designs": [{"DesignID": "B1"}, {"DesignID": "B2"}, {"DesignID": "B3"},
                                              {"DesignID": "B4"}]}]})",
         false,
         [](UserData& d) {
             // Five designs of Shoe_A and four of Shoe_B make nine. The threshold is inclusive, so
             // Shoe_Nine opens and Shoe_Ten stays locked. A4, A5, B3 and B4 are not in the
             // catalogue, so the count goes by the saved records.
             EXPECT_EQ(d.GetUnlockedLevelIds(), (Strings{"Shoe_A", "Shoe_B", "Shoe_C", "Shoe_Nine"}));
         }},
        {"records of levels the catalogue dropped are pruned, fake ones stay",
         R"({"completedLevels": [{"LevelID": "Shoe_Gone", "Designs": [{"DesignID": "G1"}]}, null,
                                 {"LevelID": "Shoe_Fake", "Designs": []},
                                 {"LevelID": "Shoe_B", "Designs": [{"DesignID": "B1"}]}],
             "completedTutorials": ["PaintingTutorial", "", "  ", "LacingTutorial"]})",
         false,
         [](UserData& d) {
             Strings ids;
             for (const auto& level : d.GetCompletedLevels())
                 ids.push_back(level.LevelID);
             // The null record goes together with Shoe_Gone. Shoe_Fake stays without any designs,
             // because what counts is that the catalogue knows the level.
             EXPECT_EQ(ids, (Strings{"Shoe_Fake", "Shoe_B"}));
             // Names that are empty or consist of spaces only are dropped as well.
             EXPECT_EQ(d.CompletedTutorials(), (Strings{"PaintingTutorial", "LacingTutorial"}));
             EXPECT_EQ(StoredEntry()["completedLevels"].size(), 2u)
                 << "the start-up save has the pruned state";
         }},
        {"challenges off restart both periods",
         R"({"challengeLevels": [4, 4], "dailyChallengeIndex": 3, "weeklyChallengeIndex": 2,
             "dailyChallengeProgress": [{"ChallengeCategoryIndex": 1}],
             "dailyChallengeStart": "2024-01-01T00:00:00+01:00", "weeklyBigRewardLevels": [1]})",
         false,
         [](UserData& d) {
             // With the flag off the saved challenge levels and progress are cleared, the indexes
             // return to 0 and both periods start at the current moment, whatever start was saved.
             EXPECT_TRUE(d.ChallengeLevels().empty());
             EXPECT_EQ(d.DailyChallengeIndex(), 0);
             EXPECT_EQ(d.WeeklyChallengeIndex(), 0);
             EXPECT_TRUE(d.DailyChallengeProgress().empty());
             EXPECT_EQ(d.DailyChallengeStart(), engine::Clock::Now());
             EXPECT_EQ(d.WeeklyChallengeStart(), engine::Clock::Now());
             EXPECT_EQ(d.WeeklyBigRewardLevels(), std::vector<int>{1}) << "big-reward lists are left alone";
         }},
        {"challenges on pad the lists and keep longer ones",
         R"({"challengeLevels": [1, 2, 3, 4, 5], "dailyBigRewardLevels": [1, 1, 1, 1, 1, 1, 1, 1]})", true,
         [](UserData& d) {
             std::vector<int> padded = {1, 2, 3, 4, 5};
             // The five saved values stay in front and eight zeros follow, which makes 13.
             padded.resize(13, 0);
             EXPECT_EQ(d.ChallengeLevels(), padded);
             // Eight values are more than the six the list is padded to, and none are cut off.
             EXPECT_EQ(d.DailyBigRewardLevels().size(), 8u);
             // This list is missing from the entry, so it consists of padding alone.
             EXPECT_EQ(d.WeeklyBigRewardLevels(), std::vector<int>(6, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Seeding has to come after SetUp, which installs a new preferences store and with it
        // discards the previous case's document.
        SeedEntry(nlohmann::ordered_json::parse(c.entry));
        UserData* data = StartLoaded(c.challenges);
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(data->IsDataLoaded());
        c.check(*data);
    }
}

TEST_F(UserDataLifecycleTest, LegacyTextureNamesOfNormalDesignsAreMigratedBeforeLoaded) {
    // The data path is shared by the whole process, so the old value is kept and put back at the
    // end.
    const std::string previous = engine::Application::persistentDataPath();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("userdata-textures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Set before the player state starts, because the migration looks for the texture files during
    // start-up.
    engine::Application::SetPersistentDataPath(folder.string());
    // A legacy file whose PNG already exists is only relinked, so empty files are enough here.
    for (const char* name : {"Shoe_A_A1.texsav", "Shoe_A_A1.png", "VIP_One_V1.texsav", "VIP_One_V1.png"})
        std::ofstream(folder / name) << "";
    // Three situations in one save: a legacy name on a normal level, a name that is already a PNG
    // and must not change, and a legacy name on a VIP level.
    SeedEntry(nlohmann::ordered_json::parse(R"({
        "completedLevels": [{"LevelID": "Shoe_A", "Designs": [{"DesignID": "A1", "SavedTexturePath": "Shoe_A_A1.texsav"},
                                                             {"DesignID": "A2", "SavedTexturePath": "Shoe_A_A2.png"}]}],
        "completedVIPLevels": [{"LevelID": "VIP_One", "Designs": [{"DesignID": "V1",
                                                                  "SavedTexturePath": "VIP_One_V1.texsav"}]}]})"));
    UserData* data = StartLoaded();
    // These frames come on top of the three in StartLoaded and leave the migration time to finish.
    Step(5);
    EXPECT_TRUE(data->IsDataLoaded());
    EXPECT_EQ(data->GetCompletedDesign("Shoe_A", "A1")->SavedTexturePath, "Shoe_A_A1.png");
    EXPECT_EQ(data->GetCompletedDesign("Shoe_A", "A2")->SavedTexturePath, "Shoe_A_A2.png");
    EXPECT_EQ(data->GetCompletedDesign("VIP_One", "V1")->SavedTexturePath, "VIP_One_V1.texsav")
        << "VIP records are not migrated";
    // The new name must also be in the saved document; otherwise the next start would meet the
    // legacy name again.
    EXPECT_EQ(StoredEntry()["completedLevels"][0]["Designs"][0]["SavedTexturePath"], "Shoe_A_A1.png");
    // The checks above are EXPECTs, which carry on after a failure, so the path and the folder are
    // cleaned up then too.
    engine::Application::SetPersistentDataPath(previous);
    std::filesystem::remove_all(folder);
}

TEST_F(UserDataLifecycleTest, OfflineSecondsRoundHalvesToEvenAndNeverGoNegative) {
    const engine::DateTime start(2024, 3, 5, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    // 2.5 becomes 2 and 3.5 becomes 4, where rounding halves up would turn 2.5 into 3. The five
    // hours of 18000 seconds come back whole, so the cap on offline time is not applied by this
    // function.
    const struct Case {
        double seconds;
        float expected;
    } cases[] = {{0.0, 0.0f},   {2.5, 2.0f},    {3.5, 4.0f},        {90.4, 90.0f},
                 {90.6, 91.0f}, {-600.0, 0.0f}, {18000.0, 18000.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(UserData::OfflineSecondsBetween(start, start.AddSeconds(c.seconds)), c.expected)
            << c.seconds;
}

TEST_F(UserDataLifecycleTest, OfflinePeriodAtStartIsCappedAndZeroForAClockSetBack) {
    // 300 minutes are 18000 seconds and are cut to 7200, which is two hours. Ten minutes stay
    // below the cap and count in full as 600, and a clock set back by 90 minutes yields 0 and not
    // a negative period.
    const struct Case {
        double minutesAway;
        float expected;
    } cases[] = {{300.0, 7200.0f}, {10.0, 600.0f}, {-90.0, 0.0f}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        nlohmann::ordered_json entry;
        // This is the moment at which SetUp sets the clock, written in local time, so minutesAway
        // is the whole time away.
        entry["lastActivity"] = "2024-03-05T10:00:00+01:00";
        SeedEntry(entry);
        // The clock moves before the start, because the offline period is worked out while the
        // state loads.
        clock->Advance(engine::TimeSpan::FromMinutes(c.minutesAway));
        UserData* data = StartLoaded();
        EXPECT_EQ(data->OfflineEarningSeconds(), c.expected) << c.minutesAway;
    }
}

TEST_F(UserDataLifecycleTest, AReturnAfterThirtyMinutesStartsANewSession) {
    // 29 minutes 59 seconds continue the session and exactly 30 minutes end it, so the limit is
    // inclusive. A clock set back by an hour starts none.
    const struct Case {
        double secondsAway;
        bool newSession;
    } cases[] = {{29 * 60 + 59, false}, {30 * 60, true}, {4 * 3600, true}, {-3600, false}};
    // One player state serves all the cases, so sessions add up: from 1 the count goes to 1, 2, 3
    // and 3. Each case therefore compares with the count it began with.
    UserData* data = StartLoaded();
    for (const Case& c : cases) {
        data->OnApplicationFocusChanged(false);
        // The ad and the seen accessory make both per-session records non-empty, so that a reset
        // can be told from records that were empty anyway.
        data->OnAudioAdShown();
        data->AddSeenAccessory("Laces_Red");
        const int sessions = data->SessionCount();
        clock->Advance(engine::TimeSpan::FromSeconds(c.secondsAway));
        data->OnApplicationFocusChanged(true);
        EXPECT_EQ(data->SessionCount(), sessions + (c.newSession ? 1 : 0)) << c.secondsAway;
        // Compares two truth values, so it fails both when a new session keeps the counter and
        // when a continued one loses it.
        EXPECT_EQ(data->AudioAdsThisSession() == 0, c.newSession) << c.secondsAway;
        EXPECT_EQ(data->SeenAccessoriesThisSession().empty(), c.newSession) << c.secondsAway;
        EXPECT_EQ(data->LastActivity(), engine::Clock::Now()) << "the return is stamped";
    }
}

TEST_F(UserDataLifecycleTest, FocusEventsFromTheGameManagerReachThePlayerState) {
    UserData* data = StartLoaded();
    auto* manager = Vantorra::Game::GameManager::Instance();
    // The pause goes through the manager and not straight to the player state, so this covers the
    // link between them. The 45 minutes are above the session limit and make the return the second
    // session.
    manager->OnApplicationPause(true);
    clock->Advance(engine::TimeSpan::FromMinutes(45));
    manager->OnApplicationPause(false);
    EXPECT_EQ(data->SessionCount(), 2);
    EXPECT_FALSE(manager->LevelInProgress()) << "a player in the store is not sent into a level";
}

TEST_F(UserDataLifecycleTest, PauseAndQuitSavesCarryTheMomentTheGameWasLeft) {
    // The store saves before the game manager hears the pause, so the stamp must come from the
    // save itself: a game killed in the background would otherwise be credited for the whole
    // stretch between the last focus change and the next start.
    const struct Case {
        const char* how;
        bool quit;
        // The clock is not reset between the cases: from 10:00 the first reaches 10:25 and the
        // second, after another 25 minutes, 10:50.
        const char* stamp;
    } cases[] = {{"pause", false, "2024-03-05T10:25:00+01:00"}, {"quit", true, "2024-03-05T10:50:00+01:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The old engine goes before the preferences are cleared, so nothing written while it
        // shuts down can reach the next case.
        engine.reset();
        engine::PlayerPrefs::DeleteAll();
        // Before the double colon, engine names the namespace, although the fixture has a member
        // of the same name.
        engine = std::make_unique<engine::Engine>();
        UserData* data = StartLoaded();
        ASSERT_TRUE(data->IsDataLoaded());
        clock->Advance(engine::TimeSpan::FromMinutes(25));
        if (c.quit) {
            engine->NotifyQuit();
        } else {
            engine->SetPaused(true);
        }
        // The test never calls the player state after loading, so the stamp can only come from the
        // save that the pause or the quit sets off.
        EXPECT_EQ(StoredEntry()["lastActivity"].get<std::string>(), c.stamp);
    }
}

TEST_F(UserDataLifecycleTest, NewDaysAreCountedOnceADayFromTheSecondSession) {
    UserData* data = StartLoaded();
    const engine::DateTime firstDay = data->LastLogin();
    EXPECT_FALSE(data->CheckIfNewDay()) << "same day";

    clock->Advance(engine::TimeSpan::FromDays(1));
    // The refused check leaves LastLogin alone, so the day is not used up and still counts once
    // the second session has begun.
    EXPECT_FALSE(data->CheckIfNewDay()) << "one session is not enough";
    EXPECT_EQ(data->LastLogin(), firstDay);

    data->OnApplicationFocusChanged(true); // a day away: second session
    ASSERT_EQ(data->SessionCount(), 2);
    EXPECT_TRUE(data->CheckIfNewDay());
    EXPECT_FALSE(data->CheckIfNewDay()) << "asked again the same day";
    // The day of the first start is not counted, so the first new day brings the total to 1.
    EXPECT_EQ(data->CumulativeDaysPlayed(), 1);
    EXPECT_EQ(data->LastLogin(), engine::Clock::Now().Date());

    // The clock does not move here. The forced increase makes the next check report a new day, and
    // together they raise the total by exactly one, from 1 to 2.
    data->ForceIncreaseCumulativeDays();
    EXPECT_TRUE(data->CheckIfNewDay());
    EXPECT_EQ(data->CumulativeDaysPlayed(), 2);
}

// The allowance is two ads: showing is allowed after none and after one, and refused after the
// second. A new session sets the count back to zero.
TEST_F(UserDataLifecycleTest, AudioAdsAreAllowedUpToTheSessionAllowance) {
    UserData* data = StartLoaded();
    EXPECT_TRUE(data->CanShowAudioAd());
    data->OnAudioAdShown();
    EXPECT_TRUE(data->CanShowAudioAd());
    data->OnAudioAdShown();
    EXPECT_FALSE(data->CanShowAudioAd());
}

TEST_F(UserDataLifecycleTest, TheDebugResetStartsOverAndLoadsAgain) {
    UserData* data = StartLoaded();
    // Currency and a brush that is not a default give the reset something to erase.
    data->AddCurrency(80.0f);
    data->UnlockBrush("Brush_Flat");
    data->OnFirstLoad();
    // The reset takes the loaded flag back at once, and the start-up routine then needs its frames
    // again, as after a first creation.
    EXPECT_FALSE(data->IsDataLoaded());
    Step(3);
    EXPECT_TRUE(data->IsDataLoaded());
    EXPECT_FLOAT_EQ(data->CurrentCurrency(), 0.0f);
    EXPECT_EQ(data->GetUnlockedBrushIds(), (Strings{"Brush_Round", "Brush_Star"}));
}

} // namespace

namespace userdatatest {

TEST_F(UserDataLifecycleTest, SavedNumbersOutOfRangeAreRepairedAndLogged) {
    // The number 1e39 is beyond the largest float, about 3.4e38, and so arrives as Infinity. JSON
    // has no literals for infinities or NaN, which is why those values are saved as texts. The
    // logged texts are parts of the messages, so some leave out the replacement value.
    const struct Case {
        const char* entry;
        const char* logged;
    } cases[] = {
        {R"({"currentCurrency": 1e39})", "the saved currentCurrency Infinity is out of range; set to 0"},
        {R"({"currentCurrency": "Infinity"})", "the saved currentCurrency Infinity is out of range"},
        {R"({"currentCurrency": "NaN"})", "the saved currentCurrency NaN is out of range"},
        {R"({"currentCurrency": -12.5})", "the saved currentCurrency -12.5 is out of range"},
        {R"({"addedProgressToNextLevel": "-Infinity"})", "the saved addedProgressToNextLevel -Infinity"},
        {R"({"sessionCount": -4})", "the saved sessionCount -4 is out of range; set to 1"},
        {R"({"completedLevels": [{"LevelID": "Shoe_A", "Designs": [{"DesignID": "A1", "Rating": 9,
             "Price": -3.0, "LifetimeValue": "NaN"}]}]})",
         "the saved Price of Shoe_A/A1 -3 is out of range"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SeedEntry(nlohmann::ordered_json::parse(c.entry));
        // Capturing begins before the start, because the repair logs its errors while the state
        // loads.
        engine::LogCapture capture;
        UserData* data = StartLoaded();
        ASSERT_TRUE(data->IsDataLoaded()) << c.entry;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.logged)) << c.entry;
        const nlohmann::ordered_json saved = StoredEntry();
        // These checks run for every case, since a number that was not damaged is saved with its
        // default, which is 0 as well.
        EXPECT_EQ(saved["currentCurrency"], 0.0) << c.entry;
        EXPECT_EQ(saved["addedProgressToNextLevel"], 0.0) << c.entry;
        // The repair sets -4 to 1, but the start-up may count a session on top, so only the lower
        // bound is checked.
        EXPECT_GE(saved["sessionCount"].get<int>(), 1) << c.entry;
        // Only the last case has completed levels; for the others the loop has nothing to visit.
        for (const auto& level : saved["completedLevels"]) {
            for (const auto& design : level["Designs"]) {
                EXPECT_EQ(design["Price"], 0.0);
                EXPECT_EQ(design["LifetimeValue"], 0.0);
                // A rating above the range is cut to the upper limit, 9 to 5, whereas the damaged
                // amounts are set to 0.
                EXPECT_EQ(design["Rating"], 5);
            }
        }
    }
}

TEST_F(UserDataLifecycleTest, ANullEntryIsKeptAsideAndLogged) {
    // Written directly because SeedEntry would save the text "null", and the case here is a JSON
    // null where a text is expected.
    engine::PlayerPrefs::SetString(SaveManager::SAVE_KEY, R"({"UserData":null})");
    engine::LogCapture capture;
    UserData* data = StartLoaded();
    EXPECT_TRUE(data->IsDataLoaded());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "The saved entries of UserData are not texts"));
    // The store keeps the unreadable document under a key of its own and reports that key here.
    const std::string& key = SaveManager::Instance()->LastCorruptKey();
    ASSERT_FALSE(key.empty());
    // The copy is the whole document, character for character, so it survives the later saves
    // under the normal key.
    EXPECT_EQ(engine::PlayerPrefs::GetString(key), R"({"UserData":null})");
}

} // namespace userdatatest
