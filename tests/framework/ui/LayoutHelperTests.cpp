/*
 * Checks the arithmetic and the components that fit a user interface to different screens: safe
 * area anchors, letterbox bands, canvas scaling and anchors that follow world points. The pure
 * calculations are tested directly with tables of screen sizes, without a scene. The component
 * tests build objects in a scene, change the simulated screen or camera, and read the resulting
 * rects and log messages. Those screen settings are shared between tests, so the fixture puts them
 * back after each one.
 */
#include "framework/UI/Layout/CanvasScalers.h"
#include "framework/UI/Layout/ResetScrollRect.h"
#include "framework/UI/Layout/SafeArea.h"
#include "framework/UI/Layout/UILetterboxHelper.h"
#include "framework/UI/Layout/UIWorldSpaceAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using Kestrion::UI::ComputeSafeAreaAnchors;

// Base for the tests that need scene objects or change the simulated screen.
class LayoutTest : public testsupport::SceneFixture {
protected:
    // The screen settings are static and outlive a test, so a notch or rotated size left here
    // would shift the results of whichever test runs next.
    void TearDown() override {
        Screen::SetSafeArea(Rect());
        Screen::SetSimulatedInsets(0, 0, 0, 0);
        Screen::SetResolution(1080, 1920);
        SceneFixture::TearDown();
    }
    RectTransform* MakeRect(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        return go->AddComponent<RectTransform>();
    }
};

