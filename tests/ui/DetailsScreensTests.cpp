// The level details and design details screens as the store opens them: tile states from the player's
// progress, starting and re-editing designs, the shelf's display choice and what the screen follows.

#include "content/ui/DetailsScreensLayout.h"
#include "content/ui/MainMenuLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Save/SaveManager.h"
#include "framework/UI/ScreenManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/CatalogueHooks.h"
#include "game/state/ContentManager.h"
#include "game/state/GameFlowManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelCompleteData.h"
#include "game/state/SalesManager.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"
#include "tests/support/PlayerStateStatics.h"
#include "tests/support/SceneFixture.h"
#include "ui/DesignDetailsScreen.h"
#include "ui/LevelDetailsCompletedDesignElement.h"
#include "ui/LevelDetailsScreen.h"
#include "ui/MissingReferenceError.h"
#include "ui/ShareScreenshotButton.h"
#include "ui/ShoeDesignGridItem.h"
#include "ui/UIManager.h"
#include "ui/UIShoeSpawner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace {

using Vantorra::Game::UserLevelDesignData;
using Vantorra::Game::UserLevelSaveData;
using Vantorra::UI::DesignDetailsScreen;
using Vantorra::UI::LevelDetailsScreen;
using Vantorra::UI::ShoeDesignGridItem;

// Must match the shopPrefab path in kLevels. SetUp registers a factory for it that makes an empty
// object, which is enough because the tests only count the shoes under an anchor.
const char* kShoePrefab = "Tests/DetailsShoe";

// Shoe_A: two shop designs then two free-style ones (the first shop design unlocks them). Shoe_C lacks
// its fourth design.
const char* kLevels = R"({
  "normalLevelData": [
    {"id": "Shoe_A", "designsToUnlock": 0, "shopPrefab": "Tests/DetailsShoe",
     "descriptionLocalizationKey": "Shoes/A_Description",
     "designs": [{"id": "A1"}, {"id": "A2"}, {"id": "A3", "designType": "FreeStyle"},
                 {"id": "A4", "designType": "FreeStyle"}]},
    {"id": "Shoe_C", "designsToUnlock": 0, "shopPrefab": "Tests/DetailsShoe",
     "designs": [{"id": "C1"}, {"id": "C2", "designType": "FreeStyle"}, {"id": "C3"}]}
  ]
})";

// Box_Default is the box the tests give to a finished design when they expect its tile to show a
// box icon.
const char* kAccessories = R"({
  "lacesAccessoryData": [{"id": "Laces_Default", "unlockType": "UnlockedByDefault"}],
  "shoeBoxAccessoryData": [{"id": "Box_Default", "unlockType": "UnlockedByDefault", "icon": "sprites/icons/box"}]
})";

