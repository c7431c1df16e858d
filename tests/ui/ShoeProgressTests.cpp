// The shoe progress pop-up on the real store chain: the bar for a design count, the new shoe's claim,
// the rewarded speed-up and how the chain goes on once the pop-up closes.

#include "tests/ui/StoreFlowScene.h"

#include "content/ui/ShoeProgressLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/DailyGiftScreen.h"
#include "ui/ProgressBarView.h"
#include "ui/RewardedVideoButton.h"
#include "ui/ShoeProgressScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using Vantorra::UI::ShoeProgressScreen;

// Adds the progress pop-up to the store scene. Tests complete designs, call GoToStore and read the
// screen once before and once after Settle, to tell what is set at load from what is animated.
class ShoeProgressTest : public flowtest::StoreFlowScene {
protected:
    void SetUp() override {
        StoreFlowScene::SetUp();
        // The layout has to be built under the screen manager before the screen can be fetched
        // from the ui.
        Vantorra::Content::ShoeProgressLayout::BuildInto(*ui, ui->ScreenManager()->transform());
        screen = ui->ShoeProgressScreen();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        // The event is static and the tests add handlers that refer to local counters, so the
        // handlers must not outlive the test.
        ShoeProgressScreen::OnProgressSpedUp.Clear();
        StoreFlowScene::TearDown();
    }

    float Bar() const { return screen->progressBar->Value(); }
    // Continue and claim are shown and hidden by scale: 0 is hidden, 1 is fully grown.
    float Scale(engine::Transform* button) const { return button->localScale().x; }
    bool SpeedUpAllowed() const { return screen->speedUpButton->IsInteractable(); }
    /// Lets the open animation, the bar and the buttons' grow-in finish.
    void Settle() { StepSeconds(3.0f); }

    ShoeProgressScreen* screen = nullptr;
};

