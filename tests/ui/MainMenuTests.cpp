// The store's main menu (hint pop-up choice, shelf-tap gate, locked-shelf text, bars) and the daily
// gift calendar's cells.

#include "tests/ui/StoreFlowScene.h"

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/RewardedVideoButton.h"
#include "ui/ScriptLocalization.h"
#include "engine/text/Format.h"
#include "tests/ui/TestSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/DailyGiftLibrary.h"
#include "ui/DailyGiftGridItem.h"
#include "ui/LevelProgressBar.h"
#include "ui/ProgressBarView.h"
#include "ui/ShoeProgressScreen.h"
#include "ui/SpecialUnlockProgressBar.h"
#include "services/publisher/PLCVCrosspromoManager.h"
#include "services/publisher/PLCrosspromoManager.h"
#include "services/publisher/PLTrackingAutorization.h"

#include <gtest/gtest.h>

namespace {

using namespace flowtest;
using Vantorra::UI::DailyGiftGridItem;
using Vantorra::UI::MainMenuScreen;

class MainMenuTest : public StoreFlowScene {
protected:
    MainMenuScreen* Menu() { return ui->MainMenuScreen(); }
    // Reads the container's own flag, not its visibility on screen, so LoadPopUp can be tested
    // without opening the menu first.
    bool PopUpShown() { return Menu()->popUpContainer->gameObject()->activeSelf(); }
};

// Calls LoadPopUp directly with chosen counts. For one level the first entry wants two designs:
// (1, 2) shows it, while (1, 3) hides the pop-up instead of moving on to a later entry for the
// same level count.
TEST_F(MainMenuTest, PopUpIsTheFirstEntryForTheLevelCountWhenItsDesignsMatch) {
    struct Case {
        const char* name;
        int levels;
        int designs;
        bool shown;
        const char* title;
    };
    const Case cases[] = {
        {"no level yet: any design count", 0, 0, true, "<Hint/FirstTitle>"},
        {"first entry for one level needs two designs", 1, 2, true, "<Hint/SecondTitle>"},
        {"a later entry with the same level count is never considered", 1, 3, false, nullptr},
        {"no entry for the level count", 4, 2, false, nullptr},
    };
    // The rows share one menu with no reset between them. The third row therefore also proves that
    // LoadPopUp hides a pop-up which the second row left open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu()->LoadPopUp(c.levels, c.designs);
        EXPECT_EQ(PopUpShown(), c.shown);
        // Hidden rows carry a null title, which must not reach the string comparison.
        if (c.shown) {
            EXPECT_EQ(Menu()->popUpTitle->text(), c.title);
        }
    }
}

TEST_F(MainMenuTest, LoadTakesThePlayersCountsAndGatesTheAccessoriesButton) {
    gameManager->GoToStore();
    EXPECT_TRUE(PopUpShown()) << "no completed level: the first entry";
    EXPECT_FALSE(Menu()->accessoriesButton->interactable());
    // Two completed designs lead to the title that the (1, 2) row of the table above expects. The
    // menu takes up the new counts through the second GoToStore.
    CompleteDesigns(2);
    gameManager->GoToStore();
    EXPECT_EQ(Menu()->popUpTitle->text(), "<Hint/SecondTitle>");
    EXPECT_TRUE(Menu()->accessoriesButton->interactable());
}

TEST_F(MainMenuTest, ShelfTapsCountHalfASecondAfterLoadAndRefocus) {
    gameManager->GoToStore();
    ASSERT_EQ(TopView(), Menu());
    EXPECT_FALSE(Menu()->CanEditUnlockedShoe());
    EXPECT_TRUE(Menu()->CanShowLockedShoe());
    // The steps straddle the limit instead of landing on it: 0.45 s is still shut, and 0.45 + 0.1
    // = 0.55 s is open, so frame rounding cannot decide the result.
    StepSeconds(0.45f);
    EXPECT_FALSE(Menu()->CanEditUnlockedShoe());
    StepSeconds(0.1f);
    EXPECT_TRUE(Menu()->CanEditUnlockedShoe());

    // A pop-up on top stops both at once.
    userData->SetOfflineEarningAmount(3.0f);
    // The earnings set above give the unlock flow a reward screen to push, and the assert below
    // makes sure that it really covers the menu.
    flow->ProgressUnlockFlow();
    ASSERT_EQ(TopView(), ui->OfflineRewardScreen());
    EXPECT_FALSE(Menu()->CanEditUnlockedShoe());
    EXPECT_FALSE(Menu()->CanShowLockedShoe());

    // Uncovered: taps after 0.5 s, the locked hint after 1.5 s.
    ui->ScreenManager()->PopView();
    ASSERT_EQ(TopView(), Menu());
    StepSeconds(0.55f);
    EXPECT_TRUE(Menu()->CanEditUnlockedShoe());
    EXPECT_FALSE(Menu()->CanShowLockedShoe());
    // 0.55 + 1.0 = 1.55 s since the menu was uncovered, just past the 1.5 s limit of the locked
    // hint.
    StepSeconds(1.0f);
    EXPECT_TRUE(Menu()->CanShowLockedShoe());
}

