/*
 * Runs a CanvasScaler on the fixture's canvas and checks the scale factor that reaches the canvas.
 * A parameterised test takes its rows from a table and compares both the factor and the canvas
 * size that follows from it. Two plain tests cover the mode a new scaler starts in and a setting
 * changed between frames.
 */
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace uitest {
namespace {

struct ScalerCase {
    const char* name;
    int screenWidth, screenHeight;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

class CanvasScalerTable : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTable, ScaleFactorFollowsTheMatch) {
    const ScalerCase& c = GetParam();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1080, 1920);
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // No Step follows, so the canvas has to report the new factor as soon as the size is set.
    CanvasScreen::SetSize(c.screenWidth, c.screenHeight);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas then spans the screen in canvas units.
    EXPECT_NEAR(CanvasRect()->rect().width, static_cast<float>(c.screenWidth) / c.expected, 1e-2f);
    EXPECT_NEAR(CanvasRect()->rect().height, static_cast<float>(c.screenHeight) / c.expected, 1e-2f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// Against the 1080 x 1920 reference, a 2160 x 1920 screen has a width ratio of 2 and a height
// ratio of 1. Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean,
// 2^0.5 * 1^0.5. Expand takes the smaller ratio and Shrink the larger.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScalerTable,
    ::testing::Values(ScalerCase{"WideMatchWidth", 2160, 1920, Mode::MatchWidthOrHeight, 0.0f, 2.0f},
                      ScalerCase{"WideMatchHeight", 2160, 1920, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
                      ScalerCase{"WideMatchHalf", 2160, 1920, Mode::MatchWidthOrHeight, 0.5f,
                                 std::sqrt(2.0f)},
                      ScalerCase{"HalfSizeAnyMatch", 540, 960, Mode::MatchWidthOrHeight, 0.5f, 0.5f},
                      ScalerCase{"TallMatchWidth", 1080, 2400, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
                      ScalerCase{"TallMatchHeight", 1080, 2400, Mode::MatchWidthOrHeight, 1.0f, 1.25f},
                      ScalerCase{"Expand", 2160, 1920, Mode::Expand, 0.0f, 1.0f},
                      ScalerCase{"Shrink", 2160, 1920, Mode::Shrink, 0.0f, 2.0f}),
    [](const ::testing::TestParamInfo<ScalerCase>& info) { return std::string(info.param.name); });

using CanvasScalerTest = UiFixture;

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesItsFactorAndDisablingRestoresOne) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 3;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3);
    // The factor must fall back to 1 without another ForceUpdateCanvases.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(CanvasScalerTest, ChangedMatchAppliesInTheNextFrame) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(500, 800);
    // The fixture's screen is 1000 x 800, so the width ratio is 1000 / 500 = 2 and the height
    // ratio is 800 / 800 = 1.
    scaler->matchWidthOrHeight = 0;
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    scaler->matchWidthOrHeight = 1;
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

} // namespace
} // namespace uitest
