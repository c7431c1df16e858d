/*
 * Pins down the conventions of the math types: axis directions, rotation order, matrix layout,
 * rounding, tolerances and results for degenerate input. Most checks call one operation and
 * compare it with a value worked out by hand, while the parameterized suites run one check over a
 * table of cases. Vectors are often compared through Near, which allows a chosen distance, and
 * elsewhere through the type's own approximate equality. The SmoothDamp tests are the stateful
 * ones: they carry a velocity from call to call, and one swaps the global delta time source and
 * clears it again.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace engine {
// Readable failure messages.
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    // GoogleTest finds this operator by argument-dependent lookup, so it has to sit in the
    // namespace of Vector3 and not in the anonymous one below.
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace engine

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    // The tolerance bounds the distance between the points, not the error per component. A NaN
    // distance fails the comparison and so counts as a mismatch.
    if (Vector3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

} // namespace

// ---- Quaternion -------------------------------------------------------------------------------

struct RotateCase {
    // Angles in degrees: x is pitch, y is yaw and z is roll.
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerRotates : public ::testing::TestWithParam<RotateCase> {};

TEST_P(EulerRotates, AppliesZThenXThenY) {
    const RotateCase& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
}

// The single-axis cases fix the signs: positive yaw turns forward to right, positive pitch turns
// forward to down, and positive roll turns right to up. The two combined cases would give other
// results if the order of the axes changed.
INSTANTIATE_TEST_SUITE_P(Quaternion, EulerRotates,
                         ::testing::Values(RotateCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                                           RotateCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                                           RotateCase{{0, 0, 90}, Vector3::right(), Vector3::up()},
                                           RotateCase{{0, -90, 0}, Vector3::forward(), Vector3::left()},
                                           // X before Y: pitch down first, then the yaw leaves "down" alone.
                                           RotateCase{{90, 90, 0}, Vector3::forward(), Vector3::down()},
                                           // Z before Y: roll up to left, then yaw left to forward.
                                           RotateCase{{0, 90, 90}, Vector3::up(), Vector3::forward()}));

// The pair holds the angles fed to Euler and the angles expected back from eulerAngles.
class EulerRoundTrip : public ::testing::TestWithParam<std::pair<Vector3, Vector3>> {};

TEST_P(EulerRoundTrip, ReportsAnglesInZeroTo360) {
    const auto& [input, expected] = GetParam();
    Quaternion q = Quaternion::Euler(input);
    Vector3 euler = q.eulerAngles();
    EXPECT_TRUE(Near(euler, expected, 2e-3f));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(euler[i], 0.0f);
        // The upper bound is exclusive, so a full turn must come back as 0 and not as 360.
        EXPECT_LT(euler[i], 360.0f);
    }
    // Compares the rotations themselves, so the reported angles must rebuild the quaternion they
    // were read from.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(euler), q), 0.05f);
}

// Negative angles come back with 360 added, so -10 becomes 350. At a pitch of 90 yaw and roll turn
// about the same axis and just their difference matters: yaw 50 with roll 20 is reported as yaw 30
// with roll 0.
INSTANTIATE_TEST_SUITE_P(Quaternion, EulerRoundTrip,
                         ::testing::Values(std::pair{Vector3(0, 0, 0), Vector3(0, 0, 0)},
                                           std::pair{Vector3(10, 20, 30), Vector3(10, 20, 30)},
                                           std::pair{Vector3(-10, 45, 0), Vector3(350, 45, 0)},
                                           std::pair{Vector3(80, 200, 300), Vector3(80, 200, 300)},
                                           std::pair{Vector3(0, -90, -180), Vector3(0, 270, 180)},
                                           std::pair{Vector3(0, 720, 0), Vector3(0, 0, 0)},
                                           std::pair{Vector3(89.9f, 30, 20), Vector3(89.9f, 30, 20)},
                                           std::pair{Vector3(-89.9f, 100, 45), Vector3(270.1f, 100, 45)},
                                           // Pitch of 90: roll folds into yaw.
                                           std::pair{Vector3(90, 30, 0), Vector3(90, 30, 0)},
                                           std::pair{Vector3(90, 50, 20), Vector3(90, 30, 0)},
                                           std::pair{Vector3(-90, 10, 0), Vector3(270, 10, 0)}));

TEST(Quaternion, LookRotationAimsForwardAndKeepsUp) {
    EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()), 1e-3f);
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right()));

    // The direction is deliberately not of unit length, so the aim is compared with its normalized
    // form.
    Vector3 dir(1, 2, 3);
    Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_TRUE(Near(q * Vector3::forward(), dir.normalized()));
    Vector3 up = q * Vector3::up();
    EXPECT_GT(up.y, 0.0f);
    // The up vector is tilted to stay perpendicular to the aim; it is not simply world up.
    EXPECT_NEAR(Vector3::Dot(up, dir.normalized()), 0.0f, 1e-5f);
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f); // no roll

    // World up is parallel to this aim and cannot settle the roll, so another up hint is passed.
    Quaternion lookUp = Quaternion::LookRotation(Vector3::up(), Vector3::forward());
    EXPECT_TRUE(Near(lookUp * Vector3::forward(), Vector3::up()));
    EXPECT_TRUE(Near(lookUp * Vector3::up(), Vector3::forward()));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    // A zero vector gives no direction to aim at; the result is the identity rather than NaN
    // components.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward still aims forward.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(Quaternion, FromToRotationIncludingOpposites) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::up()) * Vector3::forward(),
                     Vector3::up()));
    // The inputs have lengths of about 1.41 and 5, so this also shows that length does not affect
    // the rotation.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3(1, 1, 0), Vector3(0, 0, 5)) * Vector3(1, 1, 0).normalized(),
             Vector3::forward()));
    // For opposite vectors the cross product is zero and gives no axis, so some perpendicular axis
    // has to be chosen. The check looks at where the vector lands and leaves that choice open.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
                     Vector3::back()));
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(),
                     Vector3::left()));
}

TEST(Quaternion, InterpolationAndAngles) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), a), 45.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f); // clamped
    // Halfway between two rotations a normalized linear blend agrees with Slerp by symmetry, so 45
    // degrees is expected here too. At other fractions the two differ slightly.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), a), 45.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-2f);
    // The step of 200 degrees exceeds the 90 that remain, so the result stops at the target
    // instead of turning past it.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200.0f), b);
    EXPECT_TRUE(Near((Quaternion::Inverse(b) * b) * Vector3(1, 2, 3), Vector3(1, 2, 3)));
    float angle = 0.0f;
    Vector3 axis;
    // The axis is passed with length 2 and must come back with length 1, with the angle
    // unaffected.
    Quaternion::AngleAxis(40.0f, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 40.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::up()));
}

// ---- Matrix4x4 --------------------------------------------------------------------------------

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    // The uneven scale matters: with it, transposing the upper 3x3 part would not give the
    // inverse.
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(30, 60, 10), Vector3(2, 0.5f, 3));
    Matrix4x4 product = m * m.inverse();
    Matrix4x4 id = Matrix4x4::identity();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], id[i], 1e-5f) << "element " << i;
    Vector3 p(4, 5, 6);
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    // Forward (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and then moved to (12,0,0).
    // Translating before rotating would end elsewhere.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward()), Vector3(12, 0, 0)));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward()), Vector3(12, 0, 0)));
    // MultiplyVector leaves out the translation, so a direction gives (2,0,0) where a point gives
    // (12,0,0).
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(m.GetPosition(), Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(m.lossyScale(), Vector3(2, 2, 2)));
    EXPECT_LT(Quaternion::Angle(m.rotation(), Quaternion::Euler(0, 90, 0)), 1e-2f);
    EXPECT_FLOAT_EQ(m.m(0, 3), 10.0f);
    // Row 0 of column 3 lies at index 3 * 4 + 0 = 12.
    EXPECT_FLOAT_EQ(m.values[12], 10.0f); // column-major
    EXPECT_EQ(m.transpose().GetRow(3), m.GetColumn(3));
}

TEST(Matrix4x4, SingularInverseIsZero) {
    // The zero scale on y makes the determinant zero. The inverse is then the zero matrix and
    // nothing is thrown, so a caller has to check for it.
    Matrix4x4 singular = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, ElementAccessChecksRange) {
    Matrix4x4 m = Matrix4x4::identity();
    EXPECT_THROW(m.m(4, 0), std::out_of_range);
    // The flat index runs from 0 to 15.
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
}

struct ProjectionCase {
    // The field of view is the full vertical angle in degrees, and aspect is width divided by
    // height.
    float fov, aspect, zNear, zFar;
};

class PerspectiveDepth : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(PerspectiveDepth, NearAndFarMapToMinusOneAndOne) {
    const ProjectionCase& c = GetParam();
    Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar);
    // The view looks down negative z, so points in front of it have negative z. MultiplyPoint is
    // needed because it divides by w, which the affine MultiplyPoint3x4 does not do.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -c.zNear)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -c.zFar)).z, 1.0f, 1e-3f);
    // A point on the top edge of the frustum lands on y = 1.
    float halfHeight = c.zNear * std::tan(c.fov * Mathf::Deg2Rad * 0.5f);
    // Half the width is half the height times the aspect, so this point is the top right corner of
    // the near plane. With a field of view of 90, aspect 1 and near 1 it is (1, 1, -1).
    EXPECT_NEAR(p.MultiplyPoint(Vector3(halfHeight * c.aspect, halfHeight, -c.zNear)).y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(halfHeight * c.aspect, halfHeight, -c.zNear)).x, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Matrix4x4, PerspectiveDepth,
                         ::testing::Values(ProjectionCase{60, 16.0f / 9.0f, 0.3f, 1000},
                                           ProjectionCase{90, 1, 1, 100},
                                           ProjectionCase{30, 0.5f, 0.01f, 10}));

TEST(Matrix4x4, OrthoMapsBoxToClipCube) {
    // Near and far are given as positive distances, yet the matching points lie at z = -0.5 and z
    // = -50.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 50);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4, -2, -0.5f)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, 2, -50)), Vector3(1, 1, 1)));
}

TEST(Matrix4x4, LookAtPlacesObjectFacingTarget) {
    // The result places an object at the first argument, facing the second. It is not a view
    // matrix: the origin maps to (0,0,-10), where a view matrix would do the inverse.
    Matrix4x4 m = Matrix4x4::LookAt(Vector3(0, 0, -10), Vector3(0, 0, 0), Vector3::up());
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3::forward()));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::zero()), Vector3(0, 0, -10)));
}

// ---- Vectors ----------------------------------------------------------------------------------

TEST(Vector3, ApproximateEqualityAndZeroSafeOperations) {
    // Equality accepts a difference of about 1e-6 and rejects 1e-4, so EXPECT_EQ on vectors in
    // these tests is an approximate comparison.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    // A vector this short is treated as having no direction and gives zero instead of a unit
    // vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3(1, 0, 1)), 45.0f, 1e-4f);
    // Fixes the handedness: swapping the operands would give left.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // The length of the vector projected onto does not matter; (2,0,0) gives the same result as
    // (1,0,0).
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 0), Vector3(2, 0, 0)), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 0), Vector3::up()), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // The step of 3 is longer than the remaining distance of 1, so the move ends on the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0));
    EXPECT_THROW(Vector3()[3], std::out_of_range);
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
}

// ---- Mathf ------------------------------------------------------------------------------------

TEST(Mathf, RoundsHalvesToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; std::round would give 3 for
    // the first. A negative zero from -0.5 still compares equal to 0.
    const std::pair<float, float> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                             {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (auto [input, expected] : cases) {
        EXPECT_EQ(Mathf::Round(input), expected) << input;
        EXPECT_EQ(Mathf::RoundToInt(input), static_cast<int>(expected)) << input;
    }
}

TEST(Mathf, SmallHelpersMatchGameSemantics) {
    // Zero counts as positive here, so Sign does not return 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    // Repeat wraps into the range from 0 up to the length: -1 + 3 = 2, where fmod would return -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The value climbs to 3 and then turns back, so 4 is one step down from the top.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Follows the short way of 20 degrees: 350 + 20 * 0.5 = 360. The result is not wrapped back to
    // 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // An empty range would divide by zero; the answer is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f); // mixed int/float promotes like the game code expects
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // Zero stays zero, and a value that is already a power of two is returned unchanged.
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(128), 128);
    // Rounds toward negative infinity, whereas a cast to int would give -1.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        // The velocity is passed by reference and updated, so the same variable must go into the
        // next call. The loop covers 180 / 60 = 3 seconds, ten times the smoothing time.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Stops at the first overshoot instead of reporting it again for the frames that follow.
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);
    EXPECT_NEAR(velocity, 0.0f, 0.1f);

    // The speed limit caps how far one step goes.
    value = 0.0f;
    // Speed left over from the first run would otherwise carry into this one.
    velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 1.0f / 60.0f);
    // Sixty frames of 1/60 s make one second, so a limit of 5 units per second allows a distance
    // of 5; the small margin covers float error.
    EXPECT_LE(value, 5.0f + 1e-3f);

    Vector3 position, velocity3;
    for (int frame = 0; frame < 180; ++frame)
        position =
            Vector3::SmoothDamp(position, Vector3(3, -4, 0), velocity3, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(Near(position, Vector3(3, -4, 0), 1e-2f));
}

TEST(Mathf, SmoothDampWithoutDeltaUsesInstalledSource) {
    float velocity = 0.0f;
    // With no source installed the step counts as zero time, so neither the value nor the velocity
    // moves.
    Mathf::SetDeltaTimeSource(nullptr);
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f), 0.0f);
    EXPECT_EQ(velocity, 0.0f);
    Mathf::SetDeltaTimeSource([] { return 0.1f; });
    EXPECT_GT(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f), 0.0f);
    // The source is global, so it is removed again to keep later tests from seeing the fixed 0.1 s
    // step.
    Mathf::SetDeltaTimeSource(nullptr);
}

// ---- Colours ----------------------------------------------------------------------------------

struct HtmlCase {
    std::string text;
    bool ok;
    // Also checked when parsing fails, in which case the output is expected to be clear.
    Color expected;
};

class HtmlColor : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlColor, Parses) {
    const HtmlCase& c = GetParam();
    // Starts as white so that a failed parse which left the output untouched would be noticed.
    Color parsed = Color::white();
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok) << c.text;
    EXPECT_EQ(parsed, c.expected) << c.text;
}

// Short forms double their digits: A becomes AA, which is 170, and 8 becomes 88, which is 136. Hex
// needs the leading # and 3, 4, 6 or 8 digits, so 7 and 9 are refused. Names go without the # and
// ignore case.
INSTANTIATE_TEST_SUITE_P(
    ColorUtility, HtmlColor,
    ::testing::Values(HtmlCase{"#FF0000", true, Color::red()},
                      HtmlCase{"#00ff0080", true, Color(0, 1, 0, 128 / 255.0f)},
                      HtmlCase{"#F0A", true, Color(1, 0, 170 / 255.0f, 1)},
                      HtmlCase{"#F0A8", true, Color(1, 0, 170 / 255.0f, 136 / 255.0f)},
                      HtmlCase{"White", true, Color::white()}, HtmlCase{"#GG0000", false, Color::clear()},
                      HtmlCase{"FF0000", false, Color::clear()}, HtmlCase{"#FF00000", false, Color::clear()},
                      HtmlCase{"#123456789", false, Color::clear()}, HtmlCase{"", false, Color::clear()},
                      HtmlCase{"#", false, Color::clear()}));

TEST(ColorUtility, WritesUpperCaseHexWithRoundedBytes) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000"); // 127.5 rounds to even 128
    // Channels are clamped before conversion: 2 becomes FF, -1 becomes 00, and 0.2 * 255 = 51 is
    // 33 in hex.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.2f)), "FF0033");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 0, 0.5f)), "00000080");
}

TEST(Color, ConversionsAndHsv) {
    // The conversion is implicit and clamps, so 1.5 becomes 255 and -0.2 becomes 0, while 127.5
    // rounds to 128.
    Color32 c32 = Color(0.5f, 1.5f, -0.2f, 1.0f);
    EXPECT_EQ(c32, Color32(128, 255, 0, 255));
    EXPECT_EQ(static_cast<Color>(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));

    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(Color(0, 0.5f, 0.5f), h, s, v);
    // Hue runs from 0 to 1 rather than in degrees, so cyan at 180 degrees is 0.5. Saturation is
    // (0.5 - 0) / 0.5 = 1, and value is the largest channel.
    EXPECT_FLOAT_EQ(h, 0.5f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::green());
    EXPECT_EQ(Color::HSVToRGB(0.5f, 1, 1), Color::cyan());
    // With the last argument false, the value of 2 is limited to 1 and the result is plain white.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::white());

    // Follows the sRGB curve: ((0.5 + 0.055) / 1.055) to the power 2.4 is about 0.214.
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.21404f, 1e-4f);
    Color original(0.2f, 0.6f, 0.9f, 0.3f);
    // The alpha of 0.3 has to survive both conversions, since the curve applies to the colour
    // channels.
    EXPECT_EQ(original.linear().gamma(), original);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 1), Color(0.5f, 0, 0, 1));
}

// ---- Rect and Bounds --------------------------------------------------------------------------

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r(1, 2, 4, 6);
    // The arguments are x, y, width and height, so the centre is (1 + 4/2, 2 + 6/2).
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_FALSE(r.Contains(Vector2(5, 8))); // max edges are outside
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 2, 2))); // touching only
    r.SetXMin(0);
    // Moving the left edge keeps the right one in place, so the width grows from 4 to 5.
    EXPECT_FLOAT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 3, 5), Rect(1, 2, 2, 3));
    // With a negative size the rectangle covers 3 to 5 on both axes, but it contains points just
    // when the caller passes true to allow inversion.
    Rect inverted(5, 5, -2, -2);
    EXPECT_FALSE(inverted.Contains(Vector3(4, 4, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(4, 4, 0), true));
}

struct RayCase {
    Vector3 origin, direction;
    bool hit;
    // Misses expect 0, so the output is written even when nothing is hit; the test starts it at -1
    // to show that.
    float distance;
};

class BoundsRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(BoundsRay, ReportsEntryDistance) {
    const RayCase& c = GetParam();
    // The second argument is the full size, so the box reaches from -1 to 1 on each axis.
    Bounds box(Vector3::zero(), Vector3(2, 2, 2));
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
    EXPECT_NEAR(distance, c.distance, 1e-4f);
}

// The distance is measured in world units: the last ray has a direction of length 2 and still
// reports 4, not 2. From (3,3,3) the nearest corner is (1,1,1), which gives the square root of 12.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BoundsRay,
    ::testing::Values(RayCase{{0, 0, -5}, {0, 0, 1}, true, 4.0f},
                      RayCase{{0, 0, -5}, {0, 0, -1}, false, 0.0f},
                      RayCase{{0, 0.5f, 0}, {1, 0, 0}, true, 0.0f},       // starts inside
                      RayCase{{2, 0, -5}, {0, 0, 1}, false, 0.0f},        // passes beside
                      RayCase{{1, 0, -5}, {0, 0, 1}, true, 4.0f},         // grazes a face
                      RayCase{{3, 3, 3}, {-1, -1, -1}, true, 3.4641016f}, // corner, 2*sqrt(3)
                      RayCase{{0, 5, 0}, {0, -2, 0}, true, 4.0f}));       // unnormalized dir

TEST(Bounds, ContainsEncapsulateIntersects) {
    Bounds b(Vector3(1, 1, 1), Vector3(2, 2, 2));
    // The maximum corner belongs to the box, unlike the maximum edges of a Rect.
    EXPECT_TRUE(b.Contains(Vector3(2, 2, 2)));
    EXPECT_FALSE(b.Contains(Vector3(2.1f, 1, 1)));
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(5, 2, 2));
    // This box starts at x = 5, where the other ends, and touching counts as intersecting;
    // Rect::Overlaps treats touching as a miss. The next box starts at 6 and leaves a gap.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(6, 1, 1), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(7, 1, 1), Vector3(2, 2, 2))));
    EXPECT_EQ(b.ClosestPoint(Vector3(10, 1, 1)), Vector3(5, 1, 1));
}

// ---- AnimationCurve ---------------------------------------------------------------------------

struct CurveCase {
    // Printed in failure messages and not used as a test name, so it may contain spaces.
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, Matches) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name << " at " << c.time;
}

// Used as a tangent to mark a stepped segment, which holds the value of its left key until the
// next key's time.
const float kInf = std::numeric_limits<float>::infinity();

// Keys are listed as time, value, in tangent and out tangent. The ease curve has flat ends and
// follows 3s^2 - 2s^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625. Outside the keys the nearest
// end value holds, and a curve without keys gives 0.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve, CurveEvaluate,
    ::testing::Values(CurveCase{"linear start", AnimationCurve::Linear(0, 0, 2, 10), 0.0f, 0.0f},
                      CurveCase{"linear mid", AnimationCurve::Linear(0, 0, 2, 10), 1.0f, 5.0f},
                      CurveCase{"linear end", AnimationCurve::Linear(0, 0, 2, 10), 2.0f, 10.0f},
                      CurveCase{"clamp before", AnimationCurve::Linear(0, 0, 2, 10), -1.0f, 0.0f},
                      CurveCase{"clamp after", AnimationCurve::Linear(0, 0, 2, 10), 3.0f, 10.0f},
                      CurveCase{"ease mid", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
                      CurveCase{"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
                      CurveCase{"constant", AnimationCurve::Constant(0, 1, 3), 0.5f, 3.0f},
                      CurveCase{"unsorted keys", AnimationCurve({{2, 4}, {0, 0}, {1, 2, 2, 2}}), 1.0f, 2.0f},
                      // Hermite with a steep out tangent: h00*0 + h10*1*4 + h01*1 + h11*1*0 at s = 0.5.
                      CurveCase{"tangent", AnimationCurve({{0, 0, 0, 4}, {1, 1, 0, 0}}), 0.5f,
                                0.125f * 4 + 0.5f},
                      CurveCase{"step", AnimationCurve({{0, 1, 0, kInf}, {1, 5, 0, 0}}), 0.99f, 1.0f},
                      CurveCase{"single key", AnimationCurve({{3, 7}}), 0.0f, 7.0f},
                      CurveCase{"empty", AnimationCurve(), 1.0f, 0.0f}));

TEST(AnimationCurve, EditingKeepsTimeOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    // The refused key changes nothing, so the value at 0.5 is still 3.
    EXPECT_EQ(curve.AddKey(0.5f, 4.0f), -1); // duplicate time
    EXPECT_NEAR(curve.Evaluate(0.5f), 3.0f, 1e-6f);
    // Moving the middle key to time 2 puts it behind the key at time 1. Its index changes from 1
    // to 2, so a caller has to go on with the returned index.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2.0f, 9.0f)), 2);
    EXPECT_FLOAT_EQ(curve[2].value, 9.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
}