// Guards against a delay started by an earlier refocus that runs out while the menu is covered
// again and opens a gate behind the pop-up.
TEST_F(MainMenuTest, QuickDefocusAfterRefocusLeavesBothGatesShut) {
    gameManager->GoToStore();
    userData->SetOfflineEarningAmount(3.0f);
    flow->ProgressUnlockFlow();
    ui->ScreenManager()->PopView();
    // Shorter than the 0.5 s tap delay, so the first refocus has opened neither gate when the
    // second pop-up arrives.
    StepSeconds(0.2f);
    userData->SetOfflineEarningAmount(3.0f);
    flow->ProgressUnlockFlow();
    ui->ScreenManager()->PopView();
    // No frame is stepped between the pop and this push, so the menu gains and loses the top place
    // back to back.
    ui->ScreenManager()->PushView(ui->DailyGiftScreen());
    // Longer than both delays (0.5 s and 1.5 s): a delay that survived the defocus would have
    // opened its gate by now.
    StepSeconds(2.0f);
    EXPECT_FALSE(Menu()->CanEditUnlockedShoe());
    EXPECT_FALSE(Menu()->CanShowLockedShoe());
}

TEST_F(MainMenuTest, LockedShelfTextPicksTheWordAndThePlaceholder) {
    using Terms = ScriptLocalization::MainMenuScreen;
    struct Case {
        bool isReal;
        int designs;
        std::string expected;
    };
    // The expected texts are formatted from the same localisation terms, so the table tests the
    // choice of word and not the wording. Zero takes the plural, like two; one takes the singular.
    const Case cases[] = {
        {true, 1, engine::Format(Terms::DesignToUnlockFormat(), 1, Terms::SingularDesign())},
        {true, 0, engine::Format(Terms::DesignToUnlockFormat(), 0, Terms::PluralDesign())},
        {true, 2, engine::Format(Terms::DesignToUnlockFormat(), 2, Terms::PluralDesign())},
        {false, 3, Terms::FakeDataString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(MainMenuScreen::LockedShoeText(c.isReal, c.designs), c.expected);
    }
    // If both words were equal, the rows above would pass whichever word was picked.
    EXPECT_NE(Terms::SingularDesign(), Terms::PluralDesign());
    EXPECT_EQ(MainMenuScreen::LockedShoeText(false, 3).find('3'), std::string::npos) << "no number for a placeholder";
}

TEST_F(MainMenuTest, LockedShelfHintShowsOnlyWhileTheMenuIsOpenAndOnTop) {
    gameManager->GoToStore();
    StepSeconds(0.6f);
    Menu()->ShowLockedShoeContainer(true, 2);
    // 0.55 s after the call the fade-in has ended. The next sample is at 0.55 + 1.6 = 2.15 s,
    // after the hold and the fade-out.
    StepSeconds(0.55f);
    EXPECT_NEAR(Menu()->lockedShoeCanvas->alpha(), 1.0f, 1e-3f);
    StepSeconds(1.6f);
    EXPECT_NEAR(Menu()->lockedShoeCanvas->alpha(), 0.0f, 1e-3f) << "held 1 s, then faded out";

    ui->ScreenManager()->PushView(ui->DailyGiftScreen());
    Menu()->ShowLockedShoeContainer(true, 2);
    // The same delay at which the first hint stood at full alpha, so a hint that did start would
    // be seen here.
    StepSeconds(0.55f);
    EXPECT_NEAR(Menu()->lockedShoeCanvas->alpha(), 0.0f, 1e-3f) << "covered: no hint";
}

TEST_F(MainMenuTest, ChallengeAndIdleBonusElementsStayHiddenWhileTheirFlagsAreOff) {
    gameManager->GoToStore();
    Step(2);
    EXPECT_FALSE(Menu()->DailyChallengeButton()->activeSelf());
    EXPECT_FALSE(Menu()->WeeklyChallengeButton()->activeSelf());
    EXPECT_FALSE(Menu()->idleMultiplierButton->gameObject()->activeSelf());
    EXPECT_FALSE(Menu()->crossPromoThumbnail->activeSelf());

    // The flag changes after the menu has loaded, so the menu is loaded again before the buttons
    // are read.
    Vantorra::Analytics::ABTestingManager::Instance()->SetChallenges(true);
    gameManager->GoToStore();
    Step(2);
    EXPECT_TRUE(Menu()->DailyChallengeButton()->activeSelf());
    EXPECT_FALSE(Menu()->WeeklyChallengeButton()->activeSelf()) << "the weekly button is never shown";
}

TEST_F(MainMenuTest, BarsShowDesignProgressAndTheNextSpecialShoe) {
    CompleteDesigns(3);
    gameManager->GoToStore();
    Menu()->levelProgressBar->ReloadLevelProgression();
    // Frames are stepped before the bars are read. The three completed designs fill the level bar
    // to 3 / 12 = 0.25 and the gift bar to 3 / 6 = 0.5.
    Step(2);
    // Three real normal shoes x four designs each.
    EXPECT_FLOAT_EQ(Menu()->levelProgressBar->levelProgressImage->fillAmount(), 3.0f / 12.0f);
    EXPECT_FLOAT_EQ(Menu()->giftProgressBar->progressBar->Value(), 3.0f / 6.0f);

    userData->SetLevelUnlocked("Shoe_S");
    Menu()->giftProgressBar->GetProgressToNextUnlock();
    EXPECT_FLOAT_EQ(Menu()->giftProgressBar->progressBar->Value(), 0.0f) << "no locked special shoe left";
    // 9 / 6 would be 1.5; the fraction is capped at 1 so that a bar cannot overfill.
    EXPECT_FLOAT_EQ(Vantorra::UI::ProgressBarView::Fraction(9.0f, 6.0f), 1.0f);
}

// A speed-up bought on the shoe progress screen animates the special-shoe bar while it is shown.
TEST_F(MainMenuTest, TheSpecialShoeBarAnimatesAfterASpeedUpOnlyWhileEnabled) {
    gameManager->GoToStore();
    Step(2);
    auto* bar = Menu()->giftProgressBar.Get();
    ASSERT_NE(bar, nullptr);
    // The event reaches the bar while it is enabled, so this is a precondition of the first half
    // of the test.
    ASSERT_TRUE(bar->isActiveAndEnabled());
    EXPECT_FALSE(bar->progressBar->animate);
    Vantorra::UI::ShoeProgressScreen::OnProgressSpedUp.Raise();
    EXPECT_TRUE(bar->progressBar->animate);

    bar->SetEnabled(false);
    // The first raise left the flag true. It is cleared by hand so that the last check sees the
    // effect of the second raise and not the old value.
    bar->progressBar->animate = false;
    Vantorra::UI::ShoeProgressScreen::OnProgressSpedUp.Raise();
    EXPECT_FALSE(bar->progressBar->animate);
}

// One calendar cell per case: which backgrounds, tick, tint and effect a day shows.
TEST_F(MainMenuTest, DailyGiftCellTable) {
    auto* cell = ui->DailyGiftScreen()->dailyGiftItems[0].Get();
    ASSERT_NE(cell, nullptr);
    auto icon = uitest::MakeSprite();
    struct Case {
        const char* name;
        int currentDay;
        int dayUnlocked;
        bool special;
        bool activeBg;
        bool specialActive;
        bool specialInactive;
        bool tick;
        bool particles;
        bool tinted;
    };
    // A day below currentDay is past, an equal one is today and a higher one is in the future. The
    // tick marks past days and the tint future ones. A special day has the effect until it is
    // past, and its inactive background on each day but today.
    const Case cases[] = {
        {"past plain", 3, 1, false, false, false, false, true, false, false},
        {"today plain", 2, 2, false, true, false, false, false, false, false},
        {"future plain", 1, 3, false, false, false, false, false, false, true},
        {"past special", 3, 2, true, false, false, true, true, false, false},
        {"today special", 2, 2, true, true, true, false, false, true, false},
        {"future special", 1, 2, true, false, false, true, false, true, true},
    };
    // Set before the first Load, because the background check compares the shown sprite with these
    // two fields.
    cell->activeDayBg = uitest::MakeSprite();
    cell->inactiveDayBg = uitest::MakeSprite();
    // One cell serves each row in turn, so Load must also undo the previous state: the tick of
    // "past special" has to be gone again for "today special".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->Load(c.currentDay, c.dayUnlocked, icon, c.special);
        Step(1); // the replaced effect goes at the end of the frame
        EXPECT_EQ(cell->dayLabel->text(), "Day " + std::to_string(c.dayUnlocked));
        EXPECT_EQ(cell->bgImage->sprite(), c.activeBg ? cell->activeDayBg : cell->inactiveDayBg);
        EXPECT_EQ(cell->specialActiveDayBg->activeSelf(), c.specialActive);
        EXPECT_EQ(cell->specialInactiveDayBg->activeSelf(), c.specialInactive);
        EXPECT_EQ(cell->tickImage->activeSelf(), c.tick);
        EXPECT_EQ(cell->Particles() != nullptr, c.particles);
        // Both sides are booleans: a row without tint passes when the colour is anything but the
        // future-day colour.
        EXPECT_EQ(cell->giftImage->color() == cell->futureDayGiftColour, c.tinted);
        EXPECT_EQ(cell->giftImage->sprite(), icon);
    }
    cell->gameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(cell->Particles(), nullptr) << "the effect goes when the calendar closes";
}

