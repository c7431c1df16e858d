/*
 * Injects touches, keys and mouse buttons straight into an InputSystem and checks what its
 * Snapshot reports. The usual rhythm is BeginFrame to open a frame, some Inject calls, then
 * assertions through In(), so the expected phase of a touch depends on which side of a BeginFrame
 * each call stands. One-frame facts such as Began, Ended or a key going down are checked before
 * the next BeginFrame, which clears or advances them. The cases also cover events squeezed into
 * one frame, unusable coordinates and which system is current.
 */
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TouchPhase; without it a failed comparison would not print the phase name.
inline void PrintTo(TouchPhase phase, std::ostream* os) {
    *os << TouchPhaseName(phase);
}
} // namespace engine

namespace engine::test {
namespace {

class InputSystemTest : public testing::Test {
protected:
    InputSystemTest() {
        system.SetScreenSize(360, 640);
        system.SetDpi(160.0f);
    }
    // Asks for the snapshot again on each use, so a check placed after an injection does not
    // depend on a reference taken before it.
    const Input& In() const { return system.Snapshot(); }
    InputSystem system;
};

TEST_F(InputSystemTest, TouchGoesThroughItsPhases) {
    struct Frame {
        enum { None, Down, Move, Up } action;
        float x, y;
        int count;
        TouchPhase phase;
        float dx, dy;
    };
    // One row is one frame. The deltas are measured from the previous frame's position: the move
    // from (10, 20) to (15, 18) gives (5, -2), and the lift at (16, 18) gives (1, 0). The last row
    // expects no touch, so its phase and deltas are fillers that are not compared.
    const Frame frames[] = {
        {Frame::Down, 10, 20, 1, TouchPhase::Began, 0, 0},
        {Frame::None, 0, 0, 1, TouchPhase::Stationary, 0, 0},
        {Frame::Move, 15, 18, 1, TouchPhase::Moved, 5, -2},
        {Frame::Up, 16, 18, 1, TouchPhase::Ended, 1, 0},
        {Frame::None, 0, 0, 0, TouchPhase::Ended, 0, 0},
    };
    float time = 0;
    for (const Frame& f : frames) {
        system.BeginFrame(time += 0.5f);
        if (f.action == Frame::Down) system.InjectTouchDown(7, f.x, f.y);
        if (f.action == Frame::Move) system.InjectTouchMove(7, f.x, f.y);
        if (f.action == Frame::Up) system.InjectTouchUp(7, f.x, f.y);
        // Has to be an ASSERT: GetTouch(0) below throws when there is no touch.
        ASSERT_EQ(In().TouchCount(), f.count) << "at " << time;
        if (f.count == 0) continue;
        const Touch& t = In().GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, f.phase) << "at " << time;
        EXPECT_FLOAT_EQ(t.deltaPosition.x, f.dx);
        EXPECT_FLOAT_EQ(t.deltaPosition.y, f.dy);
    }
}

TEST_F(InputSystemTest, TapWithinOneFrameIsSeenBeganThenEnded) {
    system.BeginFrame(0.0f);
    system.InjectTouchDown(0, 50, 50);
    system.InjectTouchMove(0, 52, 50);
    system.InjectTouchUp(0, 53, 50);
    // The move is folded into the Began touch, giving x = 52, while the lift at 53 waits.
    // Reporting the lift at once would hide the press from code that looks once per frame.
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(In().GetTouch(0).position, (TouchPoint{52, 50}));

    // Nothing is injected in this frame; the Ended phase comes from the lift held back above.
    system.BeginFrame(0.02f);
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(In().GetTouch(0).position, (TouchPoint{53, 50}));

    system.BeginFrame(0.04f);
    EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(InputSystemTest, SameFingerLiftingAndLandingInOneFrameLandsNextFrame) {
    system.BeginFrame(0.0f);
    system.InjectTouchDown(0, 50, 50);
    system.BeginFrame(0.1f);
    system.InjectTouchUp(0, 50, 50);
    // A finger has one touch at a time, so this press waits until the frame that reports the lift
    // is over.
    system.InjectTouchDown(0, 200, 300);
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);

    system.BeginFrame(0.2f);
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(In().GetTouch(0).position, (TouchPoint{200, 300}));
}

TEST_F(InputSystemTest, MultiTouchOffKeepsOneTouch) {
    system.SetMultiTouchEnabled(false);
    system.BeginFrame(0.0f);
    system.InjectTouchDown(0, 10, 10);
    system.InjectTouchDown(1, 100, 100);
    EXPECT_EQ(In().TouchCount(), 1);

    system.BeginFrame(0.1f);
    // Finger 1 was refused at its press, so its move must neither create a touch nor disturb
    // finger 0.
    system.InjectTouchMove(1, 120, 100);
    system.InjectTouchUp(0, 10, 10);
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 0);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);

    // Finger 1 is still down but was never tracked; it stays out even after its move and lift.
    system.BeginFrame(0.2f);
    system.InjectTouchMove(1, 130, 100);
    EXPECT_EQ(In().TouchCount(), 0);
    system.InjectTouchUp(1, 130, 100);
    // Finger 0 has ended and finger 1 does not hold the single place, so a new press is accepted.
    system.InjectTouchDown(2, 40, 40);
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 2);
}

