/*
 * Checks single tweens from creation to their end, stepped frame by frame in a test scene. A tween
 * waits out its delay, reads its start value, follows its ease and any loops, and ends by
 * completion, a kill, a destroyed target or engine shutdown. The tests compare values at chosen
 * times and count callbacks, because these ways of ending differ in which callbacks they fire.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr float kDt = 0.1f;

class TweenTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        go = GameObject::Create("Target");
    }
    void TearDown() override {
        // The time scale is set through a static call, so it goes back to 1 here in case a test
        // left it at 0.
        Time::SetTimeScale(1.0f);
        SceneFixture::TearDown();
    }
    float X() const { return go->transform()->position().x; }

    GameObject* go = nullptr;
};

TEST_F(TweenTest, LinearMoveReachesChosenValuesAndCompletesOnce) {
    int completed = 0;
    auto tween = DOMove(go->transform(), Vector3(10, 0, 0), 1.0f);
    tween->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Step(5, kDt);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    Step(5, kDt);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    // Three frames past the end show that OnComplete does not fire again.
    Step(3, kDt);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, EaseShapesTheValueInATween) {
    DOMove(go->transform(), Vector3(1, 0, 0), 1.0f)->SetEase(Ease::OutQuad);
    Step(5, kDt);
    EXPECT_NEAR(X(), 0.75f, 1e-3f);
}

// Half way through, OutQuad gives 0.75 where Linear would give 0.5, so this one value tells the
// two apart.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    DOMove(go->transform(), Vector3(1, 0, 0), 1.0f);
    Step(5, kDt);
    EXPECT_NEAR(X(), 0.75f, 1e-3f);
}

TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueAndSkipsOnComplete) {
    int completed = 0, killed = 0;
    auto tween = DOMove(go->transform(), Vector3(10, 0, 0), 1.0f);
    tween->SetEase(Ease::Linear)->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
    Step(3, kDt);
    tween->Kill();
    Step(5, kDt);
    EXPECT_NEAR(X(), 3.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEnd) {
    int completed = 0, killed = 0;
    auto tween = DOMove(go->transform(), Vector3(10, 0, 0), 1.0f);
    tween->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
    Step(3, kDt);
    // Killing by target returns the number of tweens ended. With true the value first jumps to its
    // end, and both OnComplete and OnKill fire; a second kill finds nothing left.
    EXPECT_EQ(DOTween::Kill(go->transform(), true), 1);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(DOTween::Kill(go->transform()), 0);
}

TEST_F(TweenTest, EndlessYoyoRunsBackAndForthUntilKilled) {
    auto tween = DOMove(go->transform(), Vector3(1, 0, 0), 1.0f);
    tween->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    // Each leg takes 1 s, so 1.5 s is half way back and 2.0 s is the start again. The 42 frames
    // after that lead to 6.2 s, inside a forward leg.
    Step(15, kDt);
    EXPECT_NEAR(X(), 0.5f, 1e-3f); // half way back
    Step(5, kDt);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    Step(42, kDt);
    EXPECT_TRUE(tween->IsPlaying());
    const float before = X();
    tween->Kill();
    Step(10, kDt);
    EXPECT_FLOAT_EQ(X(), before);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
    int steps = 0;
    float restartValue = 0.0f;
    // Both tweens have 1 s cycles. At 1.5 s Restart has dropped to 0 and climbed to 0.5, while
    // Incremental goes on from where the first cycle ended and stands at 1.5. OnStepComplete fires
    // once per cycle, the last one included, hence two steps.
    auto restart =
        DOTween::To([&] { return restartValue; }, [&](const float& v) { restartValue = v; }, 1.0f, 1.0f);
    restart->SetEase(Ease::Linear)->SetLoops(2, LoopType::Restart)->OnStepComplete([&] { ++steps; });
    float incremental = 0.0f;
    DOTween::To([&] { return incremental; }, [&](const float& v) { incremental = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(3, LoopType::Incremental);
    Step(15, kDt);
    EXPECT_NEAR(restartValue, 0.5f, 1e-3f);
    EXPECT_NEAR(incremental, 1.5f, 1e-3f);
    Step(20, kDt);
    EXPECT_NEAR(restartValue, 1.0f, 1e-4f);
    EXPECT_NEAR(incremental, 3.0f, 1e-4f);
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartValueLate) {
    int started = 0;
    DOMove(go->transform(), Vector3(10, 0, 0), 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnStart([&] {
        ++started;
    });
    Step(3, kDt);
    EXPECT_EQ(started, 0);
    go->transform()->SetPosition(Vector3(4, 0, 0)); // moved during the delay: the tween starts from here
    // The delay ends here at 0.5 s and the start value is read, so x runs from 4 to 10. Half way
    // that is 7; a start value read at creation would give 5.
    Step(2, kDt);
    EXPECT_EQ(started, 1);
    Step(5, kDt);
    EXPECT_NEAR(X(), 7.0f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationAppliesAtTheFirstUpdate) {
    int completed = 0;
    DOScale(go->transform(), 0.0f, 0.0f)->OnComplete([&] { ++completed; });
    EXPECT_EQ(go->transform()->localScale(), Vector3::one()); // not at creation
    Step(1, kDt);
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    int updates = 0, completed = 0, killed = 0;
    auto tween = DOMove(go->transform(), Vector3(10, 0, 0), 1.0f);
    tween->OnUpdate([&] { ++updates; })->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
    Step(2, kDt);
    const int updatesBefore = updates;
    Object::Destroy(go);
    Step(12, kDt);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_LE(updates, updatesBefore + 1); // the object lives until the end of the frame it was destroyed in
    // A lost target fires neither callback, whereas Kill on a live tween does fire OnKill.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    // At scale 0 scaled time stands still, so only the tween with SetUpdate(true) moves.
    Time::SetTimeScale(0.0f);
    auto scaled = DOMoveX(go->transform(), 1.0f, 1.0f);
    scaled->SetEase(Ease::Linear);
    float unscaledValue = 0.0f;
    DOTween::To([&] { return unscaledValue; }, [&](const float& v) { unscaledValue = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    Step(5, kDt);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_NEAR(unscaledValue, 0.5f, 1e-3f);
}

TEST_F(TweenTest, PauseStopsTimeAndPlayResumes) {
    auto tween = DOMoveX(go->transform(), 1.0f, 1.0f);
    tween->SetEase(Ease::Linear);
    Step(2, kDt);
    tween->Pause();
    // Paused time does not count: 0.2 s before the pause and 0.3 s after it add up to the final
    // 0.5.
    Step(5, kDt);
    EXPECT_NEAR(X(), 0.2f, 1e-3f);
    tween->Play();
    Step(3, kDt);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToTheStart) {
    go->transform()->SetLocalScale(Vector3::one());
    // 0.08 s is 20 frames of 0.004 s, and the loop samples each one to find both extremes. The two
    // frames after it make sure that rounding in the summed steps cannot stop the tween short of
    // its end.
    DOPunchScale(go->transform(), Vector3(0.1f, 0.1f, 0.1f), 0.08f, 10, 1.0f);
    float maxScale = 1.0f, minScale = 1.0f;
    for (int i = 0; i < 20; ++i) {
        Step(1, 0.004f);
        maxScale = std::max(maxScale, go->transform()->localScale().x);
        minScale = std::min(minScale, go->transform()->localScale().x);
    }
    Step(2, 0.004f);
    EXPECT_GT(maxScale, 1.03f);
    EXPECT_LT(minScale, 0.98f); // full elasticity swings past the start
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

TEST_F(TweenTest, RotateTakesTheShortWay) {
    // From 350 to 10 degrees the short way is 20 degrees through 0, so half way is the identity.
    // The long way would be at 180 degrees there.
    go->transform()->SetRotation(Quaternion::Euler(0, 350, 0));
    DORotate(go->transform(), Vector3(0, 10, 0), 1.0f)->SetEase(Ease::Linear);
    Step(5, kDt);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::identity()), 0.0f, 0.05f);
    Step(5, kDt);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    float a = 0.0f, b = 0.0f;
    DOTween::To([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1.0f)->SetId("first");
    DOTween::To([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 1.0f);
    // This kill does not complete, so a stays at 0. KillAll(true) then finds only the second tween
    // and moves b to 1 without a single frame being stepped.
    EXPECT_EQ(DOTween::Kill("first"), 1);
    EXPECT_EQ(DOTween::KillAll(true), 1);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(TweenTest, NullTransformGivesAnInertTween) {
    // The capture has to exist before the call to catch its warning. The call returns an inactive
    // tween instead of null, so chained setters still work.
    LogCapture capture;
    auto tween = DOMove(nullptr, Vector3::one(), 1.0f);
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->IsActive());
    tween->SetEase(Ease::Linear)->SetLoops(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "DOMove"));
}

TEST_F(TweenTest, EngineShutdownDropsEndlessTweens) {
    float value = 0.0f;
    DOTween::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)->SetLoops(-1);
    Step(1, kDt);
    // Shutdown has to drop even an endless tween, because its getter and setter refer to a local
    // variable of this test.
    engine.reset();
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    engine = std::make_unique<Engine>();
    float other = 0.0f;
    DOTween::To([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Step(5, kDt);
    EXPECT_NEAR(other, 0.5f, 1e-3f); // a new runner serves the new engine
}

} // namespace
