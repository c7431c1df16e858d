/*
 * Plays scripted touches into gesture recognizers frame by frame and checks which states they
 * report, when, and with what distances, factors or angles. A test sets a recognizer's limits,
 * adds it to a set, subscribes through ReportLog or StateUpdated, and only then runs the script,
 * since reports made before the subscription would be missed. Frame n falls at n x 0.05 s, so time
 * limits turn into frame numbers, and Cm turns centimetres into pixels. Tables of named cases feed
 * the parameterised tests.
 */
#include "GestureRig.h"

#include "engine/input/LongPressGestureRecognizer.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/RotateGestureRecognizer.h"
#include "engine/input/ScaleGestureRecognizer.h"
#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace engine::test {
namespace {

using S = GestureState;

// ---- long press -------------------------------------------------------------------------------

struct LongPressCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // characters that GoogleTest accepts in names.
    const char* name;
    float moveCm;  // how far the finger moves, 0 for not at all
    int moveFrame; // when it moves
    int liftFrame;
    std::vector<GestureState> expected;
};

class LongPressTest : public testing::TestWithParam<LongPressCase> {};

TEST_P(LongPressTest, HoldsMovesAndLifts) {
    const LongPressCase& c = GetParam();
    GestureRig rig;
    LongPressGestureRecognizer press;
    press.MinimumDurationSeconds = 0.5f;
    press.ThresholdUnits = 0.2f;
    rig.gestures.AddGesture(press);
    ReportLog log(press, rig);

    // The lift repeats the moved position, so it adds no travel of its own. The move is appended
    // after the lift although its frame comes earlier, so Run has to go by frame numbers and not
    // by list order.
    std::vector<Timed> script = {{0, {Step::Down, 0, 100, 100}},
                                 {c.liftFrame, {Step::Up, 0, 100 + c.moveCm * Cm, 100}}};
    if (c.moveCm > 0) script.push_back({c.moveFrame, {Step::Move, 0, 100 + c.moveCm * Cm, 100}});
    rig.Run(30, script);

    EXPECT_EQ(log.States(), c.expected);
    if (!c.expected.empty() && c.expected.front() == S::Began) {
        EXPECT_FLOAT_EQ(log.FirstTime(S::Began), 0.5f) << "fires once held for the minimum duration";
    }
}

