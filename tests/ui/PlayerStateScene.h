/*
 * Sets up the managers, catalogue and player data that UI tests work on. SetUp creates each
 * manager as a component on its own object, fills the content manager from two JSON literals and a
 * set of empty libraries, and links the user data to the game manager before it steps the first
 * frames. Fixtures that derive from it run this SetUp before they create their UI, and may assign
 * fuller libraries over the empty ones. The helpers change progress and balance through UserData's
 * own methods.
 */
#pragma once
// A scene with a loaded player state behind the game manager and a small catalogue: one level with
// eight designs and three store decorations (a 500 currency one, an ad one, a 1000 currency one).

#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Save/SaveManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/CatalogueHooks.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelCompleteData.h"
#include "game/state/UserData.h"
#include "tests/support/PlayerStateStatics.h"
#include "tests/support/SceneFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace uitest {

// CompleteDesigns builds its ids from this pattern, "Shoe_A" with "A1" to "A8", so renaming a
// design here means changing that helper too.
inline const char* kLevels = R"({
  "normalLevelData": [
    {"id": "Shoe_A", "designs": [{"id": "A1"}, {"id": "A2"}, {"id": "A3"}, {"id": "A4"},
                                 {"id": "A5"}, {"id": "A6"}, {"id": "A7"}, {"id": "A8"}]}
  ]
})";

inline const char* kEnvironments = R"({
  "constants": {"upgradesFirstLevel": 5},
  "content": [
    {"id": "Env_Plant", "unlockOrder": 1, "unlockType": "CurrencyCost", "cost": 500},
    {"id": "Env_Rug", "unlockOrder": 2, "unlockType": "WatchAd", "cost": 300},
    {"id": "Env_Lamp", "unlockOrder": 3, "unlockType": "CurrencyCost", "cost": 1000}
  ]
})";

class PlayerStateScene : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // Comes before the scene and its components exist, so they start from an empty store in
        // memory and leave no saved state for the next test.
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        SceneFixture::SetUp();
        using namespace Vantorra::Data;
        engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<Vantorra::Game::GameManager>();
        auto* content = engine::GameObject::Create("ContentManager")->AddComponent<ContentManager>();
        content->Assign(LevelLibrary::FromJson(nlohmann::ordered_json::parse(kLevels), "LevelLibrary.json"));
        content->Assign(EnvironmentLibrary::FromJson(nlohmann::ordered_json::parse(kEnvironments),
                                                     "EnvironmentLibrary.json"));
        // The libraries from here on have no entries. A derived fixture can call Assign again to
        // replace one.
        content->Assign(std::make_shared<BrushLibrary>());
        content->Assign(std::make_shared<AccessoriesLibrary>());
        content->Assign(std::make_shared<GameLibrary>());
        content->Assign(std::make_shared<ColorLibrary>());
        content->Assign(std::make_shared<DesignerLibrary>());
        content->Assign(std::make_shared<TutorialLibrary>());
        content->Assign(std::make_shared<DailyGiftLibrary>());
        content->Assign(std::make_shared<ChallengeLibrary>());
        auto* ab = engine::GameObject::Create("AB")->AddComponent<Vantorra::Analytics::ABTestingManager>();
        // Set by hand before Step(3), so components that run in those frames already find the
        // manager initialised.
        ab->SetInitialized(true);
        userData = engine::GameObject::Create("UserData")->AddComponent<Vantorra::Game::UserData>();
        gameManager->userData = userData;
        Step(3);
    }
    void TearDown() override {
        // The scene goes first: objects that touch the statics while being destroyed would
        // otherwise dirty them after the reset.
        SceneFixture::TearDown();
        testsupport::ResetPlayerStateStatics();
    }

    /// Records the first `count` designs of the level as completed.
    void CompleteDesigns(int count) {
        // Ids count from 1, so a count of 2 records A1 and A2, and 0 records nothing. A later call
        // starts at A1 again and records the earlier designs once more.
        for (int i = 1; i <= count; ++i) {
            Vantorra::Game::LevelCompleteData data;
            data.LevelId = "Shoe_A";
            data.DesignId = "A" + std::to_string(i);
            data.Rating = 3;
            userData->SetLevelCompleted(data);
        }
    }
    /// Moves the balance to `amount` with one credit or spend.
    void SetBalance(float amount) {
        // From 200 to 500 credits 300; from 500 to 100 spends 400. An equal amount gives a delta
        // of 0 and makes neither call.
        const float delta = amount - userData->CurrentCurrency();
        if (delta > 0) userData->AddCurrency(delta);
        if (delta < 0) userData->SpendCurrency(-delta);
    }
    Vantorra::Data::EnvironmentData* Environment(const std::string& id) {
        return Vantorra::Data::ContentManager::Instance()->EnvironmentLibrary()->FindItemById(id);
    }

    Vantorra::Game::GameManager* gameManager = nullptr;
    Vantorra::Game::UserData* userData = nullptr;
};

} // namespace uitest
