/*
 * Puts a running game into memory for each test and takes it down again. SetUp installs an empty
 * preference store and calls Build, which parses the JSON catalogues below, creates the managers
 * and the screens as game objects, and steps the scene until the player state has loaded. Restart
 * saves, tears down and runs Build again over the saved string. Build replaces the pointers kept
 * here, so a test that restarts must read them, and whatever it took from them, anew. TearDown
 * also clears static events and player state, which would otherwise reach the next test.
 */
#pragma once
// The store with its pop-up chain: a loaded player state, a catalogue with two real shoes, a special
// shoe and a VIP shoe, a three-day gift schedule, the main menu and the three pop-ups on one screen
// stack, and a rewarded-video stand-in whose answer each test chooses.

#include "content/ui/MainMenuLayout.h"
#include "content/ui/UnlockFlowPopupsLayout.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/DOTween.h"
#include "framework/Save/SaveManager.h"
#include "framework/UI/ScreenManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/CatalogueHooks.h"
#include "game/state/ContentManager.h"
#include "game/state/GameFlowManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelCompleteData.h"
#include "game/state/UserData.h"
#include "tests/support/PlayerStateStatics.h"
#include "tests/support/SceneFixture.h"
#include "ui/DailyGiftScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/OfflineRewardScreen.h"
#include "ui/UIManager.h"
#include "ui/VIPLevelScreen.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace flowtest {

// Nine designs on Shoe_A are more than the highest designsToUnlock here, 6, so completing designs
// of this one shoe is enough to pass each threshold. CompleteDesigns builds the ids A1 to A9,
// which must keep that form.
inline const char* kLevels = R"({
  "normalLevelData": [
    {"id": "Shoe_A", "designsToUnlock": 0,
     "designs": [{"id": "A1"}, {"id": "A2"}, {"id": "A3"}, {"id": "A4"}, {"id": "A5"}, {"id": "A6"},
                 {"id": "A7"}, {"id": "A8"}, {"id": "A9"}]},
    {"id": "Shoe_B", "designsToUnlock": 4, "designs": [{"id": "B1"}]},
    {"id": "Shoe_S", "designsToUnlock": 6, "displayType": "Special", "designs": [{"id": "S1"}]}
  ],
  "vipLevelData": [
    {"id": "VIP_Gold", "name": "Gold Runner", "unlockType": "DesignCount", "offeredAfterDesignCount": 1,
     "designs": [{"id": "G1"}]}
  ]
})";

inline const char* kAccessories = R"({
  "lacesAccessoryData": [
    {"id": "Laces_Default", "unlockType": "UnlockedByDefault"},
    {"id": "Laces_Gift", "unlockType": "GiftOnly"}
  ]
})";

// The ids must match the other tables: Laces_Gift is in kAccessories and VIP_Gold in kLevels.
inline const char* kGifts = R"({
  "constants": {"minSessionsForGifts": 2},
  "content": [
    {"id": "Day1", "dayUnlocked": 1, "giftType": "Accessory", "accessoryId": "Laces_Gift"},
    {"id": "Day2", "dayUnlocked": 2, "isSpecial": true, "giftType": "Accessory", "accessoryId": "Laces_Gift"},
    {"id": "Day3", "dayUnlocked": 3, "giftType": "Shoe", "shoeId": "VIP_Gold"}
  ]
})";

inline const char* kTutorials = R"({
  "constants": {"popUps": [
    {"TitleLocalizationKey": "Hint/FirstTitle", "DescriptionLocalizationKey": "Hint/FirstText",
     "RequiredCompletedLevels": 0, "RequiredCompletedDesigns": -1},
    {"TitleLocalizationKey": "Hint/SecondTitle", "DescriptionLocalizationKey": "Hint/SecondText",
     "RequiredCompletedLevels": 1, "RequiredCompletedDesigns": 2},
    {"TitleLocalizationKey": "Hint/NeverTitle", "DescriptionLocalizationKey": "Hint/NeverText",
     "RequiredCompletedLevels": 1, "RequiredCompletedDesigns": -1}
  ]}
})";