// Assembles the managers, the store and both details screens over two small catalogues. Tests
// record progress through UserData, open a level and then read what the tiles show.
class DetailsScreens : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // Installed before the scene is set up, so whatever reads PlayerPrefs during start-up
        // finds a fresh store and no progress left by an earlier test.
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        SceneFixture::SetUp();
        using namespace Vantorra::Data;
        // Captures the fixture, so a translation uses the language set at the moment of the call:
        // with "en", Shoes/A_Description becomes en<Shoes/A_Description>. Changing the member does
        // not by itself redraw a text.
        CatalogueHooks::Translate = [this](const std::string& key) { return language + "<" + key + ">"; };
        engine::Prefabs::Register(kShoePrefab, [](engine::Transform* parent) {
            return engine::GameObject::Create("DetailsShoe", parent);
        });
        engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<Vantorra::Game::GameManager>();
        auto* content = engine::GameObject::Create("ContentManager")->AddComponent<ContentManager>();
        content->Assign(LevelLibrary::FromJson(nlohmann::ordered_json::parse(kLevels), "LevelLibrary.json"));
        content->Assign(AccessoriesLibrary::FromJson(nlohmann::ordered_json::parse(kAccessories),
                                                     "AccessoriesLibrary.json"));
        // The libraries from here on are assigned empty. Only levels and accessories have content,
        // so a test that needs anything else must fill it in here.
        content->Assign(std::make_shared<DailyGiftLibrary>());
        content->Assign(std::make_shared<TutorialLibrary>());
        content->Assign(std::make_shared<EnvironmentLibrary>());
        content->Assign(std::make_shared<BrushLibrary>());
        content->Assign(std::make_shared<GameLibrary>());
        content->Assign(std::make_shared<ColorLibrary>());
        content->Assign(std::make_shared<DesignerLibrary>());
        content->Assign(std::make_shared<ChallengeLibrary>());
        engine::GameObject::Create("AB")
            ->AddComponent<Vantorra::Analytics::ABTestingManager>()
            ->SetInitialized(true);
        engine::GameObject::Create("GameFlowManager")->AddComponent<Vantorra::Game::GameFlowManager>();
        store = engine::GameObject::Create("StoreManager")->AddComponent<Vantorra::Game::StoreManager>();

        engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
        uiObject->AddComponent<engine::RectTransform>();
        ui = uiObject->AddComponent<Vantorra::UI::UIManager>();
        engine::GameObject* stack = engine::GameObject::Create("Screens", uiObject->transform());
        stack->AddComponent<engine::RectTransform>();
        ui->screenManager = stack->AddComponent<Kestrion::UI::ScreenManager>();
        // Both layouts build under the Screens object, which also carries the ScreenManager that
        // shows the views.
        Vantorra::Content::MainMenuLayout::BuildInto(*ui, stack->transform());
        Vantorra::Content::DetailsScreensLayout::BuildInto(*ui, stack->transform());

        // Created after the catalogues and managers it works with, and handed to the game manager
        // before the first frame is stepped.
        userData = engine::GameObject::Create("UserData")->AddComponent<Vantorra::Game::UserData>();
        gameManager->userData = userData;
        // Gives loading time to finish. The assertion after it is fatal, so a test body never runs
        // on data that did not load.
        Step(10);
        ASSERT_TRUE(userData->IsDataLoaded());
        // Start-up takes a new player into the first design; the tests begin back in the store.
        gameManager->GoToStore();
        Step(5);
        // Fetched once here and kept for the whole test; the assertions spare every test its own
        // null check.
        details = ui->LevelDetailsScreen();
        designDetails = ui->DesignDetailsScreen();
        ASSERT_NE(details, nullptr);
        ASSERT_NE(designDetails, nullptr);
    }
    void TearDown() override {
        // Runs while the scene still exists, so no tween outlives the objects it animates.
        engine::DOTween::KillAll();
        SceneFixture::TearDown();
        // These events are static and outlive the fixture. A handler left behind would be called
        // by the next test that raises them.
        Vantorra::Game::SalesManager::OnSalesUpdated.Clear();
        engine::LocalizationManager::OnLanguageChanged.Clear();
        testsupport::ResetPlayerStateStatics();
    }

    /// Records `designId` of `levelId` as completed with a price, earnings and a box.
    UserLevelDesignData* Complete(const std::string& levelId, const std::string& designId, float price = 0.0f,
                                  float lifetime = 0.0f, const std::string& boxId = "") {
        Vantorra::Game::LevelCompleteData data;
        data.LevelId = levelId;
        data.DesignId = designId;
        data.Rating = 4;
        userData->SetLevelCompleted(data);
        // The record exists only once SetLevelCompleted has run, and it is used here without a
        // null check. The returned pointer leads to the player's own data, so a test can change a
        // value later and see the screen pick it up.
        UserLevelDesignData* record = userData->GetCompletedDesign(levelId, designId);
        record->Price = price;
        record->LifetimeValue = lifetime;
        record->BoxId = boxId;
        return record;
    }

    void Open(const std::string& levelId) {
        // Load both fills the screen and brings it to the front; the steps let the change of view
        // settle before tiles are read. An unknown id leaves the previous view in place.
        details->Load(Vantorra::UI::LevelDetailsScreenData{levelId});
        Step(3);
    }
    // Tiles are counted from zero in design order, so Tile(0) holds A1. An index past the end
    // throws instead of reading beyond the list.
    ShoeDesignGridItem* Tile(int i) const { return details->DesignGridItems().at(i).Get(); }
    Kestrion::UI::UIView* TopView() const { return ui->ScreenManager()->CurrentView(); }

    static bool Shown(const engine::Ref<engine::RectTransform>& rect) {
        return rect->gameObject()->activeSelf();
    }
    static int ShoesUnder(const engine::Ref<engine::Transform>& anchor) { return anchor->childCount(); }
    // Judges a pip by the sprite its icon is showing, compared with that pip's own completed
    // sprite, so it counts what the player would see and not a stored flag.
    static int PipsFilled(const LevelDetailsScreen& screen) {
        int filled = 0;
        for (const auto& pip : screen.shoeElements)
            if (pip->shoeIcon->sprite() == pip->completedSprite) ++filled;
        return filled;
    }

    Vantorra::Game::GameManager* gameManager = nullptr;
    Vantorra::Game::UserData* userData = nullptr;
    Vantorra::Game::StoreManager* store = nullptr;
    Vantorra::UI::UIManager* ui = nullptr;
    LevelDetailsScreen* details = nullptr;
    DesignDetailsScreen* designDetails = nullptr;
    std::string language = "en";
};