TEST_F(InputSystemTest, TurningMultiTouchOffCancelsAllButTheOldest) {
    system.BeginFrame(0.0f);
    system.InjectTouchDown(4, 10, 10);
    system.InjectTouchDown(5, 100, 100);
    system.BeginFrame(0.1f);
    // Called after BeginFrame, so both touches are already Stationary and the cancellation shows
    // in the same frame. The canceled touch stays listed for that frame, letting readers see it
    // end.
    system.SetMultiTouchEnabled(false);
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(In().GetTouch(1).phase, TouchPhase::Canceled);

    system.BeginFrame(0.2f);
    // Finger 5 is still down as far as the injected events go, but once canceled its moves no
    // longer bring it back.
    system.InjectTouchMove(5, 150, 100);
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 4);
}

TEST_F(InputSystemTest, QuickTapsNearEachOtherCountUp) {
    struct Case {
        float gap;
        float offsetPixels;
        int expected;
    };
    // The gap runs from the lift at 1.05 s to the second press. At 160 dpi, 10 pixels are about
    // 1.6 mm and still count as the same spot, while 60 pixels are about 9.5 mm and start again at
    // 1, as does a wait of 0.5 s.
    for (const Case& c : {Case{0.1f, 0, 2}, Case{0.1f, 10, 2}, Case{0.5f, 0, 1}, Case{0.1f, 60, 1}}) {
        // A new system for each case keeps the tap count of one case out of the next.
        InputSystem fresh;
        fresh.SetDpi(160);
        fresh.BeginFrame(1.0f);
        fresh.InjectTouchDown(0, 100, 100);
        fresh.BeginFrame(1.05f);
        fresh.InjectTouchUp(0, 100, 100);
        fresh.BeginFrame(1.05f + c.gap);
        fresh.InjectTouchDown(0, 100 + c.offsetPixels, 100);
        ASSERT_EQ(fresh.Snapshot().TouchCount(), 1);
        EXPECT_EQ(fresh.Snapshot().GetTouch(0).tapCount, c.expected)
            << "gap " << c.gap << " offset " << c.offsetPixels;
    }
}

