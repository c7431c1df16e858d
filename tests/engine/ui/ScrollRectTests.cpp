/*
 * Drives a scroll view with simulated pointer frames and reads the result from the content's
 * anchored y. Build makes the view and its content and runs one frame before a test starts; the
 * pointer is then pressed, moved and released frame by frame, and further steps let inertia or the
 * spring act. A drag begins at the first move, so the distance from the press to that move does
 * not scroll.
 */
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

class ScrollRectTest : public UiFixture {
protected:
    /// A 400 x 400 view at the screen's lower-left with vertical content `height` tall, top-aligned.
    void Build(float height, ScrollRect::MovementType movement) {
        RectTransform* view = MakeBox("Scroll", nullptr, 0, 0, 400, 400);
        // The content hangs from the view's top edge with its pivot there, so y is 0 at the top
        // and grows as the content moves up. The bottom is reached at height - 400.
        content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, height}, {0.5f, 1});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->horizontal = false;
        scroll->movementType = movement;
        Step();
    }
    float ContentY() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesContentAndInertiaCarriesItOnThenStops) {
    Build(5000, ScrollRect::MovementType::Elastic);
    PointerFrame(Vector2(200, 100), true);
    for (int i = 1; i <= 4; ++i)
        PointerFrame(Vector2(200, 100.0f + 50.0f * static_cast<float>(i)), true);
    // The pointer goes from 100 to 300 in steps of 50, and the first step is spent on starting the
    // drag: 300 - 150 = 150.
    EXPECT_NEAR(ContentY(), 150, 1e-3f); // the drag starts past the threshold, at the first move
    PointerFrame(Vector2(200, 300), false);
    const float atRelease = ContentY();
    EXPECT_GT(scroll->velocity().y, 100);
    Step(10);
    const float coasting = ContentY();
    EXPECT_GT(coasting, atRelease + 50);
    StepSeconds(8);
    // The velocity must reach exactly zero, not just become small; otherwise the content would
    // keep creeping after it looks still.
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    const float rest = ContentY();
    Step(10);
    EXPECT_FLOAT_EQ(ContentY(), rest);
    // Shows that the content ran out of speed by itself and was not stopped by the bottom end at
    // 4600.
    EXPECT_LT(rest, 5000 - 400);
}

TEST_F(ScrollRectTest, WithoutInertiaContentStopsAtRelease) {
    Build(5000, ScrollRect::MovementType::Elastic);
    scroll->inertia = false;
    DragFrames(Vector2(200, 100), Vector2(200, 300), 4);
    const float atRelease = ContentY();
    Step(30);
    EXPECT_FLOAT_EQ(ContentY(), atRelease);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
    Build(1000, ScrollRect::MovementType::Clamped);
    float highest = 0;
    PointerFrame(Vector2(200, 50), true);
    // The pointer travels 700 after the drag begins, more than the 600 available, and leaves the
    // view on the way. The highest position is sampled on each frame, so a brief overshoot would
    // be caught even if the final position were right.
    for (int i = 1; i <= 8; ++i) {
        PointerFrame(Vector2(200, 50.0f + 100.0f * static_cast<float>(i)), true);
        highest = std::max(highest, ContentY());
    }
    PointerFrame(Vector2(200, 850), false);
    for (int i = 0; i < 120; ++i) {
        Step();
        highest = std::max(highest, ContentY());
    }
    EXPECT_LE(highest, 600.0f + 1e-3f);
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticOverscrollResistsAndSpringsBack) {
    Build(1000, ScrollRect::MovementType::Elastic);
    PointerFrame(Vector2(200, 300), true);
    PointerFrame(Vector2(200, 280), true);
    PointerFrame(Vector2(200, 180), true); // 100 past the top after the drag began at 280
    // The content follows the pointer past the top, but by less than the 100 it moved.
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -100);
    PointerFrame(Vector2(200, 180), false);
    StepSeconds(1);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTopToOneAndBottomToZero) {
    Build(1000, ScrollRect::MovementType::Elastic);
    std::vector<Vector2> changes;
    scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    // Normalized 0.25 is a quarter of the way up from the bottom: (1 - 0.25) * 600 = 450.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 450, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-4f);
    Step();
    // Two assignments before one frame step give a single notification, carrying the latest value.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].y, 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, UnrestrictedContentStaysWhereItWasDragged) {
    Build(1000, ScrollRect::MovementType::Unrestricted);
    scroll->inertia = false;
    DragFrames(Vector2(200, 300), Vector2(200, 100), 4);
    // Above the top, outside the normal range of 0 to 600. The 200-unit drag loses its first 50 to
    // starting, and nothing may pull the content back afterwards.
    EXPECT_NEAR(ContentY(), -150, 1.0f);
    StepSeconds(1);
    EXPECT_NEAR(ContentY(), -150, 1.0f);
}

} // namespace
} // namespace uitest