TEST_F(DetailsScreens, ANeverCompletedLevelShowsShopDesignsReadyAndFreeStyleLocked) {
    Open("Shoe_A");
    EXPECT_EQ(TopView(), details);
    EXPECT_EQ(details->lifetimeValueText->text(), "$0.00");
    EXPECT_EQ(details->descriptionText->text(), "en<Shoes/A_Description>");
    ASSERT_EQ(details->shoeElements.size(), 4u);
    EXPECT_EQ(PipsFilled(*details), 0);
    ASSERT_EQ(details->DesignGridItems().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ShoeDesignGridItem* tile = Tile(i);
        // Position stands for design type here: the first two designs in Shoe_A are shop designs
        // and the last two free style. So i = 1 is A2 and ready, while i = 2 is A3 and locked.
        const bool guided = i < 2;
        EXPECT_EQ(tile->DesignId(), "A" + std::to_string(i + 1));
        EXPECT_FALSE(tile->IsCompleted());
        EXPECT_EQ(tile->IsLocked(), !guided);
        EXPECT_EQ(Shown(tile->guidedReadyContent), guided);
        // Off for all four tiles: the shop designs are not free style, and the free-style ones are
        // still locked.
        EXPECT_FALSE(tile->freeStyleReadyContent->activeSelf());
        EXPECT_FALSE(Shown(tile->completeContent));
        EXPECT_EQ(Shown(tile->lockedContent), !guided);
        EXPECT_EQ(tile->designLabel->text(), guided ? "en<LevelDetailsScreen/LabelShopDesign>"
                                                    : "en<LevelDetailsScreen/LabelYourDesign>");
        // One unpainted shoe on a ready shop design, nothing on a locked tile.
        EXPECT_EQ(ShoesUnder(tile->shoePairSpawner->singleShoeParent), guided ? 1 : 0);
        // The side anchors are for the pair shown once a design is made, so they stay empty on
        // every tile here.
        EXPECT_EQ(ShoesUnder(tile->shoePairSpawner->rightParent), 0);
    }
}

