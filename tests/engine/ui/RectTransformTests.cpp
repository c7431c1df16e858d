/*
 * Checks how anchors, pivot, anchored position and size delta turn into rects on a 1000 x 800
 * screen, and how edits to one of them affect the others. A table of placements covers the basic
 * arithmetic at two canvas scales; the remaining tests cover resizing, edge insets, reparenting,
 * and conversion between screen and local points with and without a camera. Without a camera,
 * world units equal screen pixels, which is why many tests compare world corners directly with
 * pixel values.
 */
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

// Builds the rect from two opposite corners, lower left and upper right, so it describes the
// element correctly only while it is not rotated.
Rect WorldRect(const RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One placement: the inputs are in canvas units, while the expected rect is in pixels with its
// origin at the lower left.
struct PlacementCase {
    const char* name;
    float scaleFactor;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedScreen; // on a 1000 x 800 screen
};

class RectPlacement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, LandsOnTheExpectedScreenRect) {
    const PlacementCase& c = GetParam();
    // The scale is set before the element is made. It shrinks the canvas in its own units, so at
    // scale 2 the anchors refer to a 500 x 400 area.
    canvas->SetScaleFactor(c.scaleFactor);
    RectTransform* rt =
        MakeRect("Element", nullptr, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    ExpectRectNear(WorldRect(*rt), c.expectedScreen);
    // The second check goes through the utility with no camera and has to give the same pixels as
    // the world corners.
    ExpectRectNear(RectTransformUtility::GetScreenRect(*rt, nullptr), c.expectedScreen);
}

// TopRightCorner puts the pivot at (990, 790), and the rect extends 100 x 50 to the left and down
// from there, to (890, 740). In WideBandScaled the anchor line is at 200 units and the bottom
// pivot 20 above it, so the band starts at 220 * 2 = 440 pixels and is 40 * 2 = 80 high.
// PivotOffCentre keeps its pivot on the screen centre, so the left edge is 500 - 0.25 * 200 = 450
// and the bottom 400 - 0.75 * 100 = 325.
INSTANTIATE_TEST_SUITE_P(
    Table, RectPlacement,
    ::testing::Values(
        PlacementCase{
            "Centered", 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 375, 100, 50}},
        PlacementCase{
            "StretchedWithMargin", 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 980, 780}},
        PlacementCase{
            "TopRightCorner", 1, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 740, 100, 50}},
        PlacementCase{"BottomLeftScaled", 2, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {10, 10, 200, 100}},
        PlacementCase{
            "WideBandScaled", 2, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 20}, {0, 40}, {0, 440, 1000, 80}},
        PlacementCase{"PivotOffCentre",
                      1,
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.25f, 0.75f},
                      {0, 0},
                      {200, 100},
                      {450, 325, 200, 100}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, CanvasCoversTheScreenInCanvasUnits) {
    canvas->SetScaleFactor(2);
    EXPECT_EQ(CanvasRect()->rect().size(), Vector2(500, 400));
    ExpectRectNear(WorldRect(*CanvasRect()), Rect(0, 0, 1000, 800));
    // A new screen size reaches the canvas rect without a frame step: 600 / 2 by 400 / 2.
    CanvasScreen::SetSize(600, 400);
    EXPECT_EQ(CanvasRect()->rect().size(), Vector2(300, 200));
}