// Holding for 0.5 s takes until frame 10. A move of 0.3 cm in frame 4 breaks the 0.2 cm limit
// while still waiting, and a lift in frame 6 comes at 0.3 s, so both fail. A move of 1 cm in frame
// 14 comes after the press began and is reported as Changed, as the limit no longer counts then.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongPressTest,
    testing::Values(LongPressCase{"Still", 0.0f, 0, 20, {S::Began, S::Ended}},
                    LongPressCase{"WobbleWithinLimit", 0.1f, 4, 20, {S::Began, S::Ended}},
                    LongPressCase{"MovedBeyondLimit", 0.3f, 4, 20, {S::Failed}},
                    LongPressCase{"LiftedTooEarly", 0.0f, 0, 6, {S::Failed}},
                    LongPressCase{"MovesAfterItBegan", 1.0f, 14, 20, {S::Began, S::Changed, S::Ended}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongPressGestureRecognizer, AnyNumberOfFingersEndsWhenTheLastLifts) {
    GestureRig rig;
    LongPressGestureRecognizer press;
    press.MinimumDurationSeconds = 0.01f;
    press.ThresholdUnits = 0.2f;
    press.NumberOfTouchesRequired = -1;
    rig.gestures.AddGesture(press);
    ReportLog log(press, rig);

    rig.Run(8, {{0, {Step::Down, 0, 100, 100}},
                {0, {Step::Down, 1, 200, 100}},
                {4, {Step::Up, 0, 100, 100}},
                {6, {Step::Up, 1, 200, 100}}});

    EXPECT_EQ(log.States(), (std::vector<S>{S::Began, S::Changed, S::Ended}));
    EXPECT_FLOAT_EQ(log.FirstTime(S::Began), 0.05f);
    EXPECT_FLOAT_EQ(log.FirstTime(S::Ended), 0.3f);
}

// ---- pan --------------------------------------------------------------------------------------

TEST(PanGestureRecognizer, BeginsAfterTheMinimumDistanceAndReportsEachMove) {
    GestureRig rig;
    PanGestureRecognizer pan;
    pan.MinimumDistanceUnits = 0.5f;
    rig.gestures.AddGesture(pan);
    // Values are copied inside the handler because they change from report to report; reading them
    // after the run would show only the last ones.
    struct Seen {
        GestureState state;
        float focusX, deltaX, deltaXUnits;
    };
    std::vector<Seen> seen;
    Subscription sub(pan.StateUpdated, [&](GestureRecognizer&) {
        seen.push_back({pan.State(), pan.FocusX(), pan.DeltaX(), pan.DeltaXUnits()});
    });

    // 0.2 cm a frame to the right, a still frame, then lift.
    const float step = 0.2f * Cm;
    rig.Run(10, {{0, {Step::Down, 0, 100, 300}},
                 {1, {Step::Move, 0, 100 + step, 300}},
                 {2, {Step::Move, 0, 100 + 2 * step, 300}},
                 {3, {Step::Move, 0, 100 + 3 * step, 300}},
                 {4, {Step::Move, 0, 100 + 4 * step, 300}},
                 {6, {Step::Up, 0, 100 + 4 * step, 300}}});

    // Travel after frames 1 to 3 is 0.2, 0.4 and 0.6 cm, so the pan begins in frame 3 and its
    // first delta carries the whole way since landing. The next delta covers one frame, and the
    // lift adds 0 because it happens at the last position.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].state, S::Began) << "0.6 cm travelled, first time at least 0.5";
    EXPECT_NEAR(seen[0].deltaX, 3 * step, 1e-3);
    EXPECT_NEAR(seen[0].focusX, 100 + 3 * step, 1e-3);
    EXPECT_EQ(seen[1].state, S::Changed);
    EXPECT_NEAR(seen[1].deltaXUnits, 0.2f, 1e-4);
    EXPECT_NEAR(seen[1].focusX, 100 + 4 * step, 1e-3);
    EXPECT_EQ(seen[2].state, S::Ended) << "the still frame reports nothing";
    EXPECT_NEAR(seen[2].deltaX, 0.0f, 1e-4);
    // The distance counts from the landing point, including the part travelled before the pan
    // began: 4 x 0.2 = 0.8 cm.
    EXPECT_NEAR(pan.DistanceX(), 4 * step, 1e-3);
    EXPECT_FLOAT_EQ(pan.DistanceY(), 0.0f);
}

TEST(PanGestureRecognizer, LiftingBeforeTheMinimumDistanceFails) {
    GestureRig rig;
    PanGestureRecognizer pan;
    pan.MinimumDistanceUnits = 0.5f;
    rig.gestures.AddGesture(pan);
    ReportLog log(pan, rig);

    rig.Run(4, {{0, {Step::Down, 0, 100, 300}},
                {1, {Step::Move, 0, 100 + 0.4f * Cm, 300}},
                {2, {Step::Up, 0, 100 + 0.4f * Cm, 300}}});

    EXPECT_EQ(log.States(), std::vector<S>{S::Failed});
}

// The second finger's landing shifts the middle of the touches from 110 to (110 + 300) / 2 = 205,
// and those 95 px must not appear as movement. In frame 3 both fingers move 10 px, the middle goes
// to 215 and the delta is 10, not 20.
TEST(PanGestureRecognizer, AFingerJoiningMakesNoJump) {
    GestureRig rig;
    PanGestureRecognizer pan;
    pan.MinimumDistanceUnits = 0.01f;
    pan.NumberOfTouchesRequired = -1;
    rig.gestures.AddGesture(pan);
    float summedDeltaX = 0;
    Subscription sub(pan.StateUpdated, [&](GestureRecognizer&) { summedDeltaX += pan.DeltaX(); });

    rig.Run(5, {{0, {Step::Down, 0, 100, 300}},
                {1, {Step::Move, 0, 110, 300}},
                {2, {Step::Down, 1, 300, 300}},
                {3, {Step::Move, 0, 120, 300}},
                {3, {Step::Move, 1, 310, 300}},
                {4, {Step::Up, 0, 120, 300}},
                {4, {Step::Up, 1, 310, 300}}});

    EXPECT_EQ(pan.State(), S::Ended);
    EXPECT_NEAR(summedDeltaX, 20.0f, 1e-3) << "10 px alone, then 10 px with both fingers";
}

// ---- swipe ------------------------------------------------------------------------------------

using D = SwipeGestureRecognizerDirection;

struct SwipeCase {
    const char* name;
    float dxCm, dyCm;
    int frames; // frames from landing to lift
    D allowed;
    bool recognized;
    // Compared only when the swipe is recognized; failing cases put None here.
    D direction;
};

class SwipeTest : public testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTest, DistanceSpeedAndDirection) {
    const SwipeCase& c = GetParam();
    GestureRig rig;
    SwipeGestureRecognizer swipe;
    swipe.MinimumDistanceUnits = 0.8f;
    swipe.Direction = c.allowed;
    rig.gestures.AddGesture(swipe);
    ReportLog log(swipe, rig);

