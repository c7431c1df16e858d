// The accessories screen and the accessory-unlocked pop-up on the store's screen stack: rows per tab,
// selection, the free-cash video (granted, refused, screen closed before the coins arrive) and the
// daily gift's accessory presented by the pop-up with the chain going on exactly once.

#include "tests/ui/StoreFlowScene.h"

#include "content/ui/AccessoriesScreensLayout.h"
#include "game/state/AccessoriesLibrary.h"
#include "ui/AccessoriesScreen.h"
#include "ui/AccessoriesTabController.h"
#include "ui/AccessoryListItem.h"
#include "ui/AccessoryUnlockedScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace flowtest;
using Vantorra::Data::AccessoryType;
using Vantorra::UI::AccessoriesScreen;
using Vantorra::UI::AccessoriesScreenData;
using Vantorra::UI::AccessoryListItem;

// Runs the two screens against a small catalogue of its own, so that tests can name rows by id and
// know the full content of each tab. SetUp assigns this catalogue, builds the screens into the
// store scene and leaves them closed. The tests then call the press handlers directly, step frames
// until transitions have ended and read the result from the player state, the rows and TopView().
// The daily gift test reuses the same fixture and runs once per way of leaving the pop-up.
const char* kCollection = R"({
  "constants": {"defaultUnlockedLacesId": "Laces_Default", "defaultUnlockedShoeBoxId": "Box_Plain"},
  "lacesAccessoryData": [
    {"id": "Laces_Default", "unlockType": "UnlockedByDefault"},
    {"id": "Laces_Red", "unlockType": "RV"},
    {"id": "Laces_Gift", "unlockType": "GiftOnly"},
    {"id": "Laces_Soon", "unlockType": "Fake"}
  ],
  "shoeBoxAccessoryData": [
    {"id": "Box_Plain", "unlockType": "UnlockedByDefault"},
    {"id": "Box_Gold", "unlockType": "Cash", "price": 40}
  ],
  "premiumPaintAccessoryData": [{"id": "Paint_Chrome", "unlockType": "Cash", "price": 50}]
})";

// Adds the catalogue, both screens and row lookup by id to the store scene. The pointers it keeps
// are borrowed from the scene and the content manager, and each test gets new ones.
class AccessoriesScreensTest : public StoreFlowScene {
protected:
    // The base SetUp has to run first, since the ui object used below comes from it.
    void SetUp() override {
        StoreFlowScene::SetUp();
        auto* content = Vantorra::Data::ContentManager::Instance();
        content->Assign(Vantorra::Data::AccessoriesLibrary::FromJson(nlohmann::ordered_json::parse(kCollection),
                                                                     "AccessoriesLibrary.json"));
        Vantorra::Content::AccessoriesScreensLayout::BuildInto(*ui, ui->ScreenManager()->transform());
        screen = ui->AccessoriesScreen();
        popup = ui->AccessoryUnlockedScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(popup, nullptr);
        // Views built after the stack woke start closed, as the stack's own do.
        screen->gameObject()->SetActive(false);
        popup->gameObject()->SetActive(false);
        // Taken after Assign(), so that it points at the test catalogue and not at one assigned
        // earlier.
        library = content->AccessoriesLibrary();
    }
    // With no focus the screen opens without a particular item; with one, it opens on that item's
    // tab. The second of stepping lets the opening finish before a test reads or presses anything.
    void Open(const Vantorra::Game::AccessoryData* focus = nullptr) {
        screen->Load(AccessoriesScreenData{false, focus});
        StepSeconds(1.0f);
    }
    std::vector<std::string> RowIds() const {
        std::vector<std::string> ids;
        // An empty row is listed as "?", so it shows up as a mismatch in the comparison instead of
        // crashing the test.
        for (const auto& row : screen->Rows()) ids.push_back(row ? row->AccessoryData()->Id() : "?");
        return ids;
    }
    // Searches just the rows of the current tab and gives null when the id is not there. Tests
    // dereference the result directly, so they must switch to the right tab first.
    AccessoryListItem* Row(const std::string& id) const {
        for (const auto& row : screen->Rows())
            if (row && row->AccessoryData()->Id() == id) return row.Get();
        return nullptr;
    }

    AccessoriesScreen* screen = nullptr;
    Vantorra::UI::AccessoryUnlockedScreen* popup = nullptr;
    Vantorra::Data::AccessoriesLibrary* library = nullptr;
};

using Ids = std::vector<std::string>;

