/*
 * Checks the built shoe box as numbers, without drawing it or running physics. The tests cover the
 * meshes and their texture halves, the hinge, the lid closed and open, the lid's collider, and the
 * trigger and kill boxes. They share one frame, in which y is up, x runs along the length, the
 * back is at positive z and the rim is at the box height. Lid points are brought into that frame
 * with LidPointInBox at a given hinge angle before they are compared.
 */
#include "content/shoes/ShoeBoxGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vantorra::Content;
using engine::Vector2;
using engine::Vector3;

namespace {

// GoogleTest makes a new fixture for each test, so each one works on its own freshly built box.
class ShoeBoxGeometryTest : public ::testing::Test {
protected:
    ShoeBoxGeometry box = ShoeBoxGeometry::Build();
    const ShoeBoxDimensions& dims() const { return box.dimensions; }
};

// The cross product of two edges must point the same way as the first corner's normal: corners
// (0,0,0), (0,0,1), (1,0,0) give (0,1,0), which suits a normal pointing up. A triangle without
// area gives 0 and fails. Consistency is asserted first because the loop uses the indices
// unchecked, and an empty mesh must not pass by skipping the loop.
void ExpectOutwardWinding(const MeshData& mesh) {
    ASSERT_TRUE(mesh.IsConsistent());
    ASSERT_GT(mesh.TriangleCount(), 0);
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        const int a = mesh.triangles[3 * i], b = mesh.triangles[3 * i + 1], c = mesh.triangles[3 * i + 2];
        const Vector3 face =
            Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        ASSERT_GT(Vector3::Dot(face, mesh.normals[a]), 0.0f);
    }
}

TEST_F(ShoeBoxGeometryTest, MeshesAreSoundAndShareOneTexture) {
    ExpectOutwardWinding(box.base);
    ExpectOutwardWinding(box.lid);
    // The base keeps to the left half of the texture and the lid to the right, so neither shows
    // the other's picture. The small margin absorbs rounding.
    for (const Vector2& uv : box.base.uvs) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 0.5f + 1e-5f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f + 1e-5f);
    }
    for (const Vector2& uv : box.lid.uvs) {
        EXPECT_GE(uv.x, 0.5f - 1e-5f);
        EXPECT_LE(uv.x, 1.0f + 1e-5f);
    }
    // Open on top: nothing of the base lies above the rim.
    EXPECT_NEAR(box.base.ComputeBounds().max().y, dims().height, 1e-5f);
}

TEST_F(ShoeBoxGeometryTest, HingeRunsAlongTheBackEdge) {
    EXPECT_LE(box.lidMountPosition.y, dims().height);
    EXPECT_GE(box.lidMountPosition.y, dims().height - dims().lidSkirt);
    EXPECT_GE(box.lidMountPosition.z, 0.5f * dims().depth);
    EXPECT_LE(box.lidMountPosition.z, 0.5f * dims().depth + dims().wall + dims().lidClearance + 1e-5f);
    EXPECT_NEAR(box.lidMountPosition.x, 0.0f, 1e-5f);
    // The mount turns its own up axis onto the length of the box; either direction along x will
    // do.
    const Vector3 axis = box.lidMountRotation * Vector3::up();
    EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-4f);
}

TEST_F(ShoeBoxGeometryTest, ClosedLidRestsOnTheBaseAndOpenLidSwingsUpBehind) {
    // Starting from opposite extremes makes the first point replace both corners.
    Vector3 lo(1e9f, 1e9f, 1e9f), hi = -lo;
    for (const Vector3& p : box.lid.positions) {
        const Vector3 q = box.LidPointInBox(p, ShoeBoxGeometry::ClosedRotation);
        lo = Vector3::Min(lo, q);
        hi = Vector3::Max(hi, q);
    }
    // The closed lid must reach past the base on all four sides, and its full height must equal
    // the skirt.
    EXPECT_LT(lo.x, -0.5f * dims().length);
    EXPECT_GT(hi.x, 0.5f * dims().length);
    EXPECT_LT(lo.z, -0.5f * dims().depth);
    EXPECT_GT(hi.z, 0.5f * dims().depth);
    EXPECT_GT(hi.y, dims().height);
    EXPECT_NEAR(hi.y - lo.y, dims().lidSkirt, 1e-4f);

    Vector3 centroid;
    for (const Vector3& p : box.lid.positions) {
        const Vector3 q = box.LidPointInBox(p, ShoeBoxGeometry::OpenRotation);
        // There is no lower limit on y, so a point below the box within its outline fails as well.
        // Points exactly on the outer faces pass.
        const bool inBase = std::abs(q.x) < 0.5f * dims().length && std::abs(q.z) < 0.5f * dims().depth &&
                            q.y < dims().height;
        ASSERT_FALSE(inBase);
        centroid += q;
    }
    centroid /= static_cast<float>(box.lid.positions.size());
    // The average of the lid's points must lie well above the rim and behind the hinge, so a lid
    // that opens forwards or hangs down fails.
    EXPECT_GT(centroid.y, dims().height + 0.25f * dims().depth);
    EXPECT_GT(centroid.z, box.lidMountPosition.z);
}