// Anchors are the edges of the safe rect divided by the screen size. For the notch case the bottom
// is 102 / 2436 and the top is (102 + 2202) / 2436 = 2304 / 2436. An axis whose conform flag is
// off spans 0 to 1 whatever the insets are.
TEST(SafeAreaAnchors, FractionsOfTheScreenForEachSize) {
    struct Case {
        const char* name;
        Rect safe;
        int width, height;
        bool conformX, conformY;
        Vector2 min, max;
    } cases[] = {
        {"whole screen", Rect(0, 0, 1080, 1920), 1080, 1920, true, true, {0, 0}, {1, 1}},
        {"notch and home bar", Rect(0, 102, 1125, 2202), 1125, 2436, true, true, {0, 102.0f / 2436},
         {1, 2304.0f / 2436}},
        {"landscape side insets", Rect(132, 63, 2172, 1062), 2436, 1125, true, true, {132.0f / 2436, 63.0f / 1125},
         {2304.0f / 2436, 1}},
        {"conformX off keeps the full width", Rect(132, 63, 2172, 1062), 2436, 1125, false, true,
         {0, 63.0f / 1125}, {1, 1}},
        {"conformY off keeps the full height", Rect(0, 102, 1125, 2202), 1125, 2436, true, false, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        const auto anchors = ComputeSafeAreaAnchors(c.safe, c.width, c.height, c.conformX, c.conformY);
        // The result is dereferenced on the following lines, so a missing one has to end the test
        // here.
        ASSERT_TRUE(anchors) << c.name;
        EXPECT_NEAR(anchors->min.x, c.min.x, 1e-5f) << c.name;
        EXPECT_NEAR(anchors->min.y, c.min.y, 1e-5f) << c.name;
        EXPECT_NEAR(anchors->max.x, c.max.x, 1e-5f) << c.name;
        EXPECT_NEAR(anchors->max.y, c.max.y, 1e-5f) << c.name;
    }
    // A zero width or height leaves no fraction to compute, so no anchors are returned and the
    // caller has to test for that.
    EXPECT_FALSE(ComputeSafeAreaAnchors(Rect(0, 0, 0, 0), 0, 0)) << "a minimised window has no area";
    EXPECT_FALSE(ComputeSafeAreaAnchors(Rect(0, 0, 100, 0), 100, 0));
}

// The limits are aspect ratios written as width and height pairs. The screen's aspect is clamped
// to the range for its orientation, and the side that is too long is scaled by the quotient. At
// 2000 by 1000 the aspect 2 is clamped to 16:9, so the width ratio is 1.778 / 2 = 0.889. At 1250
// by 1000 the aspect 1.25 is raised to 4:3, so the height ratio is 1.25 / 1.333 = 0.9375.
TEST(LetterboxBand, KeepsTheAspectWithinTheOrientationsRange) {
    const Vector2 lMin(4, 3), lMax(16, 9), pMin(9, 16), pMax(3, 4);
    struct Case {
        const char* name;
        float width, height;
        float camAspect;
        Vector2 ratio;
    } cases[] = {
        {"2:1 landscape is cut to 16:9 width", 2000, 1000, 16.0f / 9, {(16.0f / 9) / 2, 1}},
        {"9:19.5 portrait is cut to 9:16 height", 900, 1950, 9.0f / 16, {1, (900.0f / 1950) / (9.0f / 16)}},
        {"4:3 landscape fits", 1024, 768, 4.0f / 3, {1, 1}},
        {"square counts as portrait, capped at 3:4", 1000, 1000, 0.75f, {0.75f, 1}},
        {"5:4 landscape is widened to 4:3: height cut", 1250, 1000, 4.0f / 3, {1, 1.25f / (4.0f / 3)}},
    };
    for (const Case& c : cases) {
        const LetterboxBand band = UILetterboxHelper::ComputeBand(c.width, c.height, lMin, lMax, pMin, pMax);
        EXPECT_NEAR(band.camAspect, c.camAspect, 1e-4f) << c.name;
        EXPECT_NEAR(band.screenSizeRatio.x, c.ratio.x, 1e-3f) << c.name;
        EXPECT_NEAR(band.screenSizeRatio.y, c.ratio.y, 1e-3f) << c.name;
    }
    // An empty screen has no aspect to divide by; the ratio stays at one instead of becoming NaN.
    const LetterboxBand empty = UILetterboxHelper::ComputeBand(0, 0, lMin, lMax, pMin, pMax);
    EXPECT_EQ(empty.height, 0.0f);
    EXPECT_EQ(empty.screenSizeRatio, Vector2(1, 1));
}

TEST_F(LayoutTest, FollowingSafeAreaAppliesOnlyOnChange) {
    Screen::SetResolution(1125, 2436);
    // The insets are given as top, bottom, left, right: 102 becomes the lower edge and 132 is
    // taken off the top. The anchors are checked without a step, so adding the component must
    // apply them at once.
    Screen::SetSimulatedInsets(132, 102, 0, 0);
    RectTransform* panel = MakeRect("Panel");
    auto* fitter = panel->gameObject()->AddComponent<Kestrion::UI::SafeArea>();
    EXPECT_TRUE(fitter->AnchorsDriven());
    EXPECT_NEAR(panel->anchorMin().y, 102.0f / 2436, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().y, (2436.0f - 132) / 2436, 1e-5f);

    // Capturing starts after the first application, so only messages from later frames are seen.
    LogCapture capture;
    Step(3);
    EXPECT_FALSE(capture.Contains(LogLevel::Verbose, "New safe area applied"));
    // Rotating: the insets move to the sides.
    Screen::SetResolution(2436, 1125);
    // Resolution and insets both change before the next frame, so the fitter sees one new area and
    // logs once over three frames. The width is 2436 - 132 - 132 = 2172 and the height is 1125 -
    // 63 = 1062.
    Screen::SetSimulatedInsets(0, 63, 132, 132);
    Step(3);
    EXPECT_EQ(capture.Count(LogLevel::Verbose), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Verbose,
                                 "New safe area applied to Panel: x=132, y=63, w=2172, h=1062 on full extents w=2436, h=1125"));
    EXPECT_NEAR(panel->anchorMin().x, 132.0f / 2436, 1e-5f);

    fitter->SetEnabled(false);
    EXPECT_FALSE(fitter->AnchorsDriven());
}