// Shoe_A unlocks at 0 designs and Shoe_B at 4, so the bar runs over 0..4 designs.
struct DesignCountCase {
    int designs;
    // Both fractions are counts divided by 4. The start belongs to one design fewer than the
    // current count, so 3 designs run from 2 / 4 = 0.5 to 3 / 4 = 0.75.
    float startFraction;
    float endFraction;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter in
// place of its raw bytes.
void PrintTo(const DesignCountCase& c, std::ostream* out) {
    *out << c.designs << " designs";
}

class ShoeProgressForDesigns : public ShoeProgressTest,
                               public ::testing::WithParamInterface<DesignCountCase> {};

TEST_P(ShoeProgressForDesigns, BarMovesFromThePreviousToTheCurrentCount) {
    const DesignCountCase c = GetParam();
    // The designs are completed in one go with no pop-up between them, yet the bar is expected to
    // start just one design back.
    CompleteDesigns(c.designs);
    gameManager->GoToStore();
    ASSERT_EQ(TopView(), screen);
    EXPECT_EQ(screen->ScreenData().NewUnlockedLevel, nullptr);
    EXPECT_EQ(screen->ScreenData().NextShoeLevelId, "Shoe_B");
    EXPECT_FLOAT_EQ(Bar(), c.startFraction) << "set at once at the previous progress";
    EXPECT_FLOAT_EQ(Scale(screen->continueButton.Get()), 0.0f);
    EXPECT_FALSE(SpeedUpAllowed()) << "no speed-up before the bar has moved";

    Settle();
    EXPECT_FLOAT_EQ(Bar(), c.endFraction);
    // The target value and the value on display are separate, so this checks that the animation
    // has arrived too.
    EXPECT_FLOAT_EQ(screen->progressBar->DisplayedValue(), c.endFraction);
    EXPECT_NEAR(Scale(screen->continueButton.Get()), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Scale(screen->claimButton.Get()), 0.0f) << "nothing to claim";
    EXPECT_TRUE(SpeedUpAllowed());
    EXPECT_TRUE(screen->titleLabel->gameObject()->activeSelf());
    EXPECT_FALSE(screen->unlockedItemName->gameObject()->activeSelf());
    // The count just shown is stored as the starting point for later showings.
    EXPECT_FLOAT_EQ(userData->PreviouslyShownProgress(), static_cast<float>(c.designs));
}

// The suffix must be unique and made of letters, digits or underscores, so it is built from the
// count.
INSTANTIATE_TEST_SUITE_P(Counts, ShoeProgressForDesigns,
                         ::testing::Values(DesignCountCase{1, 0.0f, 0.25f}, DesignCountCase{2, 0.25f, 0.5f},
                                           DesignCountCase{3, 0.5f, 0.75f}),
                         [](const auto& info) { return "Designs" + std::to_string(info.param.designs); });

TEST_F(ShoeProgressTest, ForcedShowingWithNothingNewKeepsTheBarStill) {
    CompleteDesigns(2);
    gameManager->GoToStore();
    Settle();
    // Closes the first showing, so that the forced one below starts with the current progress
    // already shown.
    screen->OnClickNextOrder();
    Settle();
    ASSERT_NE(TopView(), screen);

    gameManager->ForceShowShoeProgress();
    ASSERT_EQ(TopView(), screen);
    // Both ends are 2 designs, so the bar rests at 2 / 4 = 0.5. Continue and the speed-up must
    // still appear, although there is no movement to wait for.
    EXPECT_FLOAT_EQ(screen->ScreenData().PrevProgress, screen->ScreenData().CurrentProgress);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    Settle();
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_TRUE(SpeedUpAllowed());
    EXPECT_NEAR(Scale(screen->continueButton.Get()), 1.0f, 1e-3f);
}

TEST_F(ShoeProgressTest, ReachedThresholdNamesTheShoeAndTheClaimUnlocksIt) {
    CompleteDesigns(4);
    gameManager->GoToStore();
    ASSERT_EQ(TopView(), screen);
    ASSERT_NE(screen->ScreenData().NewUnlockedLevel, nullptr);
    EXPECT_EQ(screen->ScreenData().NewUnlockedLevel->Id(), "Shoe_B");
    EXPECT_FALSE(userData->HasUnlockedLevel("Shoe_B")) << "unlocked only by the claim";
    // Four designs start at 3 / 4, like the other counts; the bar fills up during the reveal.
    EXPECT_FLOAT_EQ(Bar(), 0.75f);

    StepSeconds(0.3f); // open, but still inside the pause before the reveal
    EXPECT_TRUE(screen->titleLabel->gameObject()->activeSelf());
    EXPECT_FALSE(screen->unlockedItemName->gameObject()->activeSelf());

    Settle();
    EXPECT_FALSE(screen->titleLabel->gameObject()->activeSelf());
    EXPECT_TRUE(screen->unlockedItemName->gameObject()->activeSelf());
    EXPECT_EQ(screen->unlockedItemName->text(), screen->ScreenData().NewUnlockedLevel->name);
    EXPECT_FLOAT_EQ(Bar(), 1.0f) << "the new shoe's own threshold fills the bar";
    EXPECT_NEAR(Scale(screen->claimButton.Get()), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Scale(screen->continueButton.Get()), 0.0f);
    EXPECT_FALSE(SpeedUpAllowed());
    EXPECT_TRUE(screen->confetti->activeSelf());
    EXPECT_TRUE(screen->unlockPFX->activeSelf());

    screen->OnClickClaim();
    // Checked before any frame runs, so the unlock does not depend on the closing animation being
    // played to its end.
    EXPECT_TRUE(userData->HasUnlockedLevel("Shoe_B")) << "unlocked before the shoe moves";
    Settle();
    EXPECT_NE(TopView(), screen);
    EXPECT_EQ(TopView(), ui->MainMenuScreen());

    gameManager->GoToStore();
    EXPECT_NE(TopView(), screen) << "a claimed shoe is not announced again";
}

TEST_F(ShoeProgressTest, NewShoeStaysClaimableWhenTheChainEndsBeforeItsScreen) {
    CompleteDesigns(4); // Shoe_B's threshold
    // Raising the claims of the first two days makes day 3 the next gift without going through the
    // pop-up twice.
    for (const char* day : {"Day1", "Day2"}) Vantorra::UI::DailyGiftScreen::OnGiftClaimed.Raise(day);
    MakeGiftDayDue(); // day 3 gives the VIP shoe, which leads straight into its level
    gameManager->GoToStore();
    auto* gift = ui->DailyGiftScreen();
    ASSERT_EQ(TopView(), gift);
    ASSERT_NE(gift->TodaysShoe(), nullptr);
    gift->OnPressClaim();
    ASSERT_TRUE(gameManager->LevelInProgress()) << "the gift shoe's level ends the chain";

    // The first GoToStore ended in the gift shoe's level before the progress pop-up had its turn.
    // The announcement must survive that, or Shoe_B could not be claimed.
    gameManager->GoToStore();
    ASSERT_EQ(TopView(), screen) << "the unshown announcement is still claimable";
    ASSERT_NE(screen->ScreenData().NewUnlockedLevel, nullptr);
    EXPECT_EQ(screen->ScreenData().NewUnlockedLevel->Id(), "Shoe_B");
    const auto& announced = gameManager->JustUnlockedLevelIds();
    // GoToStore has now run twice with Shoe_B still locked, and its id must not have been added a
    // second time.
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "Shoe_B"), 1) << "announced once all the same";
    Settle();
    screen->OnClickClaim();
    EXPECT_TRUE(userData->HasUnlockedLevel("Shoe_B"));
}

struct SpeedUpCase {
    int designs;
    // Half the span is 2 designs: 1 becomes 3, 2 becomes 4, and 3 would become 5 but is held at 4.
    float expectedProgress; // 50% of the 0..4 span, never past the threshold of 4
    bool reachesNewShoe;
};

void PrintTo(const SpeedUpCase& c, std::ostream* out) {
    *out << c.designs << " designs";
}

