// The challenges screen driven by the challenge manager over a fake clock: one row per mission even
// when a later set is shorter, the row states and bars, the countdown that rolls a period over, and
// the store button's badge.

#include "tests/ui/StoreFlowScene.h"

#include "content/ui/ChallengeScreensLayout.h"
#include "game/state/ChallengeLibrary.h"
#include "game/state/ChallengeManager.h"
#include "ui/ChallengeButton.h"
#include "ui/ChallengeParentScreen.h"
#include "ui/ChallengeRow.h"
#include "ui/ChallengeScreen.h"
#include "ui/ChallengesTabController.h"
#include "ui/ChallengesTabItem.h"

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace flowtest;
using Vantorra::Game::ChallengeManager;
using Vantorra::UI::ChallengeRow;
using Vantorra::UI::ChallengeScreen;

// Day 0 has three missions, day 1 only one; the week has two.
const char* kChallenges = R"({
  "dailyChallenges": [
    {"id": "D0", "missions": [
       {"missionType": "MakeXMoneyInADay", "startGoal": 100, "reward": {"rewardType": "FreeCurrency", "rewardValue": "20"}},
       {"missionType": "MakeNShoes", "startGoal": 1, "reward": {"rewardType": "FreeCurrency", "rewardValue": "15"}},
       {"missionType": "GetNStarsDesign", "startGoal": 5, "reward": {"rewardType": "ShoeUnlock", "rewardValue": "1"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "50"}},
    {"id": "D1", "missions": [
       {"missionType": "UnlockNShoes", "startGoal": 2, "reward": {"rewardType": "FreeCurrency", "rewardValue": "5"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "10"}}
  ],
  "weeklyChallenges": [
    {"id": "W0", "missions": [
       {"missionType": "CompleteNChallenges", "startGoal": 3, "reward": {"rewardType": "FreeCurrency", "rewardValue": "40"}},
       {"missionType": "ReachXMoney", "startGoal": 1000, "reward": {"rewardType": "FreeCurrency", "rewardValue": "30"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "100"}}
  ]
})";

// Puts a challenge manager, its two panels and a clock the tests can move into the store scene.
// The panels are not opened by SetUp: the manager fills their rows and runs their countdowns from
// its own frame updates, which is why tests can read rows straight away.
class ChallengeScreensTest : public StoreFlowScene {
protected:
    void SetUp() override {
        // The fake clock is installed before the base SetUp, so that the scene is built on fake
        // time from the start.
        clock = std::make_unique<engine::FakeClock>(engine::DateTime(2024, 6, 3, 8, 0, 0, 0, engine::DateTimeKind::Utc));
        scoped = std::make_unique<engine::ScopedClock>(*clock);
        StoreFlowScene::SetUp();
        Vantorra::Analytics::ABTestingManager::Instance()->SetChallenges(true);
        Vantorra::Data::ContentManager::Instance()->Assign(
            Vantorra::Data::ChallengeLibrary::FromJson(nlohmann::ordered_json::parse(kChallenges), "ChallengeLibrary.json"));
        // Both periods start at the current fake time, which makes the time left exact: 24 hours
        // for the day and seven days for the week.
        userData->SetDailyChallengeStart(engine::Clock::Now());
        userData->SetWeeklyChallengeStart(engine::Clock::Now());
        Vantorra::Content::ChallengeScreensLayout::BuildInto(*ui, ui->ScreenManager()->transform());
        ui->ChallengesScreen()->gameObject()->SetActive(false);
        // Created after the flag, the catalogue, the start times and the screens are in place,
        // since it works from them when it starts. The three frames give it time to report that it
        // is initialized.
        manager = engine::GameObject::Create("ChallengeManager")->AddComponent<ChallengeManager>();
        Step(3);
        ASSERT_TRUE(manager->Initialized());
        daily = ui->DailyChallengeScreen();
        weekly = ui->WeeklyChallengeScreen();
        ASSERT_NE(daily, nullptr);
        ASSERT_NE(weekly, nullptr);
    }
    void TearDown() override {
        // The scene goes first, while the fake clock is still installed, so nothing being torn
        // down reads the real time.
        StoreFlowScene::TearDown();
        scoped.reset();
    }
    ChallengeRow* DailyRow(std::size_t i) const { return daily->RowItems().at(i).Get(); }

    // Declared before the scoped clock, which refers to it. Members are destroyed in reverse
    // order, so the clock outlives its user even if TearDown did not run.
    std::unique_ptr<engine::FakeClock> clock;
    std::unique_ptr<engine::ScopedClock> scoped;
    ChallengeManager* manager = nullptr;
    ChallengeScreen* daily = nullptr;
    ChallengeScreen* weekly = nullptr;
};

TEST_F(ChallengeScreensTest, RowsFollowTheMissionsAndTheirStates) {
    ASSERT_EQ(daily->RowItems().size(), 3u);
    EXPECT_EQ(DailyRow(0)->title->text(), "Make $100 today");
    EXPECT_EQ(DailyRow(0)->progressText->text(), "$0 / $100");
    EXPECT_EQ(DailyRow(0)->rewardAmount->text(), "$20");
    EXPECT_EQ(DailyRow(2)->rewardAmount->text(), "New Shoe");

    userData->AddCurrency(250); // finishes the first mission, bar full
    // One completed design with two stars: it meets the goal of 1 shoe and brings the star mission
    // to 2 of 5, hence the fill of 0.4 expected below.
    manager->OnLevelCompleted(nullptr, nullptr, 2);
    struct Expect {
        bool interactable;
        const char* claimText;
        float fill;
    };
    const Expect before[] = {{true, "Claim", 1.0f}, {true, "Claim", 1.0f}, {false, "Claim", 0.4f}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DailyRow(i)->claimButton->interactable(), before[i].interactable);
        EXPECT_EQ(DailyRow(i)->claimButtonText->text(), before[i].claimText);
        EXPECT_FLOAT_EQ(DailyRow(i)->progressBar->fillAmount(), before[i].fill);
    }
    // The badge counts missions that are finished but not yet claimed, so it drops to 1 once the
    // second row has been claimed.
    EXPECT_EQ(ui->MainMenuScreen()->DailyChallengeButtonWidget()->notificationNumber->text(), "2");

    const float balance = userData->CurrentCurrency();
    // The second row is used because its 15 differs from the first row's 20, so paying the wrong
    // mission would show in the balance.
    DailyRow(1)->OnPressClaim();
    EXPECT_FLOAT_EQ(userData->CurrentCurrency(), balance + 15.0f) << "the row's own mission is paid";
    EXPECT_EQ(DailyRow(1)->claimButtonText->text(), "Claimed!");
    EXPECT_FALSE(DailyRow(1)->claimButton->interactable());
    EXPECT_EQ(ui->MainMenuScreen()->DailyChallengeButtonWidget()->notificationNumber->text(), "1");

    // The next day has one mission: one row is listed, the two left over are hidden.
    ChallengeRow* leftOver = DailyRow(2);
    // One hour beyond the day's length. The single frame after it is enough for the manager to
    // move to the next day and list its missions.
    clock->Advance(engine::TimeSpan::FromHours(25));
    Step();
    ASSERT_EQ(daily->RowItems().size(), 1u);
    EXPECT_EQ(DailyRow(0)->title->text(), "Unlock 2 new shoes");
    // The row object still exists after leaving the list, so it can be inspected and even passed
    // to the claim handler.
    EXPECT_FALSE(leftOver->gameObject()->activeSelf());
    daily->OnChallengeClaimButtonPressed(leftOver); // no longer listed: ignored
    EXPECT_EQ(userData->DailyChallengeIndex(), 1);
}

TEST(ChallengeRowTest, BarsStayWithinTheirTrackAndNeverShowNaN) {
    ::engine::Engine engine;
    // The local variable named engine does not get in the way here: a name before :: is looked up
    // among namespaces and types only.
    auto* row = engine::GameObject::Create("Row")->AddComponent<ChallengeRow>();
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    row->progressBar = bar;
    // Each pair is the fraction given and the fill expected. NaN needs its own case because every
    // ordered comparison with it is false, so a plain range check can let it through.
    const float cases[][2] = {{2.5f, 1.0f}, {-0.6f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}, {INFINITY, 1.0f}};
    for (const auto& c : cases) {
        row->Init("t", "p", "r", c[0], nullptr);
        EXPECT_FLOAT_EQ(row->Fill(), c[1]) << c[0];
        EXPECT_FLOAT_EQ(bar->fillAmount(), c[1]) << c[0];
    }
    row->OnPressClaim(); // no callback: nothing to call
}

TEST_F(ChallengeScreensTest, TheCountdownRollsThePeriodOverOnceItHasPassed) {
    // Half a second is left. The text drops the fraction and already reads zero, but the period
    // must not roll over until the time has really passed.
    clock->Advance(engine::TimeSpan::FromHours(24) - engine::TimeSpan::FromMilliseconds(500));
    daily->Countdown();
    EXPECT_EQ(daily->timerText->text(), "00:00:00");
    EXPECT_EQ(userData->DailyChallengeIndex(), 0);
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    Step(); // the panel is not shown: the manager runs its countdown
    EXPECT_EQ(userData->DailyChallengeIndex(), 1);
    EXPECT_EQ(userData->WeeklyChallengeIndex(), 0);

    weekly->Countdown();
    // The week has used 24 hours and half a second, leaving 5 days, 23:59:59.5, and the fraction
    // is dropped again.
    EXPECT_EQ(weekly->timerText->text(), "05:23:59:59");
    // The second argument adds the days field. Without it a full day reads as 24 hours, as the
    // last timer check shows.
    EXPECT_EQ(ChallengeScreen::FormatRemaining(6 * 86400 + 23 * 3600 + 5 * 60 + 9, true), "06:23:05:09");
    EXPECT_EQ(ChallengeScreen::FormatRemaining(-3, false), "00:00:00");

    // A clock set back restarts the running day rather than leaving it days away.
    clock->Advance(-engine::TimeSpan::FromDays(3));
    // The text is checked only after a countdown, a frame and another countdown, so that it shows
    // the restarted day. The index stays at 1, because a restart is not a move to the next day.
    daily->Countdown();
    Step();
    daily->Countdown();
    EXPECT_EQ(daily->timerText->text(), "24:00:00");
    EXPECT_EQ(userData->DailyChallengeIndex(), 1);
}

TEST_F(ChallengeScreensTest, TheStoreButtonOpensTheScreenAndItsBadgeHidesAtZero) {
    gameManager->GoToStore();
    StepSeconds(1.0f);
    engine::GameObject* button = ui->MainMenuScreen()->DailyChallengeButton();
    ASSERT_TRUE(button->activeSelf()) << "shown while the flag is on";
    Vantorra::UI::ChallengeButton* widget = ui->MainMenuScreen()->DailyChallengeButtonWidget();
    ASSERT_NE(widget, nullptr);
    // Nothing has been finished yet, so the badge starts hidden without any count being set by the
    // test.
    EXPECT_FALSE(widget->notificationHolder->gameObject()->activeSelf());
    // Sets the count directly, without missions behind it, to test the badge on its own. Going
    // back to zero must clear the number as well as hide its holder.
    widget->SetNotificationCount(2);
    EXPECT_TRUE(widget->notificationHolder->gameObject()->activeSelf());
    widget->SetNotificationCount(0);
    EXPECT_FALSE(widget->notificationHolder->gameObject()->activeSelf());
    EXPECT_EQ(widget->notificationNumber->text(), "");

    // Pressed through the Button component, so the button's connection to the screen is tested and
    // not just the handler.
    button->GetComponent<engine::Button>()->Press();
    StepSeconds(1.0f);
    ASSERT_EQ(TopView(), ui->ChallengesScreen());
    auto* tabs = ui->ChallengesScreen()->ChallengesTabController();
    // The daily tab is the one shown on opening, and only the panel of the current tab is active.
    EXPECT_TRUE(daily->isActiveAndEnabled());
    EXPECT_FALSE(weekly->isActiveAndEnabled());
    tabs->ForceSetTab(Vantorra::Data::ChallengeInterval::WeeklyChallenge);
    EXPECT_TRUE(weekly->isActiveAndEnabled());
    EXPECT_FALSE(daily->isActiveAndEnabled());
    EXPECT_EQ(TopView(), ui->ChallengesScreen()) << "a tab change does not stack the screen again";
    // One close must be enough to reach the main menu, which also confirms that the tab change
    // left nothing extra on the stack.
    ui->ChallengesScreen()->OnPressClose();
    StepSeconds(1.0f);
    EXPECT_EQ(TopView(), ui->MainMenuScreen());
}

} // namespace