class StoreFlowScene : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        Build();
    }
    /// A new run over the same preferences: what the last one saved is loaded again.
    void Restart() {
        SaveManager::Instance()->Save();
        // Copied out before TearDown because the store that holds it is replaced. Just this key
        // goes into the new one, so state that was not part of the save is lost.
        const std::string saved = engine::PlayerPrefs::GetString(SaveDataKey);
        // Virtual, so a derived fixture's TearDown runs here, while no SetUp follows. Whatever a
        // derived SetUp prepared is gone after a Restart unless Build or AddScreens makes it.
        TearDown();
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        engine::PlayerPrefs::SetString(SaveDataKey, saved);
        Build();
    }
    static constexpr const char* SaveDataKey = SaveManager::SAVE_KEY;
    /// Screens a test adds to the stack (after the store's), before start-up runs.
    virtual void AddScreens(engine::Transform* stack) { (void)stack; }

    void Build() {
        SceneFixture::SetUp();
        using namespace Vantorra::Data;
        // The angle brackets show that a text went through the lookup and was not put in directly.
        Vantorra::Data::CatalogueHooks::Translate = [](const std::string& key) { return "<" + key + ">"; };
        engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<Vantorra::Game::GameManager>();
        // grantVideos is read when a video is asked for, so a test can change the answer between
        // two videos. A watched video gives the reward before it reports Finished; a refused one
        // reports Skipped and gives nothing. videosShown counts both and goes on counting across a
        // Restart.
        gameManager->SetRewardedAdShow([this](auto onClose, auto onReward) {
            ++videosShown;
            if (grantVideos) {
                onReward();
                onClose(Vantorra::Ads::ShowResult::Finished);
            } else {
                onClose(Vantorra::Ads::ShowResult::Skipped);
            }
        });
        auto* content = engine::GameObject::Create("ContentManager")->AddComponent<ContentManager>();
        content->Assign(LevelLibrary::FromJson(nlohmann::ordered_json::parse(kLevels), "LevelLibrary.json"));
        content->Assign(AccessoriesLibrary::FromJson(nlohmann::ordered_json::parse(kAccessories),
                                                     "AccessoriesLibrary.json"));
        content->Assign(DailyGiftLibrary::FromJson(nlohmann::ordered_json::parse(kGifts), "DailyGiftLibrary.json"));
        content->Assign(TutorialLibrary::FromJson(nlohmann::ordered_json::parse(kTutorials), "TutorialLibrary.json"));
        // These start empty. AddScreens runs later in the same Build, so a derived fixture can
        // still assign a filled one instead before the player state loads.
        content->Assign(std::make_shared<EnvironmentLibrary>());
        content->Assign(std::make_shared<BrushLibrary>());
        content->Assign(std::make_shared<GameLibrary>());
        content->Assign(std::make_shared<ColorLibrary>());
        content->Assign(std::make_shared<DesignerLibrary>());
        content->Assign(std::make_shared<ChallengeLibrary>());
        auto* ab = engine::GameObject::Create("AB")->AddComponent<Vantorra::Analytics::ABTestingManager>();
        ab->SetInitialized(true);
        flow = engine::GameObject::Create("GameFlowManager")->AddComponent<Vantorra::Game::GameFlowManager>();

        engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
        uiObject->AddComponent<engine::RectTransform>();
        ui = uiObject->AddComponent<Vantorra::UI::UIManager>();
        engine::GameObject* stack = engine::GameObject::Create("Screens", uiObject->transform());
        stack->AddComponent<engine::RectTransform>();
        ui->screenManager = stack->AddComponent<Kestrion::UI::ScreenManager>();
        Vantorra::Content::MainMenuLayout::BuildInto(*ui, stack->transform());
        Vantorra::Content::UnlockFlowPopupsLayout::BuildInto(*ui, stack->transform());
        // userData is made further down: an override can use ui and gameManager, but not userData.
        AddScreens(stack->transform());

        userData = engine::GameObject::Create("UserData")->AddComponent<Vantorra::Game::UserData>();
        gameManager->userData = userData;
        // Start-up: the player state loads, then the game manager enters the store (and takes a new
        // player into the first design); every test starts after that.
        Step(10);
        // A failure here leaves Build alone. During SetUp the test body is then skipped, but after
        // a Restart the test would go on.
        ASSERT_TRUE(userData->IsDataLoaded());
    }
    void TearDown() override {
        // Tweens go first, while the objects they move still exist; the player state statics go
        // last, when the scene is no longer there to change them.
        engine::DOTween::KillAll();
        SceneFixture::TearDown();
        Vantorra::UI::DailyGiftScreen::OnGiftClaimed.Clear();
        testsupport::ResetPlayerStateStatics();
    }

    /// Records the first `count` designs of Shoe_A as completed.
    void CompleteDesigns(int count) {
        // Counts from 1 to match the ids: a count of 2 records A1 and A2. Above 9 there is no such
        // design in kLevels.
        for (int i = 1; i <= count; ++i) {
            Vantorra::Game::LevelCompleteData data;
            data.LevelId = "Shoe_A";
            data.DesignId = "A" + std::to_string(i);
            data.Rating = 3;
            userData->SetLevelCompleted(data);
        }
    }
    /// The next store entry counts a new gift day (second session, a day later).
    void MakeGiftDayDue() { userData->ForceIncreaseCumulativeDays(); }

    Kestrion::UI::UIView* TopView() const { return ui->ScreenManager()->CurrentView(); }

    Vantorra::Game::GameManager* gameManager = nullptr;
    Vantorra::Game::GameFlowManager* flow = nullptr;
    Vantorra::Game::UserData* userData = nullptr;
    Vantorra::UI::UIManager* ui = nullptr;
    bool grantVideos = true;
    int videosShown = 0;
};

} // namespace flowtest
