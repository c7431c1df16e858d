/*
 * Checks how a sequence places tweens, pauses and callbacks on one time line and plays them as the
 * scene is stepped. Step(n, kDt) advances n frames of 0.1 s, so the expected positions follow from
 * n / 10 seconds. Other tests cover loops, an ease on the whole sequence, ownership of children
 * and the loss of a child's target.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kDt = 0.1f;

class SequenceTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        go = GameObject::Create("Hand");
    }
    Vector3 Pos() const { return go->transform()->localPosition(); }
    GameObject* go = nullptr;
};

TEST_F(SequenceTest, PlaysItemsInOrderWithJoinsIntervalsAndCallbacks) {
    std::vector<std::string> log;
    auto seq = DOTween::Sequence();
    // Join starts its tween together with the one appended before it, so the scale adds no length:
    // 1.0 + 1.0 + 0.5 = 2.5 s.
    seq->AppendCallback([&] { log.push_back("start"); })
        ->Append(DOLocalMoveX(go->transform(), 1.0f, 1.0f)->SetEase(Ease::Linear))
        ->AppendCallback([&] { log.push_back("x done"); })
        ->Append(DOLocalMoveY(go->transform(), 1.0f, 1.0f)->SetEase(Ease::Linear))
        ->Join(DOScale(go->transform(), 2.0f, 0.5f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { log.push_back("end"); });
    seq->OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);

    Step(5, kDt);
    EXPECT_NEAR(Pos().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Pos().y, 0.0f);
    // At 1.5 s the x move is over, the y move is half done, and the scale, which began at 1.0 s
    // and lasts 0.5 s, has just ended.
    Step(10, kDt);
    EXPECT_NEAR(Pos().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Pos().y, 0.5f, 1e-3f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x done"}));
    Step(10, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x done", "end", "complete"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, InsertPlacesATweenAtATime) {
    auto seq = DOTween::Sequence();
    seq->Insert(1.0f, DOLocalMoveX(go->transform(), 1.0f, 1.0f)->SetEase(Ease::Linear));
    // The time before the inserted tween is an empty gap: x is still 0 at 0.5 s and half way at
    // 1.5 s.
    Step(5, kDt);
    EXPECT_FLOAT_EQ(Pos().x, 0.0f);
    Step(10, kDt);
    EXPECT_NEAR(Pos().x, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, EndlessRestartLoopJumpsBackToTheStart) {
    go->transform()->SetLocalPosition(Vector3(0, 0, 0));
    auto seq = DOTween::Sequence();
    seq->Append(DOLocalMoveX(go->transform(), 1.0f, 1.5f)->SetEase(Ease::Linear))->AppendInterval(1.0f);
    // The closing interval belongs to the cycle, which is therefore 2.5 s long. 0.3 s into the
    // second cycle x is 0.3 / 1.5 = 0.2.
    seq->SetLoops(-1, LoopType::Restart);
    Step(20, kDt); // 2.0 s: in the pause, at the end point
    EXPECT_NEAR(Pos().x, 1.0f, 1e-4f);
    Step(8, kDt); // 2.8 s = 0.3 s into the second cycle
    EXPECT_NEAR(Pos().x, 0.2f, 1e-3f);
    seq->Kill();
    Step(5, kDt);
    EXPECT_NEAR(Pos().x, 0.2f, 1e-3f);
}

TEST_F(SequenceTest, SequenceEaseDrivesItsChildren) {
    auto seq = DOTween::Sequence();
    seq->Append(DOLocalMoveX(go->transform(), 1.0f, 1.0f)->SetEase(Ease::Linear));
    // The outer ease bends the time that the linear child sees: at 0.2 s InOutCubic gives 4 *
    // 0.2^3 = 0.032.
    seq->SetEase(Ease::InOutCubic);
    Step(2, kDt);
    EXPECT_NEAR(Pos().x, 4.0f * 0.008f, 1e-4f);
    Step(3, kDt);
    EXPECT_NEAR(Pos().x, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, ChildrenBelongToTheSequence) {
    auto child = DOLocalMoveX(go->transform(), 1.0f, 1.0f);
    auto seq = DOTween::Sequence();
    seq->Append(child);
    EXPECT_TRUE(child->IsNested());
    EXPECT_EQ(DOTween::Kill(go->transform()), 0); // the sequence has no target; the child is not a root
    EXPECT_TRUE(seq->IsActive());
    seq->Kill();
    EXPECT_FALSE(child->IsActive());
}

TEST_F(SequenceTest, DestroyedChildTargetLetsTheRestPlay) {
    GameObject* other = GameObject::Create("Other");
    bool done = false;
    auto seq = DOTween::Sequence();
    seq->Append(DOLocalMoveX(other->transform(), 1.0f, 0.5f))
        ->Append(DOLocalMoveX(go->transform(), 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->OnComplete([&] { done = true; });
    Step(2, kDt);
    Object::Destroy(other);
    // This brings the total to 1.2 s, past the 1.0 s length, so the second child has finished and
    // OnComplete fires despite the lost target.
    Step(10, kDt);
    EXPECT_TRUE(done);
    EXPECT_NEAR(Pos().x, 1.0f, 1e-4f);
}

} // namespace