TEST_F(AccessoriesScreensTest, TabsListEveryItemAndOnlyThePlaceholderIsLocked) {
    CompleteDesigns(1);
    gameManager->GoToStore();
    // Opened through the main menu's own handler rather than Open(), so the way from the store to
    // the screen is covered as well.
    ui->MainMenuScreen()->OnPressOpenAccessoriesScreen();
    StepSeconds(1.0f);
    ASSERT_EQ(TopView(), screen);
    EXPECT_EQ(screen->CurrentTab(), AccessoryType::Laces);
    EXPECT_EQ(RowIds(), (Ids{"Laces_Default", "Laces_Red", "Laces_Gift", "Laces_Soon"}));
    // Nothing in this test unlocks the red or the gift laces, yet both count as owned: of the
    // unlock types in this tab, only "Fake" keeps a row locked.
    for (const char* owned : {"Laces_Default", "Laces_Red", "Laces_Gift"}) {
        EXPECT_TRUE(Row(owned)->IsUnlocked()) << owned;
        EXPECT_TRUE(Row(owned)->ownedObject->activeSelf()) << owned;
        EXPECT_FALSE(Row(owned)->unlockButton->interactable()) << owned;
    }
    // Kept to look at the same row object again after the tab has changed, when Row() could no
    // longer find it.
    AccessoryListItem* soon = Row("Laces_Soon");
    EXPECT_FALSE(soon->IsUnlocked());
    EXPECT_TRUE(soon->lockedContainer->activeSelf());
    EXPECT_FALSE(soon->unlockButton->interactable());
    // Few rows: the list does not scroll and its scroll objects hide.
    EXPECT_FALSE(screen->listScroll->vertical);
    EXPECT_FALSE(screen->scrollObjects.front()->activeSelf());

    // A shorter tab reuses the first rows; the others go back to the pool.
    AccessoryListItem* first = screen->Rows().front().Get();
    // Goes from four rows to one. The first row object is kept and given the paint's data, while
    // the placeholder's row, fourth in the list, becomes inactive.
    screen->accessoriesTabController->ForceSetTab(AccessoryType::PremiumPaint);
    EXPECT_EQ(RowIds(), Ids{"Paint_Chrome"});
    EXPECT_EQ(screen->Rows().front().Get(), first);
    EXPECT_FALSE(soon->gameObject()->activeSelf());
}

TEST_F(AccessoriesScreensTest, SelectingSetsLacesAndBoxesButNotPaints) {
    // No tab is chosen here: the focused item alone brings up the shoe box tab. Box_Gold has a
    // price, but the test neither pays for it nor unlocks it before selecting it.
    Open(library->FindItemById("Box_Gold"));
    EXPECT_EQ(screen->CurrentTab(), AccessoryType::ShoeBox);
    Row("Box_Gold")->OnPressSetSelected();
    EXPECT_EQ(userData->SelectedShoeBoxId(), "Box_Gold");
    EXPECT_TRUE(Row("Box_Gold")->selectedIcon->activeSelf());
    // Selecting one box has to clear the mark on the other, so both rows are checked.
    EXPECT_FALSE(Row("Box_Plain")->selectedIcon->activeSelf());

    screen->SetTab(AccessoryType::Laces);
    Row("Laces_Red")->OnPressSetSelected();
    EXPECT_EQ(userData->SelectedLacesId(), "Laces_Red");
    Row("Laces_Soon")->OnPressSetSelected(); // a placeholder cannot be chosen
    EXPECT_EQ(userData->SelectedLacesId(), "Laces_Red");

    screen->SetTab(AccessoryType::PremiumPaint);
    // A paint has no selected slot to fill, so the press must leave the laces and box chosen above
    // as they were.
    Row("Paint_Chrome")->OnPressSetSelected();
    EXPECT_EQ(userData->SelectedLacesId(), "Laces_Red");
    EXPECT_EQ(userData->SelectedShoeBoxId(), "Box_Gold");
}