    // The whole way is covered by one move in the frame before the lift. A slow case therefore
    // gets its low speed from the time since landing, not from the pace of the move itself.
    float endX = 180 + c.dxCm * Cm, endY = 320 + c.dyCm * Cm;
    rig.Run(c.frames + 3, {{0, {Step::Down, 0, 180, 320}},
                           {c.frames - 1, {Step::Move, 0, endX, endY}},
                           {c.frames, {Step::Up, 0, endX, endY}}});

    ASSERT_EQ(log.States(), std::vector<S>{c.recognized ? S::Recognized : S::Failed});
    if (c.recognized) {
        EXPECT_EQ(swipe.EndDirection(), c.direction);
        EXPECT_FLOAT_EQ(swipe.StartFocusX(), 180);
        EXPECT_FLOAT_EQ(swipe.StartFocusY(), 320);
        EXPECT_FLOAT_EQ(swipe.FocusX(), endX);
        EXPECT_FLOAT_EQ(swipe.FocusY(), endY);
    }
}

// Two frames are 0.1 s, so 2 cm give 20 cm/s and 0.85 cm still gives 8.5 cm/s, while 30 frames are
// 1.5 s and give 1.3 cm/s, which is too slow. 0.7 cm misses the 0.8 cm minimum. A diagonal sets
// two flags, and Up lies outside Horizontal, so that case fails and is not trimmed to Right.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeTest,
                         testing::Values(SwipeCase{"Right", 2, 0, 2, D::Any, true, D::Right},
                                         SwipeCase{"Left", -2, 0.3f, 2, D::Any, true, D::Left},
                                         SwipeCase{"UpIsTowardsTheTop", 0, 2, 2, D::Any, true, D::Up},
                                         SwipeCase{"Down", 0.2f, -2, 2, D::Any, true, D::Down},
                                         SwipeCase{"DiagonalIsTwoFlags", 1.5f, 1.5f, 2, D::Any, true,
                                                   D::Right | D::Up},
                                         SwipeCase{"JustLongEnough", 0.85f, 0, 2, D::Any, true, D::Right},
                                         SwipeCase{"TooShort", 0.7f, 0, 2, D::Any, false, D::None},
                                         SwipeCase{"TooSlow", 2, 0, 30, D::Any, false, D::None},
                                         SwipeCase{"DirectionNotAllowed", 2, 0, 2, D::Left, false, D::None},
                                         SwipeCase{"DiagonalNotAllowedForHorizontal", 1.5f, 1.5f, 2,
                                                   D::Horizontal, false, D::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1.2 cm in frame 1 is enough under the default limits, so the swipe is reported at 0.05 s. The
// longer move in frame 2 and the lift in frame 5 must add no second report.
TEST(SwipeGestureRecognizer, EndImmediatelyDecidesWhileTheFingerIsDownAndOnlyOnce) {
    GestureRig rig;
    SwipeGestureRecognizer swipe;
    swipe.EndMode = SwipeGestureRecognizerEndMode::EndImmediately;
    rig.gestures.AddGesture(swipe);
    ReportLog log(swipe, rig);

    rig.Run(8, {{0, {Step::Down, 0, 100, 320}},
                {1, {Step::Move, 0, 100 + 1.2f * Cm, 320}},
                {2, {Step::Move, 0, 100 + 3.0f * Cm, 320}},
                {5, {Step::Up, 0, 100 + 3.0f * Cm, 320}}});

    EXPECT_EQ(log.States(), std::vector<S>{S::Recognized});
    EXPECT_FLOAT_EQ(log.FirstTime(S::Recognized), 0.05f);
}

// The longer axis divided by the shorter is held against the threshold: 3 / 1 = 3 passes 1.5 and
// gives one direction, while 3 / 2.5 = 1.2 does not and gives two flags, yet passes a threshold of
// 1. At 2 and -2 the ratio of 1 passes 0.5, and the tie goes to the horizontal axis.
TEST(SwipeGestureRecognizer, DirectionThresholdSeparatesAxesFromDiagonals) {
    struct Case {
        float dx, dy, threshold;
        D expected;
    };
    for (const Case& c :
         {Case{3, 1, 1.5f, D::Right}, Case{3, 2.5f, 1.5f, D::Right | D::Up}, Case{3, 2.5f, 1.0f, D::Right},
          Case{-1, -3, 2.0f, D::Down}, Case{0, 0, 1.5f, D::None}, Case{2, -2, 0.5f, D::Right}}) {
        EXPECT_EQ(SwipeGestureRecognizer::ClassifyDirection(c.dx, c.dy, c.threshold), c.expected)
            << c.dx << "," << c.dy << " threshold " << c.threshold;
    }
}

// ---- taps -------------------------------------------------------------------------------------

struct DoubleTapCase {
    const char* name;
    int gapFrames;        // between the first lift and the second landing
    float secondOffsetCm; // where the second tap lands from the first
    bool recognized;
};

class DoubleTapTest : public testing::TestWithParam<DoubleTapCase> {};

TEST_P(DoubleTapTest, TimingAndPlace) {
    const DoubleTapCase& c = GetParam();
    GestureRig rig;
    TapGestureRecognizer doubleTap;
    doubleTap.ThresholdSeconds = 0.3f;
    doubleTap.ThresholdUnits = 1.0f;
    doubleTap.NumberOfTapsRequired = 2;
    doubleTap.NumberOfTouchesRequired = 1;
    rig.gestures.AddGesture(doubleTap);
    ReportLog log(doubleTap, rig);

    float x2 = 150 + c.secondOffsetCm * Cm;
    // The first tap lifts in frame 1 and the gap counts from there: a gap of 4 puts the second
    // landing in frame 5 and its lift in frame 6, at 0.3 s.
    int second = 1 + c.gapFrames;
    rig.Run(second + 12, {{0, {Step::Down, 0, 150, 300}},
                          {1, {Step::Up, 0, 150, 300}},
                          {second, {Step::Down, 0, x2, 300}},
                          {second + 1, {Step::Up, 0, x2, 300}}});

    // Only Recognized is counted, as a case that misses may report failures too, in a number this
    // test leaves open.
    int recognized = 0;
    for (S s : log.States())
        recognized += s == S::Recognized;
    EXPECT_EQ(recognized, c.recognized ? 1 : 0);
    if (c.recognized) {
        EXPECT_FLOAT_EQ(log.FirstTime(S::Recognized), static_cast<float>(second + 1) * FrameSeconds);
        EXPECT_FLOAT_EQ(doubleTap.FocusX(), x2);
    }
}

// Gaps of 4 and 8 frames are 0.2 s and 0.4 s, on either side of the 0.3 s limit; offsets of 0.6 cm
// and 1.5 cm do the same for the 1 cm limit.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleTapTest,
                         testing::Values(DoubleTapCase{"TwoTenthsApart", 4, 0.0f, true},
                                         DoubleTapCase{"FourTenthsApart", 8, 0.0f, false},
                                         DoubleTapCase{"SlightlyOffset", 4, 0.6f, true},
                                         DoubleTapCase{"TooFarApart", 4, 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause from frame 1 to frame 10 is 0.45 s, past the 0.3 s limit, so the first tap ends as
// Failed and must not count as half of a later pair. The next two taps are 0.1 s apart, and the
// lift in frame 14 gives Recognized at 14 x 0.05 = 0.7 s.
TEST(TapGestureRecognizer, SecondTapTooLateStartsANewSequence) {
    GestureRig rig;
    TapGestureRecognizer doubleTap;
    doubleTap.ThresholdSeconds = 0.3f;
    doubleTap.ThresholdUnits = 1.0f;
    doubleTap.NumberOfTapsRequired = 2;
    rig.gestures.AddGesture(doubleTap);
    ReportLog log(doubleTap, rig);

    // Tap, long pause, then two quick taps: only the last two make the double tap.
    rig.Run(20, {{0, {Step::Down, 0, 150, 300}},
                 {1, {Step::Up, 0, 150, 300}},
                 {10, {Step::Down, 0, 150, 300}},
                 {11, {Step::Up, 0, 150, 300}},
                 {13, {Step::Down, 0, 150, 300}},
                 {14, {Step::Up, 0, 150, 300}}});

    EXPECT_EQ(log.States(), (std::vector<S>{S::Failed, S::Recognized}));
    EXPECT_FLOAT_EQ(log.FirstTime(S::Recognized), 0.7f);
}

struct TapCase {
    const char* name;
    int liftFrame;
    float moveCm;
    bool secondFinger;
    bool recognized;
};

class TapTest : public testing::TestWithParam<TapCase> {};

TEST_P(TapTest, SingleTapRules) {
    const TapCase& c = GetParam();
    GestureRig rig;
    TapGestureRecognizer tap; // defaults: one tap, one finger, 0.35 s, 0.35 cm
    rig.gestures.AddGesture(tap);
    ReportLog log(tap, rig);

    // No separate move is sent: the finger's new place arrives with the lift, so the distance has
    // to be checked there too.
    std::vector<Timed> script = {{0, {Step::Down, 0, 100, 100}},
                                 {c.liftFrame, {Step::Up, 0, 100 + c.moveCm * Cm, 100}}};
    // A second finger lands one frame later and lifts with the first. One touch is required, so
    // this has to fail, and with a single report.
    if (c.secondFinger) {
        script.push_back({1, {Step::Down, 1, 200, 200}});
        script.push_back({c.liftFrame, {Step::Up, 1, 200, 200}});
    }
    rig.Run(c.liftFrame + 3, script);

    EXPECT_EQ(log.States(), std::vector<S>{c.recognized ? S::Recognized : S::Failed});
}

// Lifting in frame 9 is 0.45 s, over the default 0.35 s, while frame 2 is 0.1 s. Likewise 0.2 cm
// stays within 0.35 cm and 0.5 cm does not.
INSTANTIATE_TEST_SUITE_P(Cases, TapTest,
                         testing::Values(TapCase{"Quick", 2, 0.0f, false, true},
                                         TapCase{"SmallWobble", 2, 0.2f, false, true},
                                         TapCase{"MovedTooFar", 2, 0.5f, false, false},
                                         TapCase{"HeldTooLong", 9, 0.0f, false, false},
                                         TapCase{"TwoFingers", 2, 0.0f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- pinch and rotation -----------------------------------------------------------------------

struct PinchCase {
    const char* name;
    float fromCm, toCm;
};

class PinchTest : public testing::TestWithParam<PinchCase> {};

TEST_P(PinchTest, MultipliersCompoundToTheSpreadRatio) {
    const PinchCase& c = GetParam();
    GestureRig rig;
    ScaleGestureRecognizer pinch;
    rig.gestures.AddGesture(pinch);
    float product = 1.0f;
    std::vector<S> states;
    Subscription sub(pinch.StateUpdated, [&](GestureRecognizer&) {
        states.push_back(pinch.State());
        // Began and Ended are multiplied in as well: the first step must not be lost, and the
        // report at the lift has to carry a factor of 1.
        product *= pinch.ScaleMultiplier();
    });

    // Fingers either side of (180, 320), spreading or closing in five even steps.
    std::vector<Timed> script = {{0, {Step::Down, 0, 180 - c.fromCm * Cm / 2, 320}},
                                 {0, {Step::Down, 1, 180 + c.fromCm * Cm / 2, 320}}};
    for (int i = 1; i <= 5; ++i) {
        float half = (c.fromCm + (c.toCm - c.fromCm) * static_cast<float>(i) / 5.0f) * Cm / 2;
        script.push_back({i, {Step::Move, 0, 180 - half, 320}});
        script.push_back({i, {Step::Move, 1, 180 + half, 320}});
    }
    script.push_back({7, {Step::Up, 1, 180 + c.toCm * Cm / 2, 320}});
    script.push_back({8, {Step::Up, 0, 180 - c.toCm * Cm / 2, 320}});
    rig.Run(10, script);

    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), S::Began);
    EXPECT_EQ(states.back(), S::Ended) << "ends when the first finger lifts";
    // The still frame 6 and the second finger's lift in frame 8 add no report.
    EXPECT_EQ(states.size(), 6u) << "Began, four Changed, Ended";
    EXPECT_NEAR(product, c.toCm / c.fromCm, 1e-4);
    EXPECT_NEAR(pinch.TotalScale(), c.toCm / c.fromCm, 1e-4);
    EXPECT_NEAR(pinch.FocusX(), 180, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, PinchTest,
                         testing::Values(PinchCase{"Spread", 2.0f, 3.0f}, PinchCase{"Close", 4.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lone finger gives no report at all, not even Failed, although it moves 200 px and lifts.
TEST(ScaleGestureRecognizer, OneFingerNeverPinches) {
    GestureRig rig;
    ScaleGestureRecognizer pinch;
    rig.gestures.AddGesture(pinch);
    ReportLog log(pinch, rig);

    rig.Run(5,
            {{0, {Step::Down, 0, 100, 100}}, {1, {Step::Move, 0, 300, 100}}, {3, {Step::Up, 0, 300, 100}}});

    EXPECT_TRUE(log.reports.empty());
}

TEST(RotateGestureRecognizer, QuarterTurnCounterClockwise) {
    GestureRig rig;
    RotateGestureRecognizer rotate;
    rig.gestures.AddGesture(rotate);
    float summedDegrees = 0;
    std::vector<S> states;
    Subscription sub(rotate.StateUpdated, [&](GestureRecognizer&) {
        states.push_back(rotate.State());
        summedDegrees += rotate.RotationDegreesDelta();
    });

    // Finger 1 circles finger 0 from east to north, radius 100 px.
    std::vector<Timed> script = {{0, {Step::Down, 0, 180, 320}}, {0, {Step::Down, 1, 280, 320}}};
    // Six steps of 15 degrees. With y pointing up, going from east to north is counter-clockwise
    // and counts as positive.
    for (int i = 1; i <= 6; ++i) {
        float angle = std::numbers::pi_v<float> / 2 * static_cast<float>(i) / 6.0f;
        script.push_back({i, {Step::Move, 1, 180 + 100 * std::cos(angle), 320 + 100 * std::sin(angle)}});
    }
    // Lifts where the last step ended, so the final report adds no angle and the deltas still sum
    // to the total.
    script.push_back({8, {Step::Up, 1, 180, 420}});
    rig.Run(10, script);

    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), S::Began);
    EXPECT_EQ(states.back(), S::Ended);
    EXPECT_NEAR(rotate.RotationDegrees(), 90.0f, 1e-2);
    EXPECT_NEAR(summedDegrees, 90.0f, 1e-2);
    EXPECT_NEAR(rotate.RotationRadians(), std::numbers::pi_v<float> / 2, 1e-4);
}

// ---- the set ----------------------------------------------------------------------------------

TEST(GestureRecognizerSet, PixelsPerUnit) {
    struct Case {
        int designW, designH, screenW, screenH;
        float dpi, expected;
    };
    // Without a design size a unit is dpi / 2.54 pixels, taking 160 dpi when the density is 0.
    // With one it is 160 / 2.54 times the ratio of screen to design: 1920 / 640 = 3 gives 480 /
    // 2.54 although the density is 420. Without a screen size there is no ratio, and the density
    // decides again.
    for (const Case& c : {Case{0, 0, 720, 1280, 320, 320 / 2.54f},     // real centimetres
                          Case{0, 0, 720, 1280, 0, 160 / 2.54f},       // unknown density
                          Case{360, 640, 720, 1280, 320, 320 / 2.54f}, // twice the design height
                          Case{360, 640, 1080, 1920, 420, 480 / 2.54f},
                          Case{360, 640, 0, 0, 240, 240 / 2.54f}}) { // no screen size yet
        GestureRecognizerSet set;
        set.SetDesignTimeResolution(c.designW, c.designH);
        EXPECT_NEAR(set.PixelsPerUnit(c.screenW, c.screenH, c.dpi), c.expected, 1e-3)
            << c.screenW << "x" << c.screenH << " at " << c.dpi << " dpi, design " << c.designH;
    }
}

TEST(GestureRecognizerSet, DesignResolutionScalesThresholdsWithTheScreen) {
    GestureRig rig;
    rig.input.SetScreenSize(720, 1280);
    rig.input.SetDpi(480); // density plays no part once a design resolution is set
    rig.gestures.SetDesignTimeResolution(360, 640);
    PanGestureRecognizer pan;
    pan.MinimumDistanceUnits = 1.0f;
    rig.gestures.AddGesture(pan);

    // The screen is 1280 / 640 = 2 times the design, so a unit is 2 x Cm pixels and the pan needs
    // that much travel to begin.
    rig.Run(2, {{0, {Step::Down, 0, 100, 100}}, {1, {Step::Move, 0, 100 + 1.5f * Cm, 100}}});
    EXPECT_EQ(pan.State(), S::Possible) << "1.5 design-cm of pixels is 0.75 cm on a screen twice as tall";
    // Feeds one more frame by hand, in the order BeginFrame, inject, ProcessFrame. Travel is now
    // exactly 1 unit, which meets the minimum.
    rig.input.BeginFrame(1.0f);
    rig.input.InjectTouchMove(0, 100 + 2.0f * Cm, 100);
    rig.gestures.ProcessFrame(rig.input.Snapshot());
    EXPECT_EQ(pan.State(), S::Began);
    EXPECT_NEAR(pan.DeltaXUnits(), 1.0f, 1e-4);
}

TEST(GestureRecognizerSet, ResetLetsGoUntilTheFingerLifts) {
    GestureRig rig;
    PanGestureRecognizer pan;
    rig.gestures.AddGesture(pan);
    ReportLog log(pan, rig);

    rig.Run(2, {{0, {Step::Down, 0, 100, 100}}, {1, {Step::Move, 0, 200, 100}}});
    ASSERT_EQ(pan.State(), S::Began);
    // Returns the pan to Possible and forgets its touch without a report; the log at the end still
    // holds just the first Began.
    rig.gestures.ResetAll();
    EXPECT_EQ(pan.State(), S::Possible);
    EXPECT_EQ(pan.TrackedTouchCount(), 0);
    rig.input.BeginFrame(0.1f);
    rig.input.InjectTouchMove(0, 300, 100);
    rig.gestures.ProcessFrame(rig.input.Snapshot());

    EXPECT_EQ(log.States(), std::vector<S>{S::Began}) << "the held finger does not restart the pan";
}

TEST(GestureRecognizerSet, DisabledRecognizerDropsItsGesture) {
    GestureRig rig;
    LongPressGestureRecognizer press;
    press.MinimumDurationSeconds = 0.2f;
    rig.gestures.AddGesture(press);
    ReportLog log(press, rig);
    // Switched off after joining the set, so membership alone must not make it work. The hold of 8
    // frames is 0.4 s, twice the minimum, and would otherwise begin the press.
    press.Enabled = false;

    rig.Run(10, {{0, {Step::Down, 0, 100, 100}}, {8, {Step::Up, 0, 100, 100}}});

    EXPECT_TRUE(log.reports.empty());
}

TEST(GestureRecognizerSet, HandlerMayRemoveALaterRecognizer) {
    GestureRig rig;
    TapGestureRecognizer first;
    auto second = std::make_unique<TapGestureRecognizer>();
    rig.gestures.AddGesture(first);
    rig.gestures.AddGesture(*second);
    int secondReports = 0;
    // Both taps finish in the same frame, and this handler destroys the second while the set is
    // still working through that frame. The set must cope with losing a later entry and must not
    // call the destroyed object.
    Subscription a(first.StateUpdated, [&](GestureRecognizer&) { second.reset(); });
    // Added straight on the event: it dies with the recognizer, so no subscription may outlive it.
    second->StateUpdated.Add([&](GestureRecognizer&) { ++secondReports; });

    rig.Run(3, {{0, {Step::Down, 0, 100, 100}}, {1, {Step::Up, 0, 100, 100}}});

    EXPECT_EQ(rig.gestures.Count(), 1u) << "a destroyed recognizer leaves the set";
    EXPECT_EQ(secondReports, 0);
}

TEST(GestureRecognizerSet, EitherMayBeDestroyedFirst) {
    // Declared outside the block, so it outlives both sets it was added to.
    TapGestureRecognizer tap;
    {
        GestureRecognizerSet set;
        set.AddGesture(tap);
        GestureRecognizerSet other;
        other.AddGesture(tap);
        EXPECT_FALSE(set.Contains(tap)) << "a recognizer lives in one set";
        EXPECT_TRUE(other.Contains(tap));
    }
    auto set = std::make_unique<GestureRecognizerSet>();
    set->MakeCurrent();
    EXPECT_EQ(GestureRecognizerSet::Current(), set.get());
    {
        // The opposite order: the recognizer dies first and has to leave the set, which would
        // otherwise keep a dangling entry.
        TapGestureRecognizer shortLived;
        set->AddGesture(shortLived);
    }
    EXPECT_EQ(set->Count(), 0u);
    // Destroying the current set also clears Current(), so callers find null and not a dead
    // object.
    set.reset();
    EXPECT_EQ(GestureRecognizerSet::Current(), nullptr);
}

} // namespace
} // namespace engine::test