TEST_F(DetailsScreens, CompletingTheFirstShopDesignUnlocksFreeStyleAndListsWhatWasMade) {
    Complete("Shoe_A", "A1", 12.5f, 3.25f, "Box_Default");
    // A3 is made as well, so the table covers a free-style design in both states: finished (A3)
    // and ready (A4).
    Complete("Shoe_A", "A3", 1234.0f, 1.5f);
    Open("Shoe_A");

    EXPECT_EQ(PipsFilled(*details), 2);
    // The level's total adds up the lifetime earnings, 3.25 + 1.5 = 4.75. The prices, 12.50 and
    // 1,234.00, play no part in it.
    EXPECT_EQ(details->lifetimeValueText->text(), "$4.75");
    // One row for each tile, in design order. The price is null for a design not yet made, because
    // price and box are checked only on completed tiles.
    struct Expected {
        bool completed, guidedReady, freeStyleReady;
        const char* price;
        bool boxShown;
    };
    const Expected table[] = {
        {true, false, false, "$12.50", true},     // A1: made, boxed
        {false, true, false, nullptr, false},     // A2: shop design still to make
        {true, false, false, "$1,234.00", false}, // A3: made without a box
        {false, false, true, nullptr, false},     // A4: free style now ready, no shoe until made
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ShoeDesignGridItem* tile = Tile(i);
        const Expected& want = table[i];
        EXPECT_FALSE(tile->IsLocked());
        EXPECT_FALSE(Shown(tile->lockedContent));
        EXPECT_EQ(tile->IsCompleted(), want.completed);
        EXPECT_EQ(Shown(tile->completeContent), want.completed);
        EXPECT_EQ(Shown(tile->guidedReadyContent), want.guidedReady);
        EXPECT_EQ(tile->freeStyleReadyContent->activeSelf(), want.freeStyleReady);
        if (want.completed) {
            EXPECT_EQ(tile->priceLabel->text(), want.price);
            EXPECT_EQ(tile->boxIcon->gameObject()->activeSelf(), want.boxShown);
            // A finished design is shown as a pair, one shoe at each side anchor, where a ready
            // shop design has a lone shoe at the single anchor.
            EXPECT_EQ(ShoesUnder(tile->shoePairSpawner->rightParent), 1);
            EXPECT_EQ(ShoesUnder(tile->shoePairSpawner->leftParent), 1);
        } else {
            EXPECT_EQ(ShoesUnder(tile->shoePairSpawner->rightParent), 0);
            EXPECT_EQ(ShoesUnder(tile->shoePairSpawner->singleShoeParent), want.guidedReady ? 1 : 0);
        }
    }
}

TEST_F(DetailsScreens, ALevelShortOfDesignsLogsEachMissingOneAndLeavesItsTile) {
    // Opened first so that all four tiles hold a known design. The last one then carries A4 into
    // the second load.
    Open("Shoe_A");
    const std::string untouched = Tile(3)->DesignId();
    engine::LogCapture capture;
    Open("Shoe_C");
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Level Shoe_C is missing one of the expected 4 designs"));
    // The missing design does not stop the load: C1 to C3 fill tiles 0 to 2, and tile 3 keeps the
    // id it had.
    EXPECT_EQ(Tile(2)->DesignId(), "C3");
    EXPECT_EQ(Tile(3)->DesignId(), untouched);
}

TEST_F(DetailsScreens, AnUnknownLevelOpensNothing) {
    engine::LogCapture capture;
    Open("No_Such_Shoe");
    // The load is refused before the screen comes up, and the error names the id that was asked
    // for.
    EXPECT_NE(TopView(), details);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No_Such_Shoe"));
}

