/*
 * Checks how a camera maps points between world, viewport and screen space, and how cameras are
 * listed and the main one chosen. The fixture fixes the screen at 800 by 600 before each test, and
 * the expected pixel values follow from that size. Mapping tests either send a point out and back
 * or compare it with a value derived from the camera's position and view size. Most cameras sit at
 * z = -10 looking along +z, so a point at z = 0 has depth 10.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetResolution(800, 600);
    }

    // Lens settings stay at their defaults, so a test sets just the ones it checks.
    Camera* MakeCamera(const Vector3& position, const Quaternion& rotation) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(CameraTest, PerspectiveRoundTripsThroughScreenAndRay) {
    Camera* camera = MakeCamera(Vector3(1.0f, 2.0f, -10.0f), Quaternion::Euler(10.0f, 20.0f, 0.0f));
    // The last point is 5 units away along z; the rotation makes its depth 5 * cos(10) * cos(20),
    // about 4.6.
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 20}, {1, 2, -5}};
    for (const Vector3& world : points) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        if (screen.z <= camera->nearClipPlane) continue; // behind the camera
        // screen.z holds the depth, which is what lets the same vector be turned back into a
        // single world point.
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        // The ray passes through the point: the point lies on it at some positive distance.
        const float along = Vector3::Dot(world - ray.origin, ray.direction);
        // The dot product equals the distance only if the ray direction has unit length, so the
        // next check fails for an unnormalised ray too.
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), world, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenCentreAndDepthConventions) {
    Camera* camera = MakeCamera(Vector3(0, 0, -10), Quaternion::identity());
    // Something straight ahead is at the viewport centre, z = distance along forward.
    ExpectNear(camera->WorldToViewportPoint(Vector3(0, 0, 5)), Vector3(0.5f, 0.5f, 15.0f), 1e-4f);
    ExpectNear(camera->WorldToScreenPoint(Vector3(0, 0, 0)), Vector3(400.0f, 300.0f, 10.0f), 1e-3f);
    // +x is right and +y up on screen (origin bottom left).
    const Vector3 rightUp = camera->WorldToScreenPoint(Vector3(1, 1, 0));
    EXPECT_GT(rightUp.x, 400.0f);
    EXPECT_GT(rightUp.y, 300.0f);
    // The top edge of the view at distance d lies at d * tan(fov / 2).
    const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    // The 30 degrees above are half of a 60 degree vertical field of view: at depth 10 the top
    // edge is about 5.77 units up.
    EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(0, top, 0)).y, 1.0f, 1e-4f);
    EXPECT_EQ(camera->pixelWidth(), 800);
    EXPECT_EQ(camera->pixelHeight(), 600);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
    Camera* camera = MakeCamera(Vector3(0, 0, -10), Quaternion::identity());
    camera->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    // The rect covers the right half of the screen, x from 400 to 800, so the centre moves to 600.
    // The aspect comes from that 400 by 600 area, not from the whole screen.
    ExpectNear(camera->WorldToScreenPoint(Vector3(0, 0, 0)), Vector3(600.0f, 300.0f, 10.0f), 1e-3f);
    EXPECT_NEAR(camera->aspect(), 400.0f / 600.0f, 1e-6f);
}

TEST_F(CameraTest, OrthographicMapsSizeToViewportEdges) {
    Camera* camera = MakeCamera(Vector3(0, 0, -10), Quaternion::identity());
    camera->orthographic = true;
    camera->orthographicSize = 3.0f;
    // The orthographic size is half the view height: 3 up and, at 800 / 600, 4 to each side.
    const float halfWidth = 3.0f * 800.0f / 600.0f;
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10.0f}},
        {{0, 3, 5}, {0.5f, 1.0f, 15.0f}},
        {{-halfWidth, -3, 0}, {0.0f, 0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        // The second case lies 5 units deeper than the others, yet y = 3 still meets the top edge,
        // because depth does not shrink an orthographic view.
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, 1e-4f);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, 1e-3f);
    }
    // Orthographic rays are parallel to the view axis.
    const Ray ray = camera->ViewportPointToRay(Vector3(0.25f, 0.75f, 0));
    ExpectNear(ray.direction, Vector3(0, 0, 1), 1e-5f);
    // The ray starts on the near plane, not at the camera's own position.
    EXPECT_NEAR(ray.origin.z, -10.0f + camera->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, TargetTextureGivesThePixelSize) {
    Camera* camera = MakeCamera(Vector3::zero(), Quaternion::identity());
    // The texture replaces the screen as the source of the size: 256 / 128 gives an aspect of 2.
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_EQ(camera->pixelHeight(), 128);
    EXPECT_NEAR(camera->aspect(), 2.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreSortedByDepth) {
    // Created first and given the highest depth, so neither of these can make an untagged camera
    // the main one.
    Camera* untagged = MakeCamera(Vector3::zero(), Quaternion::identity());
    untagged->depth = 5;
    Camera* tagged = MakeCamera(Vector3::zero(), Quaternion::identity());
    tagged->gameObject()->SetTag("MainCamera");
    tagged->depth = -1;
    Camera* second = MakeCamera(Vector3::zero(), Quaternion::identity());
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // Ascending depth: -1, then the default depth of the second camera, then 5.
    const std::vector<Camera*> expected{tagged, second, untagged};
    EXPECT_EQ(Camera::allCameras(), expected);

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Disabling the component and deactivating its object both take a camera out. The untagged one
    // is still counted but is no fallback for main().
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}
