// The brush rectangle, the boxing rectangle and the carried shoe's movement inside it.

#include "game/play/BoxingStateController.h"
#include "game/play/LevelManager.h"
#include "game/play/XYBounds.h"
#include "game/play/XZBounds.h"
#include "tests/support/SceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>
#include <optional>

namespace leveltest {
namespace {

using engine::Vector2;
using engine::Vector3;
using Vantorra::Game::LevelManager;

// Sets up a level manager with two rectangles whose sides are scene objects, and a boxing
// controller that reaches its rectangle through that manager. The brush may move over x from -2 to
// 3 and y from -1 to 1, the carried shoe over x from -1 to 1 and z from -2 to 2. The tests call
// the position methods directly and step no frames, so each result depends only on the arguments
// and on where the edge objects stand at that moment.
class LevelBoundsTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Only the rectangles matter here; the level manager never wakes, so it checks no references.
        engine::GameObject* object = engine::GameObject::Create("Level");
        // Must come before AddComponent: the object has to be inactive already when the manager is
        // added, or the manager could wake with its references unset.
        object->SetActive(false);
        level = object->AddComponent<LevelManager>();
        Vantorra::Game::XYBounds xy;
        // Left and right lie at different distances from zero, so swapping them or losing a sign
        // would show in the results.
        xy.left = Edge(-2, 0, 0);
        xy.right = Edge(3, 0, 0);
        xy.top = Edge(0, 1, 0);
        xy.bottom = Edge(0, -1, 0);
        level->brushBounds = xy;
        Vantorra::Game::XZBounds xz;
        xz.left = Edge(-1, 0, 0);
        xz.right = Edge(1, 0, 0);
        xz.back = Edge(0, 0, 2);
        xz.front = Edge(0, 0, -2);
        level->boxingBounds = xz;
        boxing = engine::GameObject::Create("Boxing")->AddComponent<Vantorra::Game::BoxingStateController>();
        boxing->levelManager = level;
    }

    // Gives each edge an object of its own, so a test can move or remove one side without touching
    // the others.
    engine::Transform* Edge(float x, float y, float z) {
        engine::GameObject* edge = engine::GameObject::Create("Edge");
        edge->transform()->SetPosition(Vector3(x, y, z));
        return edge->transform();
    }

    LevelManager* level = nullptr;
    Vantorra::Game::BoxingStateController* boxing = nullptr;
};

struct ClampCase {
    Vector3 input;
    Vector3 expected;
};

TEST_F(LevelBoundsTest, TheBrushIsClampedToTheRectangleAndKeepsItsDepth) {
    const ClampCase cases[] = {
        {{0.5f, 0.25f, 7.0f}, {0.5f, 0.25f, 7.0f}},   // inside: unchanged
        {{-5.0f, 0.0f, 1.0f}, {-2.0f, 0.0f, 1.0f}},   // left of the rectangle
        {{9.0f, 0.0f, -1.0f}, {3.0f, 0.0f, -1.0f}},   // right
        {{0.0f, 4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},     // above
        {{0.0f, -4.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},   // below
        {{-9.0f, 9.0f, 100.0f}, {-2.0f, 1.0f, 100.0f}}, // a corner, far away in depth
        {{3.0f, -1.0f, 0.0f}, {3.0f, -1.0f, 0.0f}},   // exactly on the edges
    };
    // The axes are limited separately, which the corner case shows: (-9, 9) becomes (-2, 1), while
    // the depth of 100 passes through.
    for (const ClampCase& c : cases) {
        const Vector3 clamped = level->GetClampedBrushPos(c.input);
        EXPECT_FLOAT_EQ(clamped.x, c.expected.x);
        EXPECT_FLOAT_EQ(clamped.y, c.expected.y);
        EXPECT_FLOAT_EQ(clamped.z, c.expected.z);
    }
}

TEST_F(LevelBoundsTest, TheRectanglesFollowTheirEdgeObjects) {
    const Vantorra::Game::XYBounds& xy = *level->brushBounds;
    EXPECT_FLOAT_EQ(xy.Left(), -2.0f);
    EXPECT_FLOAT_EQ(xy.Right(), 3.0f);
    EXPECT_FLOAT_EQ(xy.Top(), 1.0f);
    EXPECT_FLOAT_EQ(xy.Bottom(), -1.0f);
    // With the right edge at 3, an x of 8 would be cut to 3. After the move to 10 it passes
    // unchanged, which shows that edge positions are read on each call and not stored at setup.
    xy.right->SetPosition(Vector3(10, 5, 5));
    EXPECT_FLOAT_EQ(level->GetClampedBrushPos(Vector3(8, 0, 0)).x, 8.0f);

    const Vantorra::Game::XZBounds& xz = level->BoxingBounds();
    EXPECT_FLOAT_EQ(xz.Left(), -1.0f);
    EXPECT_FLOAT_EQ(xz.Right(), 1.0f);
    // Back is the larger z and front the smaller one.
    EXPECT_FLOAT_EQ(xz.Back(), 2.0f);
    EXPECT_FLOAT_EQ(xz.Front(), -2.0f);
}

TEST_F(LevelBoundsTest, WithoutCompleteBoundsTheBrushIsNotClamped) {
    // Bounds can be incomplete in two ways: present but lacking an edge, as here, or absent
    // altogether, as after the reset below. Either way the position passes through, so y stays 50
    // where the full rectangle would give 1.
    level->brushBounds->top = nullptr;
    EXPECT_FLOAT_EQ(level->GetClampedBrushPos(Vector3(50, 50, 0)).y, 50.0f);
    level->brushBounds.reset();
    EXPECT_FLOAT_EQ(level->GetClampedBrushPos(Vector3(50, 50, 0)).x, 50.0f);
}

struct CarryCase {
    Vector3 shoe;
    Vector2 touch;
    Vector3 expected;
};

TEST_F(LevelBoundsTest, ACarriedShoeMovesByTheTouchTimesTheSensitivityInsideTheBoxingRectangle) {
    // The default sensitivity is 0.01: 100 pixels move the shoe one unit; screen y drives world z.
    const CarryCase cases[] = {
        {{0, 0.5f, 0}, {150, 100}, {0.5f, 0.5f, 0}},
        {{0, 0.5f, 0}, {100, 250}, {0, 0.5f, 1.5f}},
        {{0.5f, 0, 0}, {400, 100}, {1.0f, 0, 0}},     // held at the right edge
        {{0, 0, -1.5f}, {100, -900}, {0, 0, -2.0f}},  // held at the front edge
        {{0, 2, 0}, {100, 100}, {0, 2, 0}},           // no movement, height kept
    };
    // Each drag starts at (100, 100). A touch at x = 400 is 300 pixels, or 3 units, so a shoe at
    // 0.5 would reach 3.5 and is held at 1. A touch at y = -900 is -10 units, taking z from -1.5
    // to -11.5, held at -2.
    for (const CarryCase& c : cases) {
        const Vector3 target = boxing->GetCarriedShoeTarget(c.shoe, Vector2(100, 100), c.touch);
        EXPECT_FLOAT_EQ(target.x, c.expected.x);
        EXPECT_FLOAT_EQ(target.y, c.expected.y);
        EXPECT_FLOAT_EQ(target.z, c.expected.z);
    }
}

} // namespace
} // namespace leveltest