class ShoeProgressSpeedUp : public ShoeProgressTest, public ::testing::WithParamInterface<SpeedUpCase> {};

TEST_P(ShoeProgressSpeedUp, RewardAddsUpToTheThresholdAndReloadsInPlace) {
    const SpeedUpCase c = GetParam();
    CompleteDesigns(c.designs);
    gameManager->GoToStore();
    Settle();
    int spedUp = 0;
    // Added after the pop-up has settled, so the counter sees the speed-up alone.
    ShoeProgressScreen::OnProgressSpedUp.Add([&spedUp] { ++spedUp; });
    const float before = userData->GetDesignProgress();

    screen->OnPressSpeedUp();
    // The video, its reward and the reload all happen within the press, so no frame is stepped
    // before these checks.
    EXPECT_EQ(videosShown, 1);
    EXPECT_EQ(spedUp, 1);
    EXPECT_FLOAT_EQ(userData->GetDesignProgress(), c.expectedProgress);
    EXPECT_GE(userData->GetDesignProgress(), before) << "a speed-up never takes progress away";
    ASSERT_EQ(TopView(), screen) << "reloaded in place";
    // The reloaded bar starts from the progress before the reward. With 1 design it runs from 0.25
    // to 0.75.
    EXPECT_FLOAT_EQ(screen->ScreenData().PrevProgress, before);
    EXPECT_EQ(screen->ScreenData().NewUnlockedLevel != nullptr, c.reachesNewShoe);

    Settle();
    EXPECT_FLOAT_EQ(Bar(), c.expectedProgress / 4.0f);
    // Reaching the threshold turns the reloaded pop-up into the announcement of the new shoe,
    // which shows claim in place of continue.
    engine::Transform* shown = c.reachesNewShoe ? screen->claimButton.Get() : screen->continueButton.Get();
    EXPECT_NEAR(Scale(shown), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Designs, ShoeProgressSpeedUp,
                         ::testing::Values(SpeedUpCase{1, 3.0f, false}, SpeedUpCase{2, 4.0f, true},
                                           SpeedUpCase{3, 4.0f, true}),
                         [](const auto& info) { return "Designs" + std::to_string(info.param.designs); });

TEST_F(ShoeProgressTest, UnrewardedVideoOnlyBringsBackContinue) {
    CompleteDesigns(2);
    gameManager->GoToStore();
    Settle();
    // The video is still shown but ends without a reward, so progress stays at 2 and the event is
    // not raised.
    grantVideos = false;
    int spedUp = 0;
    ShoeProgressScreen::OnProgressSpedUp.Add([&spedUp] { ++spedUp; });

    screen->OnPressSpeedUp();
    Settle();
    EXPECT_EQ(spedUp, 0);
    EXPECT_FLOAT_EQ(userData->GetDesignProgress(), 2.0f);
    EXPECT_NEAR(Scale(screen->continueButton.Get()), 1.0f, 1e-3f);
    EXPECT_FALSE(SpeedUpAllowed()) << "one try per showing";
    EXPECT_EQ(TopView(), screen);
}

TEST_F(ShoeProgressTest, ContinueClosesAndTheChainShowsTheNextPopup) {
    CompleteDesigns(1); // also makes the VIP shoe due, after the progress pop-up
    gameManager->GoToStore();
    ASSERT_EQ(TopView(), screen);
    // GoToStore stops at the first pop-up that is due. The VIP offer is not marked as made until
    // its own screen opens.
    EXPECT_FALSE(userData->HasOfferedVIPLevel("VIP_Gold")) << "one pop-up per call";
    Settle();

    screen->OnClickNextOrder();
    EXPECT_EQ(TopView(), screen) << "closes once its closing animation has played";
    Settle();
    // The test does not call GoToStore again; closing the pop-up is what moves the chain on.
    EXPECT_EQ(TopView(), ui->VIPLevelScreen());
    EXPECT_TRUE(userData->HasOfferedVIPLevel("VIP_Gold"));
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(ShoeProgressTest, ClaimCloseAlsoContinuesTheChain) {
    CompleteDesigns(4);
    gameManager->GoToStore();
    Settle();
    // Capturing starts after the pop-up has opened, so the log line it finds must come from the
    // claim and the close.
    engine::LogCapture capture;
    screen->OnClickClaim();
    Settle();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "GameFlowManager :: ProgressUnlockFlow"));
    EXPECT_EQ(TopView(), ui->MainMenuScreen());
}

TEST_F(ShoeProgressTest, MissingReferenceIsNamedWhenTheScreenWakes) {
    engine::LogCapture capture;
    // The object is active when the component is added, so the screen wakes inside AddComponent
    // with no reference set, and the error is logged without a frame.
    engine::GameObject::Create("Bare")->AddComponent<ShoeProgressScreen>();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "No unlockedItemName assigned to ShoeProgressScreen object."));
}

} // namespace
