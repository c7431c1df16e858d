/*
 * Checks EaseFunction::Evaluate for progress from 0 to 1. A parameterised table pins each listed
 * curve at its start, middle and end, and two plain tests look at overshoot and at the unset
 * value. A curve may leave the range 0 to 1 on the way but has to meet both ends.
 */
#include "engine/tween/EaseFunction.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EaseFunction;

// The name labels failures and also becomes the test name suffix, so GoogleTest needs it to be
// unique and free of spaces or punctuation.
struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndMatchesTheMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseFunction::Evaluate(c.ease, 0.0f), 0.0f, 1e-5f) << c.name;
    EXPECT_NEAR(EaseFunction::Evaluate(c.ease, 0.5f), c.atHalf, 1e-4f) << c.name;
    EXPECT_NEAR(EaseFunction::Evaluate(c.ease, 1.0f), 1.0f, 1e-5f) << c.name;
}

// Midpoints worked out by hand from the formulas (c1 = 1.70158 for the Back family).
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTable,
    ::testing::Values(
        EaseCase{Ease::Linear, "Linear", 0.5f}, EaseCase{Ease::InSine, "InSine", 0.2928932f},
        EaseCase{Ease::OutSine, "OutSine", 0.7071068f}, EaseCase{Ease::InOutSine, "InOutSine", 0.5f},
        EaseCase{Ease::InQuad, "InQuad", 0.25f}, EaseCase{Ease::OutQuad, "OutQuad", 0.75f},
        EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f}, EaseCase{Ease::InCubic, "InCubic", 0.125f},
        EaseCase{Ease::OutCubic, "OutCubic", 0.875f}, EaseCase{Ease::InOutCubic, "InOutCubic", 0.5f},
        EaseCase{Ease::InBack, "InBack", -0.0876975f}, EaseCase{Ease::OutBack, "OutBack", 1.0876975f},
        EaseCase{Ease::InOutBack, "InOutBack", 0.5f}, EaseCase{Ease::OutBounce, "OutBounce", 0.765625f},
        EaseCase{Ease::InBounce, "InBounce", 0.234375f}, EaseCase{Ease::OutElastic, "OutElastic", 1.015625f},
        EaseCase{Ease::InExpo, "InExpo", 0.03125f}, EaseCase{Ease::OutCirc, "OutCirc", 0.8660254f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, BackOvershootsAndElasticRingsPastTheEnd) {
    float minBack = 1.0f;
    float maxElastic = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        // InBack is lowest near t = 0.42, at about -0.1. Its midpoint of -0.0877 would miss the
        // limit of -0.09, hence the sampling in steps of 0.01.
        minBack = std::min(minBack, EaseFunction::Evaluate(Ease::InBack, t));
        maxElastic = std::max(maxElastic, EaseFunction::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_LT(minBack, -0.09f);
    EXPECT_GT(maxElastic, 1.3f);
}

TEST(Ease, UnsetIsTheDefaultOutQuad) {
    // OutQuad at 0.3 is 1 - 0.7 * 0.7 = 0.51, well apart from the 0.3 that Linear gives.
    EXPECT_FLOAT_EQ(EaseFunction::Evaluate(Ease::Unset, 0.3f), EaseFunction::Evaluate(Ease::OutQuad, 0.3f));
}

} // namespace