TEST_F(InputSystemTest, KeysReportDownHeldAndUp) {
    system.BeginFrame(0.0f);
    system.InjectKey(KeyCode::Escape, true);
    EXPECT_TRUE(In().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(In().GetKey(KeyCode::Escape));
    EXPECT_FALSE(In().GetKey(KeyCode::Space));

    system.BeginFrame(0.1f);
    // A second press without a release between must not raise GetKeyDown again, though the key
    // still reads as held.
    system.InjectKey(KeyCode::Escape, true); // key repeat
    EXPECT_FALSE(In().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(In().GetKey(KeyCode::Escape));

    system.BeginFrame(0.2f);
    system.InjectKey(KeyCode::Escape, false);
    EXPECT_TRUE(In().GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(In().GetKey(KeyCode::Escape));

    system.BeginFrame(0.3f);
    system.InjectKey(KeyCode::Return, true);
    system.InjectKey(KeyCode::Return, false);
    EXPECT_TRUE(In().GetKeyDown(KeyCode::Return)) << "a press inside one frame is not lost";
    EXPECT_TRUE(In().GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(In().GetKey(KeyCode::Return));
    // Escape's release belonged to the frame at 0.2 s and must not linger into this one.
    EXPECT_FALSE(In().GetKeyUp(KeyCode::Escape));
}

TEST_F(InputSystemTest, FirstTouchDrivesTheMouse) {
    system.BeginFrame(0.0f);
    system.InjectTouchDown(3, 40, 60);
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_TRUE(In().GetMouseButton(0));
    EXPECT_EQ(In().MousePosition(), (TouchPoint{40, 60}));
    // Buttons and position driven by a touch do not make a mouse count as present.
    EXPECT_FALSE(In().MousePresent());
    system.InjectTouchDown(4, 300, 300);
    EXPECT_EQ(In().MousePosition(), (TouchPoint{40, 60})) << "only the first touch";

    system.BeginFrame(0.1f);
    system.InjectTouchUp(3, 45, 60);
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    EXPECT_FALSE(In().GetMouseButton(0));
    // Asking for a button that was not pressed gives false, where GetTouch throws for a bad index.
    EXPECT_FALSE(In().GetMouseButton(7));
}

TEST_F(InputSystemTest, CancelAllLetsGoOfEverything) {
    system.BeginFrame(0.0f);
    system.InjectTouchDown(0, 10, 10);
    system.InjectKey(KeyCode::Space, true);
    system.InjectMouseButton(1, true);
    // Canceling in a later frame than the presses means the releases checked below can come from
    // CancelAll alone.
    system.BeginFrame(0.1f);
    system.CancelAll();
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(In().GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(In().GetMouseButtonUp(1));
    // Button 0 was held through the first touch, so canceling that touch must release it too.
    EXPECT_FALSE(In().GetMouseButton(0));
}

TEST_F(InputSystemTest, BadIndexAndBadNumbers) {
    system.BeginFrame(0.0f);
    EXPECT_THROW(In().GetTouch(0), std::out_of_range);
    EXPECT_THROW(In().GetTouch(-1), std::out_of_range);

    // Must exist before the bad press, or the warning would be logged with nothing capturing it.
    LogCapture capture;
    float nan = std::numeric_limits<float>::quiet_NaN();
    // One non-finite coordinate is enough to reject the whole press.
    system.InjectTouchDown(0, nan, 10);
    EXPECT_EQ(In().TouchCount(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "non-finite"));

    system.InjectTouchDown(1, 10, 10);
    system.BeginFrame(0.1f);
    // Dropping this lift would leave the finger down for good, so it is accepted and the last good
    // position, (10, 10), is kept.
    system.InjectTouchUp(1, nan, nan);
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended) << "a lift is never dropped";
    EXPECT_EQ(In().GetTouch(0).position, (TouchPoint{10, 10}));
}

TEST_F(InputSystemTest, DensityDefaultsTo160) {
    for (float dpi : {0.0f, -3.0f, std::numeric_limits<float>::infinity()}) {
        system.SetDpi(dpi);
        EXPECT_FLOAT_EQ(In().Dpi(), 160.0f) << dpi;
    }
    system.SetDpi(401);
    EXPECT_FLOAT_EQ(In().Dpi(), 401.0f);
}

TEST_F(InputSystemTest, CurrentFollowsTheSystemMadeCurrent) {
    {
        // The inner scope matters: destroying this system at its end is what clears the current
        // one.
        InputSystem other;
        other.MakeCurrent();
        other.BeginFrame(0.0f);
        other.InjectTouchDown(0, 1, 1);
        EXPECT_EQ(Input::Current().TouchCount(), 1);
        EXPECT_EQ(InputSystem::Current(), &other);
    }
    // The fixture's system is alive here but was not made current, so there is nothing to fall
    // back on.
    EXPECT_EQ(InputSystem::Current(), nullptr);
    // With no current system, Input::Current() still gives a usable, empty Input, so game code can
    // read it without a null check.
    EXPECT_EQ(Input::Current().TouchCount(), 0);
}

} // namespace
} // namespace engine::test