TEST_F(MainMenuTest, CalendarHidesExtraCellsAndBoundsPastDayLookups) {
    userData->UnlockAccessory("Laces_Gift");
    auto* gifts = Vantorra::Data::ContentManager::Instance()->DailyGiftLibrary();
    Vantorra::UI::DailyGiftScreenData data;
    // The screen data gets raw pointers, while the library keeps ownership of the gifts. The
    // library must outlive the data.
    for (const auto& gift : gifts->Content()) data.DailyGifts.push_back(gift.get());
    data.CurrentDay = 3; // two past days, but nothing was ever claimed
    auto* screen = ui->DailyGiftScreen();
    screen->Load(data);
    ASSERT_EQ(TopView(), screen);
    for (std::size_t i = 0; i < screen->dailyGiftItems.size(); ++i)
        EXPECT_EQ(screen->dailyGiftItems[i]->gameObject()->activeSelf(), i < 3) << "cell " << i;
    // The empty braces stand for no recorded claims. Day 1 is past and looks for its claim at
    // index 0 of an empty list; the lookup must answer with null instead of reading beyond the
    // end.
    EXPECT_EQ(screen->CellIcon(0, *data.DailyGifts[0], 3, {}), nullptr) << "no claim recorded for day 1";
    // The tick follows the date and not the claim: day 1 is before day 3, so it is ticked even
    // without a record.
    EXPECT_TRUE(screen->dailyGiftItems[0]->tickImage->activeSelf());
}