TEST_F(DetailsScreens, PressingAReadyTileStartsThatLevelAndDesign) {
    // Making A1 unlocks the free-style designs, so A4 can be pressed below as well as the shop
    // design A2.
    Complete("Shoe_A", "A1");
    Open("Shoe_A");
    for (const char* designId : {"A2", "A4"}) {
        SCOPED_TRACE(designId);
        // The press at the end of a round leaves a level in progress, so each round goes back to
        // the store and opens the details afresh.
        gameManager->GoToStore();
        Open("Shoe_A");
        // Turns the digit of the id into a tile index: "A2" gives '2' - '1' = 1, and "A4" gives 3.
        Tile(designId[1] - '1')->OnPressDesign();
        EXPECT_EQ(gameManager->CurrentLevelId(), "Shoe_A");
        EXPECT_EQ(gameManager->CurrentDesignId(), designId);
        EXPECT_TRUE(gameManager->LevelInProgress());
    }
}

TEST_F(DetailsScreens, ALockedTileStartsNothing) {
    Open("Shoe_A");
    // Start-up has already been through a design, so the test compares the id before and after the
    // press and does not assume a particular value.
    const std::string before = gameManager->CurrentDesignId();
    // Tile 2 is A3, a free-style design that stays locked because no shop design has been made.
    Tile(2)->OnPressDesign();
    EXPECT_EQ(gameManager->CurrentDesignId(), before);
    EXPECT_EQ(TopView(), details);
}

TEST_F(DetailsScreens, ACompletedTileOpensItsDetailsWhoseEditReplaysTheDesign) {
    Complete("Shoe_A", "A1", 5.0f, 0.0f, "Box_Default");
    // The second design is the one opened, so a screen that simply took the level's first design
    // would fail the check on A2 below.
    Complete("Shoe_A", "A2");
    Open("Shoe_A");
    Tile(1)->OnPressDesign();
    Step(3);
    EXPECT_EQ(TopView(), designDetails);
    // Looking at a finished design must not start it. The current design becomes A2 only when edit
    // is pressed.
    EXPECT_NE(gameManager->CurrentDesignId(), "A2");
    // The finished design spins at the single anchor.
    EXPECT_EQ(ShoesUnder(designDetails->shoeSpawner->singleShoeParent), 1);

    designDetails->OnPressEdit();
    EXPECT_EQ(gameManager->CurrentLevelId(), "Shoe_A");
    EXPECT_EQ(gameManager->CurrentDesignId(), "A2");
}

TEST(DesignDisplayChoice, TheShownDesignIsTheDisplayIndexReadTheWayTheShelfReadsIt) {
    // The functions under test are static and work on plain records, so this level is filled in by
    // hand and needs no scene.
    UserLevelSaveData level;
    level.LevelID = "Shoe_A";
    for (const char* id : {"A1", "A2", "A3"}) {
        UserLevelDesignData design;
        design.DesignID = id;
        level.Designs.push_back(design);
    }
    // Matches no entry in the level, so it has no index (-1) and is not the displayed design even
    // when the display index is valid.
    UserLevelDesignData stranger;
    stranger.DesignID = "B1";
    struct Case {
        int displayIndex;
        // Points into level.Designs or at the stranger. The addresses are taken after the last
        // push_back, since a growing vector may move its entries.
        const UserLevelDesignData* design;
        bool shown;
    };
    // Three designs give the indexes 0 to 2. One in range picks its entry, so 1 shows A2 and 2
    // shows A3. One outside, such as 7 or -1, falls back to the first design, so A1 counts as
    // shown and A3 does not.
    const Case cases[] = {
        {1, &level.Designs[1], true}, {1, &level.Designs[0], false}, {2, &level.Designs[2], true},
        {7, &level.Designs[0], true}, {7, &level.Designs[2], false}, {-1, &level.Designs[0], true},
        {0, &stranger, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayIndex);
        SCOPED_TRACE(c.design->DesignID);
        level.DisplayDesignIndex = c.displayIndex;
        EXPECT_EQ(DesignDetailsScreen::IsDisplayedDesign(level, *c.design), c.shown);
    }
    EXPECT_EQ(DesignDetailsScreen::IndexOfDesign(level, level.Designs[2]), 2);
    EXPECT_EQ(DesignDetailsScreen::IndexOfDesign(level, stranger), -1);
}

