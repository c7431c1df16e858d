/*
 * Runs small scene components for a set number of frames, or asks them for their UI mesh, and
 * compares the outcome with values worked out by hand. The rotation and movement tests set public
 * fields, advance time with Step and then read the transform. The mesh tests skip the frame loop
 * and call PopulateMesh directly on a local UIMesh. AutoMoveTest and CanvasMeshTest add a prepared
 * object to the shared scene fixture, while the remaining tests build what they need in their own
 * bodies.
 */
#include "game/play/AutoMoveObject.h"
#include "game/play/CanvasMesh.h"
#include "game/play/Depth.h"
#include "game/play/Rotator.h"
#include "game/play/UIGradient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

using SceneHelperTest = testsupport::SceneFixture;

// Sixty steps of this make one second, so a 60-frame case turns by its full per-second rate.
constexpr float Dt = 1.0f / 60.0f;

// The turn per second is speed times the axis as given, without normalising it: 45 degrees with
// axis (0, 2, 0) turns 90 degrees in 60 frames. At -90 degrees a second, 30 frames give -45. The
// 0.05 degree tolerance takes up the rounding of many small turns.
TEST_F(SceneHelperTest, RotatorTurnsAboutItsAxisAtItsSpeed) {
    struct Case {
        const char* name;
        float speed;
        Vector3 axis;
        int frames;
        Quaternion expected;
    };
    const Case cases[] = {
        {"defaults: 30 degrees a second about z", 30.0f, Vector3(0, 0, 1), 60, Quaternion::Euler(0, 0, 30)},
        {"axis length scales the turn", 45.0f, Vector3(0, 2, 0), 60, Quaternion::Euler(0, 90, 0)},
        {"negative speed turns back", -90.0f, Vector3(1, 0, 0), 30, Quaternion::Euler(-45, 0, 0)},
    };
    for (const Case& c : cases) {
        auto* rotator = GameObject::Create(c.name)->AddComponent<Vantorra::Game::Rotator>();
        rotator->rotateSpeed = c.speed;
        rotator->rotateAxis = c.axis;
        Step(c.frames, Dt);
        EXPECT_LT(Quaternion::Angle(rotator->transform()->localRotation(), c.expected), 0.05f) << c.name;
        // Each case makes its own object in the same scene; switching it off stops it turning
        // through the steps of the later cases.
        rotator->gameObject()->SetActive(false);
    }
}

TEST_F(SceneHelperTest, RotatorTurnsInItsOwnSpace) {
    GameObject* go = GameObject::Create("Tilted");
    go->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    go->AddComponent<Vantorra::Game::Rotator>(); // 30 deg/s about its own z
    Step(60, Dt);
    // The starting tilt stands on the left and the turn on the right, which applies the turn about
    // the object's own tilted z. Swapping the factors would describe a turn about the parent's z
    // instead.
    const Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 30);
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), expected), 0.05f);
}

class AutoMoveTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        target = GameObject::Create("Hand")->transform();
        // Lies on neither pose, so a jump to the first pose shows as a change from 5 to 0, and a
        // target left alone still reads 5.
        target->SetLocalPosition(Vector3(5, 5, 5));
        mover = GameObject::Create("Mover")->AddComponent<Vantorra::Game::AutoMoveObject>();
        // Kept off while the fields are filled in. Each test enables it itself, and that moment
        // starts the jump and the wait.
        mover->SetEnabled(false);
        mover->m_target = target;
        mover->m_localPoses = {Vector3(0, 0, 0), Vector3(1, 0, 0)};
        mover->m_delay = 0.2f;
        mover->m_pause = 0.1f;
        mover->m_duration = 0.5f;
    }
    float X() const { return target->localPosition().x; }

    Transform* target = nullptr;
    Vantorra::Game::AutoMoveObject* mover = nullptr;
};