TEST_F(MainMenuTest, GiftScreenStaysClosedWithoutAnEntryForToday) {
    // The capture has to exist before Load, which logs the error during the call.
    engine::LogCapture capture;
    Vantorra::UI::DailyGiftScreenData data;
    // DailyGifts stays empty, so day 9 has no entry. Load must then report it and leave the view
    // stack alone.
    data.CurrentDay = 9;
    ui->DailyGiftScreen()->Load(data);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No gift on day 9. Not showing gift screen."));
    EXPECT_NE(TopView(), ui->DailyGiftScreen());
}

TEST_F(MainMenuTest, OnceConsentIsSettledTheThumbnailPlaysWhileTheMenuIsOnTop) {
    engine::GameObject* modules = engine::GameObject::Create("CrossPromotion");
    modules->AddComponent<Pellora::PLCrosspromoManager>();
    auto* provider = modules->AddComponent<Pellora::PLCVCrosspromoManager>();
    // The provider is given the menu's own thumbnail object before the store opens, so the checks
    // below watch the object that the provider switches.
    provider->CrossPromoThumbnail = Menu()->crossPromoThumbnail;
    gameManager->GoToStore();
    Step(2);
    EXPECT_FALSE(Menu()->crossPromoThumbnail->activeSelf()) << "nothing before consent";

    Pellora::PLTrackingAutorization::Initialized();
    Step(2);
    EXPECT_TRUE(Menu()->crossPromoThumbnail->activeSelf());

    ui->ScreenManager()->PushView(ui->DailyGiftScreen());
    Step(2);
    EXPECT_FALSE(Menu()->crossPromoThumbnail->activeSelf()) << "covered by a pop-up";
    ui->ScreenManager()->PopView();
    Step(2);
    EXPECT_TRUE(Menu()->crossPromoThumbnail->activeSelf());

    // Unlike the checks above, no frame is stepped after this call: the thumbnail has to be hidden
    // by the time SetSceneToGame returns.
    gameManager->SetSceneToGame();
    EXPECT_FALSE(Menu()->crossPromoThumbnail->activeSelf()) << "hidden in a level";
}

} // namespace