TEST_F(AccessoriesScreensTest, FreeCashIsPaidOnceWhateverHappensToTheScreen) {
    struct Case {
        const char* name;
        bool granted;
        bool closeAtOnce; // the player leaves before any coin arrives
        float paid;
        bool buttonUsable;
    };
    // One screen and one balance serve all the cases, so anything left pending by a case would
    // show up in the next one.
    const Case cases[] = {
        {"coins reach the balance", true, false, 25.0f, false},
        {"screen closed first", true, true, 25.0f, false},
        {"video not finished", false, false, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        grantVideos = c.granted;
        // The balance grows from case to case, so payments are measured against this value: the
        // second case starts 25 above the first.
        const float before = userData->CurrentCurrency();
        const int shown = videosShown;
        screen->OnPressClaimFreeCurrency();
        EXPECT_EQ(videosShown, shown + 1);
        // Only in this case is the screen still open with the coins on their way, so only here
        // must the balance lag behind the claim.
        if (c.granted && !c.closeAtOnce) {
            EXPECT_FLOAT_EQ(userData->CurrentCurrency(), before) << "paid when the coins arrive";
            EXPECT_TRUE(screen->HasPendingFreeCurrency());
        }
        // Closes before a single frame has been stepped, so no coin can have arrived. The 25 must
        // be paid all the same.
        if (c.closeAtOnce) screen->OnPressClose();
        StepSeconds(5.0f);
        EXPECT_FLOAT_EQ(userData->CurrentCurrency(), before + c.paid);
        EXPECT_FALSE(screen->HasPendingFreeCurrency());
        // The screen that was closed early has no button state left to check. The others are
        // closed here so that the next case opens from a closed screen.
        if (!c.closeAtOnce) {
            // After a paid claim the button stays unusable; after an unfinished video it can be
            // pressed again.
            EXPECT_EQ(screen->freeCurrencyButton->interactable(), c.buttonUsable);
            EXPECT_TRUE(screen->canvasGroup->interactable());
            screen->OnPressClose();
            StepSeconds(1.0f);
        }
        EXPECT_FLOAT_EQ(userData->CurrentCurrency(), before + c.paid) << "never paid twice";
    }
}

// The parameter picks the button pressed first on the pop-up: true for skip, false for claim.
class DailyGiftAccessoryTest : public AccessoriesScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DailyGiftAccessoryTest, IsPresentedByThePopupAndTheChainGoesOnOnce) {
    const bool skip = GetParam();
    CompleteDesigns(1); // the VIP offer comes after the gift
    // Has to come before GoToStore(), because the gift is expected on top as soon as the store
    // opens.
    MakeGiftDayDue();
    gameManager->GoToStore();
    auto* gift = ui->DailyGiftScreen();
    ASSERT_EQ(TopView(), gift);
    gift->OnPressClaim();
    StepSeconds(1.0f);
    ASSERT_EQ(TopView(), popup);
    // Copied rather than referenced, so the id can still be compared after the pop-up has closed.
    const std::string id = popup->Data().AccessoryData->Id();
    const auto& owned = userData->GetUnlockedAccessoryIds();
    EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << "unlocked as it opens";
    EXPECT_EQ(userData->SelectedLacesId(), id);
    EXPECT_EQ(userData->UnlockedGiftIds(), std::vector<std::string>{id}) << "the gift day moves on once";

    // Starts once the pop-up is open, so flow messages logged on the way there are not counted.
    engine::LogCapture capture;
    skip ? popup->OnPressSkip() : popup->OnPressClaim();
    popup->OnPressClaim(); // a second press on the closing pop-up changes nothing
    popup->OnPressSkip();
    StepSeconds(1.0f);
    // The log line stands for one continuation of the chain. After three presses the count must be
    // exactly 1: 0 would mean the chain is stuck, 2 that a late press moved it on again.
    std::size_t continued = 0;
    for (const auto& entry : capture.Entries())
        if (entry.message == "GameFlowManager :: ProgressUnlockFlow") ++continued;
    EXPECT_EQ(continued, 1u);
    EXPECT_EQ(TopView(), ui->VIPLevelScreen()) << "the chain goes on; the accessories list stays shut";
    EXPECT_EQ(userData->UnlockedGiftIds().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CollectOrSkip, DailyGiftAccessoryTest, ::testing::Bool());

TEST_F(AccessoriesScreensTest, CollectingAnItemFoundOutsideTheGameOpensItInTheList) {
    const auto* red = library->FindItemById("Laces_Red");
    // Loaded directly, without a daily gift behind it. That is what makes the outcome differ from
    // the test above: claiming leads to the accessories list on the item's own tab.
    popup->Load(Vantorra::UI::AccessoryUnlockScreenData{red, false, false});
    // Read before any frame is stepped, as the block lasts only while the pop-up is opening.
    EXPECT_FALSE(popup->buttonsCanvas->interactable()) << "blocked until the icon has grown in";
    StepSeconds(1.0f);
    EXPECT_TRUE(popup->buttonsCanvas->interactable());
    EXPECT_EQ(popup->accessoryNameLabel->text(), Vantorra::UI::AccessoryUnlockedScreen::NameFor(*red));
    popup->OnPressClaim();
    StepSeconds(1.0f);
    EXPECT_EQ(TopView(), screen);
    EXPECT_EQ(screen->CurrentTab(), AccessoryType::Laces);
}

} // namespace