TEST_F(DetailsScreens, DisplayPutsTheDesignOnTheShelfAndDoesNothingForTheOneAlreadyShown) {
    Complete("Shoe_A", "A1");
    Complete("Shoe_A", "A2");
    Open("Shoe_A");
    // This is the player's own record, so what the display button writes can be read back through
    // it.
    UserLevelSaveData* record = userData->GetCompletedLevel("Shoe_A");
    ASSERT_NE(record, nullptr);
    // Fixed by hand, so that A1 is known to be on the shelf before anything is pressed.
    record->DisplayDesignIndex = 0;

    Tile(0)->OnPressDesign();
    Step(3);
    EXPECT_TRUE(designDetails->IsSelected());
    EXPECT_TRUE(designDetails->isSelectedIcon->activeSelf());
    // Pressing display on the design already shown keeps it there; the button is not a toggle that
    // would take it off.
    designDetails->OnPressDisplay();
    EXPECT_EQ(record->DisplayDesignIndex, 0);

    designDetails->OnPressBack();
    Step(3);
    Tile(1)->OnPressDesign();
    Step(3);
    // The index is still 0 at this point, so A2 opens unselected. The press then writes 1, its
    // position among the level's designs.
    EXPECT_FALSE(designDetails->IsSelected());
    EXPECT_FALSE(designDetails->isSelectedIcon->activeSelf());
    designDetails->OnPressDisplay();
    EXPECT_EQ(record->DisplayDesignIndex, 1);
    // No frame is stepped after the press, so both the selected state and its icon have to be
    // refreshed inside OnPressDisplay.
    EXPECT_TRUE(designDetails->IsSelected());
    EXPECT_TRUE(designDetails->isSelectedIcon->activeSelf());
}

TEST_F(DetailsScreens, SalesAndLanguageChangesRefreshTheScreenOnlyWhileItIsEntered) {
    UserLevelDesignData* design = Complete("Shoe_A", "A1", 5.0f, 2.0f);
    Open("Shoe_A");
    EXPECT_EQ(details->lifetimeValueText->text(), "$2.00");

    design->LifetimeValue = 3.5f;
    // The event is raised with an empty payload, so the new total of $3.50 has to come from the
    // player's record, changed just above.
    Vantorra::Game::SalesManager::OnSalesUpdated.Raise({});
    EXPECT_EQ(details->lifetimeValueText->text(), "$3.50");
    // Set before the event is raised, because the translation hook reads the language while the
    // screen is refreshing its texts.
    language = "fr";
    engine::LocalizationManager::OnLanguageChanged.Raise();
    EXPECT_EQ(details->descriptionText->text(), "fr<Shoes/A_Description>");

    details->OnPressClose();
    Step(5);
    EXPECT_NE(TopView(), details);
    // Both values change again after the close. A screen still listening would show $9.00 and an
    // en< description, so the old texts prove that it stopped following the events when it was
    // left.
    design->LifetimeValue = 9.0f;
    Vantorra::Game::SalesManager::OnSalesUpdated.Raise({});
    language = "en";
    engine::LocalizationManager::OnLanguageChanged.Raise();
    EXPECT_EQ(details->lifetimeValueText->text(), "$3.50");
    EXPECT_EQ(details->descriptionText->text(), "fr<Shoes/A_Description>");
}

TEST_F(DetailsScreens, TheStoreIsOffWhileTheDetailsAreOpenAndBackAfterClose) {
    Open("Shoe_A");
    // The test only reads this state from the game manager, so opening and closing the screen must
    // themselves switch the store off and on.
    EXPECT_FALSE(gameManager->IsSceneSetToStore());
    details->OnPressClose();
    Step(3);
    EXPECT_TRUE(gameManager->IsSceneSetToStore());
}

