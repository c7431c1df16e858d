/*
 * Builds a reproducible world around the player state, so that tests can expect exact times, saved
 * entries and unlock lists. SetUp installs the zone, the preferences and the clock before the base
 * fixture starts, and TearDown takes the scene down before it gives them up. A test seeds the
 * saved document first and creates the components after that; StartLoaded does the creating in the
 * usual order and steps the frames that loading needs. The saved document is nested: the outer
 * JSON maps names to texts, and the player state's text is JSON again, so writing and reading it
 * each take two passes.
 */
#pragma once
// A scene for the player state: in-memory preferences, a pinned time zone and a fake clock, a small
// catalogue assigned in code, and helpers that create the save store, the game manager, the A/B
// component and the player state in whatever order a test needs.

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Save/SaveManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/CatalogueHooks.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "tests/support/PlayerStateStatics.h"
#include "tests/support/SceneFixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace userdatatest {

using Vantorra::Game::UserData;

// Levels: two free ones, one at 3 designs, a fake one, one at 9 and one at 10; one VIP level.
inline const char* kLevels = R"({
  "normalLevelData": [
    {"id": "Shoe_A", "designs": [{"id": "A1", "designType": "Guided"}, {"id": "A2"}, {"id": "A3"}]},
    {"id": "Shoe_B", "designs": [{"id": "B1"}, {"id": "B2"}]},
    {"id": "Shoe_C", "designsToUnlock": 3, "designs": [{"id": "C1"}]},
    {"id": "Shoe_Fake", "isFakeData": true},
    {"id": "Shoe_Nine", "designsToUnlock": 9, "designs": [{"id": "N1"}]},
    {"id": "Shoe_Ten", "designsToUnlock": 10, "designs": [{"id": "T1"}]}
  ],
  "vipLevelData": [{"id": "VIP_One", "unlockType": "DesignCount", "offeredAfterDesignCount": 4,
                    "designs": [{"id": "V1"}]}]
})";

// Brush_Flat is the one brush not unlocked by default, so finding it unlocked shows that a saved
// or earned unlock was kept. The constants name the selection that replaces a missing or unknown
// one.
inline const char* kBrushes = R"({
  "constants": {"defaultSetBrushId": "Brush_Round", "defaultSetBrushSize": "Size_M"},
  "content": [
    {"id": "Brush_Round", "unlockType": "UnlockedByDefault"},
    {"id": "Brush_Flat", "unlockType": "RV"},
    {"id": "Brush_Star", "unlockType": "UnlockedByDefault"}
  ],
  "brushSizeData": [{"id": "Size_S"}, {"id": "Size_M"}, {"id": "Size_L"}]
})";

// Laces_White and Box_Plain have the type RV and are unlocked only because the constants name
// them, while Box_Free is unlocked by its type. A fresh state lists the type unlocks first:
// Box_Free, Laces_White, Box_Plain.
inline const char* kAccessories = R"({
  "constants": {"defaultUnlockedLacesId": "Laces_White", "defaultUnlockedShoeBoxId": "Box_Plain"},
  "lacesAccessoryData": [
    {"id": "Laces_White", "unlockType": "RV"},
    {"id": "Laces_Red", "unlockType": "RV"}
  ],
  "shoeBoxAccessoryData": [
    {"id": "Box_Plain", "unlockType": "RV"},
    {"id": "Box_Free", "unlockType": "UnlockedByDefault"}
  ],
  "premiumPaintAccessoryData": [{"id": "Paint_Gold", "unlockType": "Cash", "price": 50}]
})";

inline const char* kEnvironments =
    R"({"content": [{"id": "Env_Plant", "cost": 40}, {"id": "Env_Rug", "cost": 70}]})";

class UserDataFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // The text is copied because the pointer from getenv may no longer be valid after the
        // setenv below.
        if (const char* old = std::getenv("TZ")) savedZone = old;
        // POSIX zone strings count the offset westwards, so CET-1 is one hour ahead of UTC. Summer
        // time runs from the last Sunday of March to the last Sunday of October, and spelling the
        // rule out avoids a lookup in the machine's zone database.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        // Summer time has not begun on this date, so 09:00 UTC is 10:00 local time and saved
        // stamps end in +01:00.
        clock = std::make_unique<engine::FakeClock>(
            engine::DateTime(2024, 3, 5, 9, 0, 0, 0, engine::DateTimeKind::Utc));
        scopedClock = std::make_unique<engine::ScopedClock>(*clock);
        SceneFixture::SetUp();
    }
    // Several tests call TearDown and SetUp themselves to give each case a clean scene, so this
    // must leave everything ready for another SetUp.
    void TearDown() override {
        SceneFixture::TearDown();
        // The event is static and outlives the scene; a handler left on it could refer to locals
        // of a finished test.
        UserData::OnAttributionMilestone.Clear();
        scopedClock.reset();
        testsupport::ResetPlayerStateStatics();
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            // A variable that was not set before is removed again, since an empty TZ is not the
            // same as none.
            unsetenv("TZ");
        }
        tzset();
    }

    /// Stores `entry` (the player state's members as a JSON object) as the saved document.
    static void SeedEntry(const nlohmann::ordered_json& entry) {
        SaveManager::SaveData map;
        // dump turns the entry into text, so the outer document holds a string here and not a
        // nested object.
        map["UserData"] = entry.dump();
        engine::PlayerPrefs::SetString(SaveManager::SAVE_KEY, SaveManager::SerializeSaveData(map));
    }
    /// The saved entry of the player state as JSON (null when there is none).
    static nlohmann::ordered_json StoredEntry() {
        const std::string document = engine::PlayerPrefs::GetString(SaveManager::SAVE_KEY);
        // Parsing an empty text would throw, so an absent document is reported as JSON null.
        if (document.empty()) return nullptr;
        const auto outer = nlohmann::ordered_json::parse(document);
        if (!outer.contains("UserData")) return nullptr;
        return nlohmann::ordered_json::parse(outer["UserData"].get<std::string>());
    }

    SaveManager* CreateStore() {
        engine::GameObject* go = engine::GameObject::Create("SaveManager");
        return go->AddComponent<SaveManager>();
    }
    Vantorra::Game::GameManager* CreateGameManager() {
        return engine::GameObject::Create("GameManager")->AddComponent<Vantorra::Game::GameManager>();
    }
    Vantorra::Data::ContentManager* CreateCatalogue() {
        using namespace Vantorra::Data;
        auto* content = engine::GameObject::Create("ContentManager")->AddComponent<ContentManager>();
        content->Assign(LevelLibrary::FromJson(nlohmann::ordered_json::parse(kLevels), "LevelLibrary.json"));
        content->Assign(BrushLibrary::FromJson(nlohmann::ordered_json::parse(kBrushes), "BrushLibrary.json"));
        content->Assign(AccessoriesLibrary::FromJson(nlohmann::ordered_json::parse(kAccessories),
                                                     "AccessoriesLibrary.json"));
        content->Assign(EnvironmentLibrary::FromJson(nlohmann::ordered_json::parse(kEnvironments),
                                                     "EnvironmentLibrary.json"));
        // The libraries from here on are default-constructed; a test that depends on their content
        // has to assign its own.
        content->Assign(std::make_shared<GameLibrary>());
        content->Assign(std::make_shared<ColorLibrary>());
        content->Assign(std::make_shared<DesignerLibrary>());
        content->Assign(std::make_shared<TutorialLibrary>());
        content->Assign(std::make_shared<DailyGiftLibrary>());
        content->Assign(std::make_shared<ChallengeLibrary>());
        return content;
    }
    Vantorra::Analytics::ABTestingManager* CreateAB(bool initialized, bool challenges = false) {
        auto* ab = engine::GameObject::Create("AB")->AddComponent<Vantorra::Analytics::ABTestingManager>();
        // The flag is set before the component counts as initialised, because the player state
        // waits for that and then reads its settings.
        ab->SetChallenges(challenges);
        ab->SetInitialized(initialized);
        return ab;
    }
    UserData* CreateUserData() { return engine::GameObject::Create("UserData")->AddComponent<UserData>(); }

    /// Store, game manager, catalogue and initialised A/B component, then the player state, stepped
    /// until its start-up routine has finished.
    UserData* StartLoaded(bool challenges = false) {
        CreateStore();
        CreateGameManager();
        CreateCatalogue();
        CreateAB(true, challenges);
        // Created last, so that everything it waits for is already there.
        UserData* data = CreateUserData();
        Step(3);
        return data;
    }

    /// Local wall-clock time `minutes` from the fake clock's now.
    engine::DateTime LocalNowPlusMinutes(double minutes) const {
        return engine::Clock::Now().AddMinutes(minutes);
    }

    // Tests advance this to let time pass. It is declared before scopedClock and so destroyed
    // after it, which keeps the installed clock alive for as long as it is in use.
    std::unique_ptr<engine::FakeClock> clock;

private:
    std::unique_ptr<engine::ScopedClock> scopedClock;
    std::optional<std::string> savedZone;
};

} // namespace userdatatest
