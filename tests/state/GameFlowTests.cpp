// The store's pop-up chain end to end on the real screens: what is due, in which order it shows,
// what each pop-up pays and how the chain continues.

#include "tests/ui/StoreFlowScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/UserLevelSaveData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace flowtest;
using Vantorra::Game::GameFlowManagerData;

// Adds nothing to the scene fixture; it only gives these tests a suite name of their own.
class GameFlowTest : public StoreFlowScene {};

TEST_F(GameFlowTest, ChainShowsOfflineRewardThenGiftThenVipOfferThenNothing) {
    // All three pop-ups are made due before the store is entered, so the order in which they show
    // is decided by the flow and not by when each became due.
    CompleteDesigns(1); // the VIP shoe is offered after one design
    MakeGiftDayDue();
    userData->SetOfflineEarningAmount(37.5f);
    userData->SetOfflineEarningSeconds(3600.0f);
    const float balance = userData->CurrentCurrency();

    gameManager->GoToStore();
    auto* offline = ui->OfflineRewardScreen();
    ASSERT_EQ(TopView(), offline);
    // The screen holds its own copy of the amount. The saved one is cleared as soon as the pop-up
    // shows, so entering the store again cannot offer it twice.
    EXPECT_FLOAT_EQ(offline->ScreenData().rewardAmt, 37.5f);
    EXPECT_FLOAT_EQ(userData->OfflineEarningAmount(), 0.0f) << "shown once per amount";

    offline->OnPressNoThanks();
    // The money arrives at the press itself, before the closing delay has run.
    EXPECT_FLOAT_EQ(userData->CurrentCurrency(), balance + 37.5f);
    EXPECT_EQ(TopView(), offline) << "the screen closes only after its delay";
    StepSeconds(0.8f);
    ASSERT_EQ(TopView(), ui->DailyGiftScreen());

    ui->DailyGiftScreen()->OnPressNoThanks();
    ASSERT_EQ(TopView(), ui->VIPLevelScreen());
    // The offer is recorded when the screen opens, before the player has answered it.
    EXPECT_TRUE(userData->HasOfferedVIPLevel("VIP_Gold"));
    EXPECT_EQ(userData->CurrentGiftDay(), 1) << "declining keeps the gift day";

    ui->VIPLevelScreen()->OnPressNoThanks();
    EXPECT_EQ(TopView(), ui->MainMenuScreen());

    engine::LogCapture capture;
    // Calling the flow by hand with nothing due must leave the menu in place; the log line shows
    // that the call did reach the flow.
    flow->ProgressUnlockFlow();
    EXPECT_EQ(TopView(), ui->MainMenuScreen()) << "nothing left to show";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "GameFlowManager :: ProgressUnlockFlow"));

    gameManager->GoToStore();
    EXPECT_EQ(TopView(), ui->MainMenuScreen()) << "a declined gift and an offered VIP shoe are not due again";
}

TEST_F(GameFlowTest, RatingStepOpensNoScreenAndIsSeenOnce) {
    CompleteDesigns(8);
    engine::LogCapture below;
    gameManager->GoToStore();
    EXPECT_FALSE(below.Contains(engine::LogLevel::Info, "RateMyApp :: AskForReviewNow")) << "8 designs < 9";

    CompleteDesigns(9);
    // Each visit gets a capture of its own, so a message from an earlier visit cannot satisfy or
    // spoil the check for a later one.
    engine::LogCapture due;
    gameManager->GoToStore();
    EXPECT_TRUE(due.Contains(engine::LogLevel::Info, "RateMyApp :: AskForReviewNow"));
    EXPECT_TRUE(userData->HasSeenRatePopup());
    EXPECT_EQ(TopView(), ui->MainMenuScreen());

    engine::LogCapture again;
    gameManager->GoToStore();
    // The seen flag set on the previous visit keeps the request from being made again, although
    // the design count still qualifies.
    EXPECT_FALSE(again.Contains(engine::LogLevel::Info, "RateMyApp :: AskForReviewNow"));
}

