/*
 * Drives a counter that moves a text label towards a target value, and checks what the label shows
 * frame by frame. Each test sets a starting value, starts a count, and then advances simulated
 * frames of a fixed length, so the expected texts can be worked out by hand. The value reached so
 * far, the target and the label text are checked separately because they can differ, for instance
 * after an overshoot or a deduction below zero. A count takes its first step inside the call that
 * starts it, so some tests check the label before any frame has run.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Tally/TallyCounter.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <utility>
#include <vector>

using Kestrion::UI::TallyCounter;

namespace {

// Puts the rect, the label and the counter on one object, so the scale punch can be read from the
// same rect. The members are plain pointers into the scene that the fixture never deletes.
class TallyCounterTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto* go = engine::GameObject::Create("Counter");
        rect = go->AddComponent<engine::RectTransform>();
        label = go->AddComponent<engine::Text>();
        counter = go->AddComponent<TallyCounter>();
        counter->SetTallyLabel(label);
    }

    /// Steps frame by frame and records the label after each frame given in `frames` (1-based).
    std::vector<std::string> LabelsAt(const std::vector<int>& frames, float dt) {
        std::vector<std::string> seen;
        int frame = 0;
        for (int wanted : frames) {
            // The frame counter carries over between entries, so `frames` must be in ascending
            // order. A repeated or smaller number steps nothing and records the current label
            // again.
            while (frame < wanted) {
                Step(1, dt);
                ++frame;
            }
            seen.push_back(label->text());
        }
        return seen;
    }

    engine::RectTransform* rect = nullptr;
    engine::Text* label = nullptr;
    TallyCounter* counter = nullptr;
};

// 1234567 is below 2^24, so a float holds it exactly and no digit of the grouped text is lost to
// rounding.
TEST_F(TallyCounterTest, SetTallyShowsGroupedWholeNumberWithoutCounting) {
    counter->SetTally(1234567.0f);
    EXPECT_EQ(label->text(), "1,234,567");
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 1234567.0f);
    EXPECT_FLOAT_EQ(counter->TargetValue(), 1234567.0f);
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TallyCounterTest, AddAmountOfHundredTakesAboutHalfASecond) {
    const float dt = 1.0f / 60.0f;
    Step(1, dt); // a frame time to scale the steps by
    counter->AddAmountToTally(100.0f);
    // Each step waits 0.005 s, so it runs once a frame and adds round(dt / 0.005) = 3.
    EXPECT_EQ(label->text(), "3");
    // The call itself showed 3, so after n frames the value is 3 + 3n: frame 32 gives 99 and frame
    // 33 gives 102. Frame 34 finds the target passed and writes the target's text, but the value
    // stays at 102.
    const auto seen = LabelsAt({1, 10, 32, 33, 34, 40}, dt);
    EXPECT_EQ(seen, (std::vector<std::string>{"6", "33", "99", "102", "100", "100"}));
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 102.0f);
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TallyCounterTest, AddAmountTable) {
    struct Case {
        float amount;
        float dt;
        std::vector<int> frames;
        std::vector<std::string> labels;
        float finalCurrent;
    };
    const std::vector<Case> cases = {
        // 2.5 over 0.5 s: 0.2 s steps of one, the last overshoots and the target is shown.
        {2.5f, 0.25f, {1, 2, 3, 6}, {"2", "3", "2.5", "2.5"}, 3.0f},
        // A large frame time relative to the step makes whole big steps: 0.1 / (0.5 / 1000) = 200;
        // the steps group thousands, the final target text does not.
        {1000.0f, 0.1f, {1, 4, 5, 8}, {"400", "1,000", "1000", "1000"}, 1000.0f},
        // Halves round to even: 0.125 / (0.5 / 10) = 2.5 -> 2.
        {10.0f, 0.125f, {1, 3, 4, 5}, {"4", "8", "10", "10"}, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The previous case can leave an overshot value behind, such as 3 for a target of 2.5, so
        // each case starts again from zero. The single step after it makes the case's own dt the
        // last frame time before the add.
        counter->SetTally(0.0f);
        Step(1, c.dt);
        counter->AddAmountToTally(c.amount);
        EXPECT_EQ(LabelsAt(c.frames, c.dt), c.labels);
        EXPECT_FLOAT_EQ(counter->CurrentValue(), c.finalCurrent);
        EXPECT_FALSE(counter->IsCounting());
    }
}

TEST_F(TallyCounterTest, AddAmountOfZeroShowsTargetAtOnce) {
    counter->SetTally(7.0f);
    counter->AddAmountToTally(0.0f);
    EXPECT_EQ(label->text(), "7");
    EXPECT_FALSE(counter->IsCounting());
}

// The first add steps to 1 and the other four only raise the target. One routine then adds one on
// every second frame, reaching 5 at frame 8; a routine per add would count faster than that.
TEST_F(TallyCounterTest, FiveAddsCountFiveStepsWithOneRoutine) {
    const float dt = 0.05f; // a 0.08 s wait ends on the second frame
    for (int i = 0; i < 5; ++i)
        counter->AddToTally();
    EXPECT_EQ(label->text(), "1");
    const auto seen = LabelsAt({1, 2, 4, 6, 8, 20}, dt);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "5", "5"}));
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 5.0f);
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TallyCounterTest, CountDownUsesRealTime) {
    counter->SetTally(5.0f);
    // With game time frozen, a wait on scaled time would never end. The count still drops on
    // frames 2 and 4, the same pace as counting up.
    engine::Time::SetTimeScale(0.0f);
    counter->DeductTally(3.0f);
    EXPECT_EQ(label->text(), "4");
    const auto seen = LabelsAt({2, 4, 10}, 0.05f);
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "2"}));
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TallyCounterTest, DeductBelowZeroStopsAtZero) {
    counter->SetTally(3.0f);
    counter->DeductTally(10.0f);
    // The target keeps the full deduction, 3 - 10 = -7, while the count down ends at zero instead
    // of chasing it.
    EXPECT_FLOAT_EQ(counter->TargetValue(), -7.0f);
    Step(40, 0.05f);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 0.0f);
    EXPECT_EQ(label->text(), "0");
}

// Once the target is zero, a deduction is dropped entirely, so the target does not go negative as
// it does when starting from 3.
TEST_F(TallyCounterTest, DeductWithTargetAtZeroDoesNothing) {
    counter->SetTally(0.0f);
    counter->DeductTally(5.0f);
    EXPECT_FLOAT_EQ(counter->TargetValue(), 0.0f);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(label->text(), "0");
}

// The value and the label are clamped to zero, but the target keeps the debt: 2 - 5 = -3.
TEST_F(TallyCounterTest, DeductWithoutAnimationNeverShowsBelowZero) {
    counter->SetTally(2.0f);
    counter->DeductTallyWithoutAnimation(5.0f);
    EXPECT_EQ(label->text(), "0");
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 0.0f);
    EXPECT_FLOAT_EQ(counter->TargetValue(), -3.0f);
}

TEST_F(TallyCounterTest, AddWithoutAnimationShowsPlainNumberAndPunches) {
    counter->SetTally(10.0f);
    counter->AddWithoutAnimation(2.5f);
    EXPECT_EQ(label->text(), "12.5");
    EXPECT_FLOAT_EQ(counter->TargetValue(), 12.5f);
    Step(1, 0.02f);
    EXPECT_GT(rect->localScale().x, 1.0f); // mid-punch
    // Eleven frames of 0.02 s make 0.22 s in all, by which time the punch must have settled back
    // to unit scale.
    Step(10, 0.02f);
    EXPECT_NEAR(rect->localScale().x, 1.0f, 1e-4f);
}

TEST_F(TallyCounterTest, PunchRestartsFromUnitScale) {
    counter->AddWithoutAnimation(1.0f);
    Step(1, 0.02f);
    counter->AddWithoutAnimation(1.0f); // the running punch is dropped, not completed
    // No frame has run since the second add, so the scale must be reset within the call itself.
    // Otherwise repeated punches would start from an enlarged scale and build up.
    EXPECT_NEAR(rect->localScale().x, 1.0f, 1e-6f);
    Step(10, 0.02f);
    EXPECT_NEAR(rect->localScale().x, 1.0f, 1e-4f);
}

TEST_F(TallyCounterTest, DisablingMidCountKeepsValueAndNextAddRestarts) {
    const float dt = 0.05f;
    for (int i = 0; i < 5; ++i)
        counter->AddToTally();
    Step(4, dt);
    EXPECT_EQ(label->text(), "3");
    // Disabling ends the routine but keeps the value 3 and the target 5. The next add therefore
    // makes the target 6 and steps to 4 at once.
    counter->SetEnabled(false);
    EXPECT_FALSE(counter->IsCounting());
    Step(20, dt);
    EXPECT_EQ(label->text(), "3");
    counter->SetEnabled(true);
    counter->AddToTally(); // target 6
    EXPECT_TRUE(counter->IsCounting());
    EXPECT_EQ(label->text(), "4");
    Step(40, dt);
    EXPECT_EQ(label->text(), "6");
}

TEST_F(TallyCounterTest, CountUpMeetingLoweredTargetEnds) {
    for (int i = 0; i < 5; ++i)
        counter->AddToTally();
    counter->DeductTally(3.0f); // target 2: starts nothing, the count up just ends there
    Step(40, 0.05f);
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 2.0f);
    EXPECT_FALSE(counter->IsCounting());
}

} // namespace
