/*
 * Drives a brush over a painting surface with scripted finger input, checking its state and
 * position one frame at a time. A press starts a timed move to the point under the finger, after
 * which the brush tracks the finger until release. The frame counts matter, since the state
 * changes are pinned to particular frames.
 */
#include "PaintSceneFixture.h"

#include "game/play/FingerCenteredBrush.h"

#include <gtest/gtest.h>

using Vantorra::Game::FingerCenteredBrush;
using BrushState = FingerCenteredBrush::BrushState;

namespace {

class FingerCenteredBrushTest : public painttest::PaintSceneFixture {
protected:
    void SetUp() override {
        PaintSceneFixture::SetUp();
        Section("Shoe", 0.0f)->transform()->SetLocalScale(engine::Vector3(5.0f, 3.0f, 1.0f)); // face at z = 1
        brush = engine::GameObject::Create("Brush")->AddComponent<FingerCenteredBrush>();
        brush->transform()->SetPosition(engine::Vector3(0.0f, -4.0f, -2.0f));
        // The press frame just starts the move, and the two frames after it cover the way from x =
        // 0 to x = 1: 0.5, then 1.
        brush->activateMove.duration = 2 * FrameTime;
        // With no damping the brush reaches the finger within a single frame, so its position can
        // be checked straight after a move.
        brush->moveDamping = 0.0f;
        Frame();
    }
    FingerCenteredBrush* brush = nullptr;
};

} // namespace

TEST_F(FingerCenteredBrushTest, EasesOntoTheSurfaceFollowsWhileHeldAndRestsOnRelease) {
    EXPECT_EQ(brush->State(), BrushState::Resting);
    Down(1.0f, 0.5f);
    Frame();
    EXPECT_EQ(brush->State(), BrushState::MovingToPaint);

    Frame(); // half way along the linear curve
    EXPECT_NEAR(brush->transform()->position().x, 0.5f, 1e-4f);
    Frame(); // the move's end: on the surface under the finger
    EXPECT_EQ(brush->State(), BrushState::ReadyToPaint);
    EXPECT_NEAR(brush->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(brush->transform()->position().z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(brush->LastKnownDepth(), 1.0f);

    MoveTo(2.0f, -1.0f);
    Frame();
    EXPECT_NEAR(brush->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(brush->transform()->position().y, -1.0f, 1e-4f);

    Up();
    Frame();
    EXPECT_EQ(brush->State(), BrushState::MovingToRest);
    Frame();
    EXPECT_EQ(brush->State(), BrushState::Resting);
    // Nothing moves the brush back: it rests where it was let go.
    EXPECT_NEAR(brush->transform()->position().x, 2.0f, 1e-4f);
}