TEST_F(GameFlowTest, ProgressBeyondTheThresholdOnlyGivesBackTheBonus) {
    struct Case {
        const char* name;
        int completed;
        float added;
        float nextUnlock;
        float expectedAdded;
    };
    // In the overshoot row, 2 designs plus a bonus of 4 make 6 against a threshold of 4, so 2 are
    // taken off the bonus and 2 remain. With 5 designs and no bonus there is nothing to take, so
    // progress stays above the threshold. A next unlock of 0 stands for nothing left to unlock.
    const Case cases[] = {
        {"nothing left to unlock drops the bonus, keeps the designs", 3, 2.0f, 0.0f, 0.0f},
        {"nothing left and no bonus changes nothing", 3, 0.0f, 0.0f, 0.0f},
        {"a bonus overshooting the threshold is trimmed to it", 2, 4.0f, 4.0f, 2.0f},
        {"designs past the threshold are never subtracted", 5, 0.0f, 4.0f, 0.0f},
        {"progress below the threshold is kept", 1, 1.5f, 4.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the fixture by hand so that each row begins with a fresh scene; the framework's
        // own tear-down closes the last one.
        TearDown();
        SetUp();
        CompleteDesigns(c.completed);
        userData->SetAddedProgressToNextLevel(c.added);
        flow->SetUnlockDataAndStartFlow(GameFlowManagerData{1.0f, c.nextUnlock, false});
        EXPECT_FLOAT_EQ(userData->AddedProgressToNextLevel(), c.expectedAdded);
        // Trimming may only touch the bonus, so total progress can never drop below the number of
        // completed designs.
        EXPECT_GE(userData->GetDesignProgress(), static_cast<float>(c.completed));
    }
}

TEST_F(GameFlowTest, NewShoeIsAnnouncedOnceAcrossStoreEntries) {
    CompleteDesigns(4); // Shoe_B's threshold, still locked until the player claims it
    ASSERT_FALSE(userData->HasUnlockedLevel("Shoe_B"));
    // The shoe stays locked, so its threshold is met again on each entry; the list must still name
    // it once.
    for (int entry = 0; entry < 3; ++entry) gameManager->GoToStore();
    const auto& announced = gameManager->JustUnlockedLevelIds();
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "Shoe_B"), 1);
}

TEST_F(GameFlowTest, ForcedProgressDropsThePendingVipOffer) {
    CompleteDesigns(1);
    // Starts the flow directly instead of through GoToStore, with a next unlock that one design
    // does not reach.
    flow->SetUnlockDataAndStartFlow(GameFlowManagerData{1.0f, 4.0f, false});
    ASSERT_EQ(TopView(), ui->VIPLevelScreen());
    ui->VIPLevelScreen()->OnPressNoThanks();
    // The offer is recorded when shown, so only an offer found again would be due; forcing drops it.
    flow->ForceShowShoeProgress(GameFlowManagerData{1.0f, 4.0f, true});
    EXPECT_FALSE(flow->DueVIPOffer().has_value());
    EXPECT_EQ(TopView(), ui->MainMenuScreen());
}