TEST_F(LayoutTest, SafeAreaWithoutRectTransformDisablesItself) {
    // The error is logged while the component is being added, so the capture has to exist first.
    LogCapture capture;
    auto* fitter = GameObject::Create("Plain")->AddComponent<Kestrion::UI::SafeArea>();
    EXPECT_FALSE(fitter->enabled());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot apply safe area - no RectTransform found on Plain"));
}

TEST_F(LayoutTest, SimulatedInsetsParseAndFollowTheResolution) {
    // Two numbers set top and bottom and leave the sides at zero. The insets are kept rather than
    // the resulting rect, so the height follows the resolution: 844 - 122 = 722, then 900 - 122 =
    // 778.
    EXPECT_TRUE(Screen::SetSimulatedInsets("88,34"));
    Screen::SetResolution(390, 844);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 34, 390, 844 - 88 - 34));
    Screen::SetResolution(400, 900);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 34, 400, 900 - 88 - 34));
    for (const char* bad : {"", "a,b", "1,2,3,4,5", "1,,2", "nan"}) EXPECT_FALSE(Screen::SetSimulatedInsets(bad)) << bad;
    EXPECT_EQ(Screen::safeArea(), Rect(0, 34, 400, 900 - 88 - 34)) << "a bad value keeps the insets";
    // Insets larger than the screen give an area of zero height, not a negative one.
    Screen::SetSimulatedInsets(5000, 5000, 0, 0);
    EXPECT_EQ(Screen::safeArea().height, 0.0f);
}

TEST_F(LayoutTest, CanvasAspectScalerFitsTheDesignHeightToTheCameraAspect) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->SetAspect(0.5f);
    RectTransform* rect = MakeRect("Scaled");
    auto* scaler = rect->gameObject()->AddComponent<Kestrion::UI::Utils::CanvasAspectScaler>();
    scaler->designSize = Vector2(1080, 1920);
    // The design size is assigned after the component was added, so it is switched off and on to
    // fit the rect again. The height stays 1920 and the width becomes 1920 * 0.5 = 960.
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
    EXPECT_EQ(rect->rect().size(), Vector2(960, 1920));
}

// 1080 / 2340 = 0.46 is narrower than the reference 0.56, so the width decides and the match is 0.
// 1536 / 2048 = 0.75 is wider, so the height decides and the match is 1. A zero height also gives
// 1.
TEST(CanvasScalerMatch, FollowsTheRelativelyNarrowerSide) {
    EXPECT_EQ(Kestrion::UI::CanvasScalerUtility::MatchFor({1080, 2340}, {1080, 1920}), 0.0f);
    EXPECT_EQ(Kestrion::UI::CanvasScalerUtility::MatchFor({1536, 2048}, {1080, 1920}), 1.0f);
    EXPECT_EQ(Kestrion::UI::CanvasScalerUtility::MatchFor({1080, 0}, {1080, 1920}), 1.0f);
}

// Viewport coordinates run from 0 to 1 and the canvas origin is its centre, so each axis is (v -
// 0.5) * size: (1 - 0.5) * 1080 = 540 and (0 - 0.5) * 1920 = -960. A depth of zero or less gives
// no position.
TEST(WorldSpaceAnchor, MapsTheViewportOntoTheCanvasAndSkipsPointsBehind) {
    using Kestrion::UI::Utils::UIWorldSpaceAnchor;
    EXPECT_EQ(UIWorldSpaceAnchor::CanvasPosition({0.5f, 0.5f, 3}, {1080, 1920}), Vector2(0, 0));
    EXPECT_EQ(UIWorldSpaceAnchor::CanvasPosition({1, 0, 3}, {1080, 1920}), Vector2(540, -960));
    EXPECT_FALSE(UIWorldSpaceAnchor::CanvasPosition({0.5f, 0.5f, -2}, {1080, 1920}));
    EXPECT_FALSE(UIWorldSpaceAnchor::CanvasPosition({0.5f, 0.5f, 0}, {1080, 1920}));
}

} // namespace