TEST_F(RectTransformTest, StretchedChildrenFollowParentResize) {
    RectTransform* panel = MakeRect("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
    RectTransform* grandchild = MakeRect("Corner", fill, {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1});
    // The panel is resized after its descendants exist, so their rects must be derived again
    // rather than kept from creation. Fill becomes 600 - 10 by 300 - 10, and its top-right corner,
    // to which the grandchild is pinned, lies at (500 + 295, 400 + 145).
    panel->SetSizeDelta(Vector2(600, 300));
    EXPECT_EQ(fill->rect().size(), Vector2(590, 290));
    ExpectRectNear(WorldRect(*grandchild), Rect(500 + 295 - 20, 400 + 145 - 20, 20, 20));
}

TEST_F(RectTransformTest, OffsetsEdgesAndSizesAgree) {
    RectTransform* rt = MakeRect("Element", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rt->SetOffsetMin(Vector2(10, 20));
    rt->SetOffsetMax(Vector2(-30, -40));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    // The offsets are distances from the anchor corners, so the size is 1000 - 10 - 30 by 800 - 20
    // - 40.
    ExpectRectNear(WorldRect(*rt), Rect(10, 20, 960, 740));

    // Each inset call changes one axis and leaves the other as it was: the first keeps x at 10 and
    // the width at 960, the second keeps y at 685 and the height at 100.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 100);
    ExpectRectNear(WorldRect(*rt), Rect(10, 800 - 15 - 100, 960, 100));
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 50);
    ExpectRectNear(WorldRect(*rt), Rect(1000 - 5 - 50, 685, 50, 100));

    RectTransform* band = MakeRect("Band", nullptr, {0, 0.5f}, {1, 0.5f}, {0, 0}, {-100, 30});
    band->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(band->rect().width, 300);
    // The band's anchors span the full 1000, and the size delta is the difference from that span:
    // 300 - 1000 = -700.
    EXPECT_FLOAT_EQ(band->sizeDelta().x, -700);
}

TEST_F(RectTransformTest, MovingTheLocalPositionUpdatesAnchoredPosition) {
    RectTransform* rt = MakeRect("Element", nullptr, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    rt->SetLocalPosition(Vector3(0, 0, 0)); // the canvas centre
    // Local position is measured from the canvas pivot at its centre, anchored position from the
    // anchor at its lower-left corner, hence half the canvas size.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(500, 400));
    rt->SetPosition(Vector3(10, 20, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    // Anchors change: the anchored position is kept, the element moves.
    rt->SetAnchorMin(Vector2(1, 1));
    rt->SetAnchorMax(Vector2(1, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    // The reference point is now the top-right corner, so x is 1000 + 10.
    EXPECT_NEAR(rt->position().x, 1010, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPositionOrAnchoredPosition) {
    RectTransform* a = MakeRect("A", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 200}, {0, 0});
    RectTransform* b = MakeRect("B", nullptr, {0, 0}, {0, 0}, {500, 300}, {200, 200}, {0, 0});
    RectTransform* item = MakeRect("Item", a, {0, 0}, {0, 0}, {10, 10}, {20, 20}, {0, 0});
    // Keeping the world position means the anchored position must change: the item stays at (110,
    // 110), which seen from B's corner at (500, 300) is (-390, -190).
    item->SetParent(b, true);
    EXPECT_NEAR(item->position().x, 110, 1e-3f);
    EXPECT_EQ(item->anchoredPosition(), Vector2(-390, -190));
    item->SetParent(a, false);
    // Coming back without keeping the world position leaves the large negative offset in place, so
    // it is reset before the second move is checked. Under B the same (10, 10) then lands at x =
    // 500 + 10.
    item->SetAnchoredPosition(Vector2(10, 10));
    item->SetParent(b, false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 10));
    EXPECT_NEAR(item->position().x, 510, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointConversionsOverlay) {
    canvas->SetScaleFactor(2);
    RectTransform* rt = MakeRect("Element", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    Vector2 local;
    // At scale 2 the element covers 200 x 100 pixels around (500, 400), so (600, 450) is its
    // top-right corner. In local units, measured from the central pivot, that is half the size:
    // (50, 25).
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vector2(600, 450), nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(599, 449)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(601, 449)));
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, Vector3(3, 4, 9)), Vector2(3, 4));
}

// A graphic that pops in from scale 0 must not catch touches anywhere on screen while it is flat.
TEST_F(RectTransformTest, ARectScaledToNothingContainsNoPoint) {
    RectTransform* rt = MakeRect("Marker", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // The pivot is central, so scaling does not move this point, and it can be read once before
    // the loop.
    const Vector2 centre(rt->position().x, rt->position().y);
    // Covers a rect collapsed to a point, to a vertical line and to a horizontal line. Both the
    // centre itself and a point far outside must miss.
    for (const Vector3 scale : {Vector3::zero(), Vector3(0, 1, 1), Vector3(1, 0, 1)}) {
        rt->SetLocalScale(scale);
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, centre));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(10, 900)));
    }
    // At a tenth of its size the rect has an area again, 10 x 5, so the centre must hit once more.
    rt->SetLocalScale(Vector3(0.1f, 0.1f, 1));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, centre));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(10, 900)));
}

TEST_F(RectTransformTest, ScreenSpaceCameraCanvasFacesTheCamera) {
    auto camera = std::make_shared<OrthoProjector>(Vector3(50, 20, -10), 5.0f);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(30);
    canvas->SetWorldCamera(camera);
    // The canvas plane lies at the plane distance in front of the camera: -10 + 30 = 20.
    EXPECT_NEAR(CanvasRect()->position().z, 20, 1e-3f);
    RectTransform* rt = MakeRect("Element", nullptr, {1, 1}, {1, 1}, {0, 0}, {200, 100}, {1, 1});
    // Still one canvas unit per pixel on screen, now through the camera.
    const Rect screen = RectTransformUtility::GetScreenRect(*rt, camera.get());
    ExpectRectNear(screen, Rect(800, 700, 200, 100));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(900, 750), camera.get()));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(700, 750), camera.get()));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vector2(900, 750), camera.get(),
                                                                         local));
    // The point is the middle of the 200 x 100 element and the pivot is its top-right corner, so
    // both coordinates are negative halves of the size.
    EXPECT_NEAR(local.x, -100, 1e-2f);
    EXPECT_NEAR(local.y, -50, 1e-2f);
}

} // namespace
} // namespace uitest