// The lid's physics box covers its plate and keeps out of the inside of the closed box, so only a
// shoe that really reaches the lid stops it.
TEST_F(ShoeBoxGeometryTest, LidColliderFollowsThePlate) {
    const ColliderBox& c = box.lidCollider;
    const float underside = dims().height + ShoeBoxDimensions::LidGap;
    for (float angle : {ShoeBoxGeometry::ClosedRotation, ShoeBoxGeometry::OpenRotation}) {
        // Carries the collider along with the lid: the centre moves like any lid point, and the
        // hinge's turn is applied on top of the collider's own rotation.
        ColliderBox inBox{c.name, box.LidPointInBox(c.center, angle), c.size,
                          box.HingeRotation(angle) * c.rotation};
        for (const Vector3& p : box.lid.positions) {
            // Plate points are told from skirt points by their height in the closed pose, even
            // while the open one is tested, since height says nothing about that once the lid is
            // turned.
            const bool onPlate = box.LidPointInBox(p, ShoeBoxGeometry::ClosedRotation).y >= underside - 1e-5f;
            if (onPlate) {
                ASSERT_TRUE(inBox.Contains(box.LidPointInBox(p, angle)));
            }
        }
    }
    const ColliderBox closed{c.name, box.LidPointInBox(c.center, ShoeBoxGeometry::ClosedRotation), c.size,
                             box.HingeRotation(ShoeBoxGeometry::ClosedRotation) * c.rotation};
    // A point 0.002 under the plate is outside and one 0.002 above its underside is inside, which
    // fixes the collider's lower face to within that distance.
    EXPECT_FALSE(closed.Contains({0.0f, underside - 0.002f, 0.0f}));
    EXPECT_TRUE(closed.Contains({0.0f, underside + 0.002f, 0.0f}));
}

TEST_F(ShoeBoxGeometryTest, TriggerIsInsideTheCavityAndKillBoxesStayClear) {
    // Half the inner width and depth, with the wall thickness taken off, so the trigger cannot
    // reach into the walls.
    const float innerX = 0.5f * dims().length - dims().wall, innerZ = 0.5f * dims().depth - dims().wall;
    const ColliderBox& t = box.triggerVolume;
    EXPECT_LE(std::abs(t.center.x) + 0.5f * t.size.x, innerX);
    EXPECT_LE(std::abs(t.center.z) + 0.5f * t.size.z, innerZ);
    EXPECT_GE(t.center.y - 0.5f * t.size.y, dims().wall - 1e-5f);
    EXPECT_LE(t.center.y + 0.5f * t.size.y, dims().height);
    // The shoe spots are tested slightly raised, so the point does not sit on the trigger's lower
    // face.
    EXPECT_TRUE(t.Contains(box.leftShoeSpot + Vector3(0.0f, 0.01f, 0.0f)));
    EXPECT_TRUE(t.Contains(box.rightShoeSpot + Vector3(0.0f, 0.01f, 0.0f)));

    ASSERT_EQ(box.wallColliders.size(), 5u);
    ASSERT_FALSE(box.killBoxes.empty());
    bool below = false;
    for (const auto& kill : box.killBoxes) {
        // The top of each kill box must be below y = 0, and no corner of the base may lie in one.
        EXPECT_LT(kill.center.y + 0.5f * kill.size.y, 0.0f) << kill.name;
        // Tested at each box's own centre height, so this asks whether at least one of them lies
        // under the middle of the shoe box.
        below = below || (kill.Contains({0.0f, kill.center.y, 0.0f}));
        for (const Vector3& p : box.base.positions)
            EXPECT_FALSE(kill.Contains(p)) << kill.name;
    }
    EXPECT_TRUE(below);
}

} // namespace