// 0.05 s frames: the glide's progress after the first wait, the next jump and the later wait.
TEST_F(AutoMoveTest, JumpsToTheFirstPoseAndGlidesToTheSecondEndlessly) {
    constexpr float FrameTime = 0.05f;
    mover->SetEnabled(true);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "jumps to the first pose at once";
    EXPECT_FLOAT_EQ(mover->CurrentPause(), 0.1f) << "later moves wait m_pause";

    struct Check {
        float at; // seconds since enabled
        float x;
    };
    // First glide: waits 0.2 s, glides 0.2 .. 0.7 s, where it jumps back at once. Second: waits
    // 0.1 s, glides 0.8 .. 1.3 s.
    const Check checks[] = {{0.2f, 0.0f}, {0.45f, 0.5f}, {0.65f, 0.9f}, {0.7f, 0.0f},
                            {0.8f, 0.0f}, {1.05f, 0.5f}, {1.25f, 0.9f}, {1.3f, 0.0f}};
    float elapsed = 0.0f;
    for (const Check& c : checks) {
        // The slack absorbs the rounding of repeatedly adding 0.05, which has no exact binary
        // form. Without it, a sum that lands just below c.at would run one frame too many.
        while (elapsed + 1e-4f < c.at) {
            Step(1, FrameTime);
            elapsed += FrameTime;
        }
        // One frame moves the glide by 0.05 / 0.5 = 0.1, so this tolerance allows for rounding but
        // still catches a move that is a whole frame early or late.
        EXPECT_NEAR(X(), c.x, 0.021f) << "at " << c.at << " s";
    }
}

// Disabling freezes the target where it is, and enabling starts over instead of resuming.
TEST_F(AutoMoveTest, ReEnabledMidMoveRestartsFromTheFirstPoseAfterTheDelay) {
    mover->SetEnabled(true);
    Step(9, 0.05f); // 0.45 s: half way
    ASSERT_NEAR(X(), 0.5f, 0.021f);
    mover->SetEnabled(false);
    Step(4, 0.05f);
    EXPECT_NEAR(X(), 0.5f, 0.021f) << "paused while disabled";
    mover->SetEnabled(true);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // Four frames are 0.2 s, the whole of m_delay. Had the restart waited the shorter m_pause of
    // 0.1 s, the target would already be at (0.2 - 0.1) / 0.5 = 0.2.
    Step(4, 0.05f); // still inside m_delay
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    Step(5, 0.05f);
    EXPECT_NEAR(X(), 0.5f, 0.021f);
}

// A single pose leaves the target untouched: not even the jump to that pose happens, or x would
// read 2. Twenty frames are 1 s, longer than the 0.7 s that the delay and one glide take.
TEST_F(AutoMoveTest, NeedsATargetAndTwoPoses) {
    mover->m_localPoses = {Vector3(2, 2, 2)};
    mover->SetEnabled(true);
    Step(20, 0.05f);
    EXPECT_FLOAT_EQ(X(), 5.0f);
}

class CanvasMeshTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* go = GameObject::Create("Icon");
        rect = go->AddComponent<RectTransform>();
        // With the pivot in the middle, the local rectangle runs from -100 to 100 in x and from
        // -50 to 50 in y, the corners the tests expect.
        rect->SetSizeDelta(Vector2(200, 100));
        rect->SetPivot(Vector2(0.5f, 0.5f));
        canvasMesh = go->AddComponent<Vantorra::Game::CanvasMesh>();
    }

    // Without UVs per vertex the mesh still gets one entry, so the list is too short for the four
    // vertices but not empty.
    static std::shared_ptr<Mesh> Quad(bool withUvs) {
        auto mesh = std::make_shared<Mesh>();
        // A 2 x 4 rectangle from (1, -2) with some depth the canvas drops.
        mesh->SetVertices({Vector3(1, -2, 0), Vector3(1, 2, 3), Vector3(3, 2, 0), Vector3(3, -2, -1)});
        if (withUvs)
            mesh->SetUVs({Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        else
            mesh->SetUVs({Vector2(0.5f, 0.5f)});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        return mesh;
    }

    RectTransform* rect = nullptr;
    Vantorra::Game::CanvasMesh* canvasMesh = nullptr;
};

TEST_F(CanvasMeshTest, StretchesTheMeshBoundsOverTheRectangle) {
    canvasMesh->Mesh = Quad(true);
    // Green and blue lie outside 0 to 1 on purpose, to show the clamping at both ends.
    canvasMesh->SetColor(Color(0.5f, 1.5f, -1.0f, 1.0f));
    UIMesh ui;
    canvasMesh->PopulateMesh(ui);
    ASSERT_EQ(ui.vertices.size(), 4u);
    // Each axis is stretched on its own: x from 1..3 to -100..100 and y from -2..2 to -50..50. The
    // mesh is taller than wide and the rectangle wider than tall, so keeping the proportions would
    // miss these corners.
    const Vector3 expected[] = {{-100, -50, 0}, {-100, 50, 0}, {100, 50, 0}, {100, -50, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(ui.vertices[i].position.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(ui.vertices[i].position.y, expected[i].y, 1e-3f) << i;
        EXPECT_FLOAT_EQ(ui.vertices[i].position.z, 0.0f) << i;
    }
    EXPECT_EQ(ui.vertices[1].uv, Vector2(0, 1));
    EXPECT_EQ(ui.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    // 8-bit channels, clamped: 0.5 x 255 = 127.5 rounds to the even 128.
    EXPECT_FLOAT_EQ(ui.vertices[0].color.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(ui.vertices[0].color.g, 1.0f);
    EXPECT_FLOAT_EQ(ui.vertices[0].color.b, 0.0f);
}

// A list that is too short is dropped as a whole, not padded: the first vertex has a UV of (0.5,
// 0.5) in the mesh and still comes out as (0, 0).
TEST_F(CanvasMeshTest, FewerUvsThanVerticesDrawsWithZeroUvs) {
    canvasMesh->Mesh = Quad(false);
    UIMesh ui;
    canvasMesh->PopulateMesh(ui);
    ASSERT_EQ(ui.vertices.size(), 4u);
    for (const UIVertex& v : ui.vertices)
        EXPECT_EQ(v.uv, Vector2(0, 0));
}

TEST_F(CanvasMeshTest, WithoutAMeshDrawsNothing) {
    UIMesh ui;
    // A leftover vertex proves that PopulateMesh empties the mesh it is handed even when it has
    // nothing to draw.
    ui.vertices.push_back(UIVertex{});
    canvasMesh->PopulateMesh(ui);
    EXPECT_TRUE(ui.vertices.empty());
    EXPECT_TRUE(ui.indices.empty());
}

TEST_F(CanvasMeshTest, VertexMappingsRoundTrip) {
    canvasMesh->Mesh = Quad(true);
    // Moves the rectangle off the origin so that the object's position has to enter the mapping in
    // both directions.
    rect->transform()->SetPosition(Vector3(10, 20, 0));
    const Vector3 meshPoint(2, 1, 0);
    const Vector3 world = canvasMesh->TransformVertex(meshPoint);
    EXPECT_NEAR(world.x, 10.0f, 1e-3f); // x = 2 is the middle of 1..3
    EXPECT_NEAR(world.y, 45.0f, 1e-3f); // y = 1 is 3/4 up: 25 above the centre
    const Vector3 back = canvasMesh->InverseTransformVertex(world);
    EXPECT_NEAR(back.x, meshPoint.x, 1e-4f);
    EXPECT_NEAR(back.y, meshPoint.y, 1e-4f);
    EXPECT_FLOAT_EQ(back.z, 0.0f);
}

TEST_F(SceneHelperTest, GradientRunsFromTheTopColourToTheBottomOne) {
    GameObject* go = GameObject::Create("Backdrop");
    go->AddComponent<RectTransform>()->SetSizeDelta(Vector2(10, 20));
    auto* gradient = go->AddComponent<Vantorra::Game::UIGradient>();
    // The version is compared before and after, so the test needs no particular starting number or
    // step.
    const std::uint64_t before = gradient->meshVersion();
    gradient->SetColours(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    EXPECT_GT(gradient->meshVersion(), before);
    UIMesh ui;
    gradient->PopulateMesh(ui);
    ASSERT_EQ(ui.vertices.size(), 4u);
    // Picks the expected colour by the sign of y, so the order in which the vertices are emitted
    // does not matter.
    for (const UIVertex& v : ui.vertices)
        EXPECT_EQ(v.color, v.position.y > 0 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1)) << v.position.y;
}

TEST_F(SceneHelperTest, DepthTurnsOnTheMainCamerasDepthTexture) {
    GameObject* cameraObject = GameObject::Create("Main");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    GameObject::Create("Depth")->AddComponent<Vantorra::Game::Depth>();
    // Tests the one bit, leaving other mode flags free. It is still clear after AddComponent and
    // set after one Step, so the component acts during the frame and not when it is added.
    EXPECT_EQ(camera->depthTextureMode & static_cast<int>(DepthTextureMode::Depth), 0);
    Step();
    EXPECT_NE(camera->depthTextureMode & static_cast<int>(DepthTextureMode::Depth), 0);
}

} // namespace