TEST_F(DetailsScreens, TappingTheShelfOfALevelWithMadeDesignsOpensItsDetails) {
    Complete("Shoe_A", "A1");
    // Calls the store directly in place of a touch. The test never loads the screen itself, so the
    // view on top can only have come from the store.
    store->SelectLevel("Shoe_A");
    Step(3);
    EXPECT_EQ(TopView(), details);
    EXPECT_EQ(details->LevelId(), "Shoe_A");
}

TEST_F(DetailsScreens, ShareLeavesTheButtonUsable) {
    Complete("Shoe_A", "A1");
    Open("Shoe_A");
    Tile(0)->OnPressDesign();
    Step(3);
    Vantorra::UI::ShareScreenshotButton* share = designDetails->shareScreenshotButton.Get();
    // Puts the button into its loading state first. Without this the checks at the end would pass
    // even if sharing did nothing to the button.
    share->SetLoadingState(true);
    EXPECT_TRUE(share->loadingIcon->activeSelf());
    EXPECT_FALSE(share->shareButton->IsInteractable());
    // The loading state has to be over by the time this returns, as no frame is stepped before the
    // checks.
    designDetails->OnPressShare();
    EXPECT_FALSE(share->loadingIcon->activeSelf());
    EXPECT_TRUE(share->shareButton->IsInteractable());
}

// Needs no player data or screens: each tile is put together by hand, so the plain scene fixture
// is enough.
class GridItemWake : public testsupport::SceneFixture {};

// The tile checks its references in a fixed order when it wakes and names the first one missing.
TEST_F(GridItemWake, AMissingReferenceIsNamedInOrder) {
    struct Case {
        // How many of the setters below run, counted from the front of the list.
        int referencesSet;
        const char* named;
    };
    // The count is also the position of the first reference left out. With 5 set, the sixth,
    // shoePairSpawner, is named. With 7 set every setter has run, and freeStyleReadyContent, which
    // has none, is what remains.
    const Case cases[] = {{0, "designLabel"}, {5, "shoePairSpawner"}, {7, "freeStyleReadyContent"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        engine::GameObject* tile = engine::GameObject::Create("Tile");
        // Kept inactive while it is assembled, so the tile wakes only at SetActive(true), with
        // exactly the chosen references in place.
        tile->SetActive(false);
        auto* item = tile->AddComponent<ShoeDesignGridItem>();
        auto rect = [tile](const char* name) {
            return engine::GameObject::Create(name, tile->transform())->AddComponent<engine::RectTransform>();
        };
        auto text = [tile](const char* name) {
            return engine::GameObject::Create(name, tile->transform())->AddComponent<engine::Text>();
        };
        // Must stay in the order in which the tile checks its references. If the two differ, a
        // case no longer leaves out the reference it names.
        const std::function<void()> setters[] = {
            [&] { item->designLabel = text("Label"); },
            [&] { item->guidedReadyContent = rect("Guided"); },
            [&] { item->completeContent = rect("Complete"); },
            [&] { item->lockedContent = rect("Locked"); },
            [&] { item->priceLabel = text("Price"); },
            [&] {
                auto* spawner = engine::GameObject::Create("Spawner", tile->transform())
                                    ->AddComponent<Vantorra::UI::UIShoeSpawner>();
                // The spawner gets all its own anchors, so the only thing left incomplete is the
                // tile.
                spawner->rightParent = rect("R");
                spawner->leftParent = rect("L");
                spawner->singleShoeParent = rect("S");
                item->shoePairSpawner = spawner;
            },
            [&] {
                item->boxIcon =
                    engine::GameObject::Create("Box", tile->transform())->AddComponent<engine::Image>();
            },
        };
        for (int i = 0; i < c.referencesSet; ++i)
            setters[i]();
        // Opened anew for each case and only just before waking, so an error from an earlier case
        // cannot satisfy this one.
        engine::LogCapture capture;
        tile->SetActive(true);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, std::string("No ") + c.named +
                                                                  " assigned to ShoeDesignGridItem object."));
    }
}

} // namespace