// What the offline pop-up pays, by button and video outcome. The amount on the button is the amount
// credited, with no sales component in the scene to recompute it.
TEST_F(GameFlowTest, OfflineRewardPaysWhatItsButtonShows) {
    struct Case {
        const char* name;
        bool claimByVideo;
        bool videoGranted;
        float expectedGain;
        bool closes;
    };
    const Case cases[] = {
        {"no thanks pays the amount once", false, false, 12.5f, true},
        {"a granted video pays five times", true, true, 62.5f, true},
        {"a failed video pays nothing and keeps the screen", true, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set after the restart, so that the new scene uses this row's video outcome.
        grantVideos = c.videoGranted;
        userData->SetOfflineEarningAmount(12.5f);
        gameManager->GoToStore();
        auto* screen = ui->OfflineRewardScreen();
        ASSERT_EQ(TopView(), screen);
        // Five times 12.5 is 62.5, the same figure the granted video row expects to be credited.
        EXPECT_EQ(screen->claimButtonAmount->text(), "+$62.5");
        EXPECT_EQ(screen->rewardsText->text(), "+$12.5");
        const float before = userData->CurrentCurrency();
        if (c.claimByVideo)
            screen->OnPressClaim();
        else
            screen->OnPressNoThanks();
        // Measured before time moves on, so the credit must not depend on the screen closing.
        EXPECT_FLOAT_EQ(userData->CurrentCurrency() - before, c.expectedGain);
        // Long enough for the closing delay to pass, so a screen still on top after it is really
        // staying open.
        StepSeconds(1.0f);
        EXPECT_EQ(TopView() == screen, !c.closes);
        if (!c.closes) {
            EXPECT_TRUE(screen->claimButton->interactable()) << "buttons come back after a failed video";
            EXPECT_TRUE(screen->noThanksButton->interactable());
        }
    }
}

TEST_F(GameFlowTest, NoThanksButtonGrowsInAfterTwoSeconds) {
    userData->SetOfflineEarningAmount(5.0f);
    gameManager->GoToStore();
    engine::Transform* noThanks = ui->OfflineRewardScreen()->noThanksButton->transform();
    EXPECT_FLOAT_EQ(noThanks->localScale().x, 0.0f);
    // Stops just short of the two seconds to show that the growth has not begun early. The next
    // step brings the total to 2.4 seconds, by which time the button must have reached full size.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(noThanks->localScale().x, 0.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(noThanks->localScale().x, 1.0f, 1e-3f);
}

TEST_F(GameFlowTest, ClaimedAccessoryGiftIsUnlockedCountedAndTheChainGoesOn) {
    // One design makes the VIP shoe due as well, which gives the chain something to go on to after
    // the gift.
    CompleteDesigns(1);
    MakeGiftDayDue();
    gameManager->GoToStore();
    auto* gift = ui->DailyGiftScreen();
    ASSERT_EQ(TopView(), gift);
    ASSERT_NE(gift->TodaysAccessory(), nullptr);
    EXPECT_EQ(gift->TodaysAccessory()->Id(), "Laces_Gift");

    gift->OnPressClaim();
    EXPECT_EQ(userData->UnlockedGiftIds(), std::vector<std::string>{"Laces_Gift"});
    // Claiming moves the gift day from 1 to 2, whereas declining leaves it where it was.
    EXPECT_EQ(userData->CurrentGiftDay(), 2);
    const auto& owned = userData->GetUnlockedAccessoryIds();
    EXPECT_NE(std::find(owned.begin(), owned.end(), "Laces_Gift"), owned.end());
    EXPECT_EQ(TopView(), ui->VIPLevelScreen()) << "the next pop-up follows the claim";
}

TEST_F(GameFlowTest, OwnedGiftWithNoReplacementLeftIsNotOfferedForAVideo) {
    userData->UnlockAccessory("Laces_Gift"); // the only gift-only accessory there is
    MakeGiftDayDue();
    engine::LogCapture capture;
    gameManager->GoToStore();
    auto* gift = ui->DailyGiftScreen();
    ASSERT_EQ(TopView(), gift);
    // The gift screen still opens on its due day, but with nothing to claim and its claim button
    // hidden.
    EXPECT_FALSE(gift->HasGiftToClaim());
    EXPECT_FALSE(gift->claimButton->gameObject()->activeSelf());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "nothing left to give on day 1"));

    // Calls the handler directly although its button is hidden: the handler itself has to refuse,
    // without playing a video or recording a gift.
    gift->OnPressClaim();
    EXPECT_EQ(videosShown, 0);
    EXPECT_TRUE(userData->UnlockedGiftIds().empty());
    gift->OnPressNoThanks();
    // Declining still works with no gift on offer, so the player is not held on the screen.
    EXPECT_EQ(TopView(), ui->MainMenuScreen());
}

} // namespace
