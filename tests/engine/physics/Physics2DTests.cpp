/*
 * Places a box, a scaled circle and a turned box in one scene and asks which collider lies under a
 * point. A table of points and layer masks covers overlaps, misses and filtering; disabling the
 * front shape then has to uncover the one behind it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace engine;

using Physics2DTest = testsupport::SceneFixture;

TEST_F(Physics2DTest, OverlapPointPicksTheNearestShape) {
    GameObject* back = GameObject::Create("Back");
    back->transform()->SetPosition(Vector3(0, 0, 5));
    back->AddComponent<BoxCollider2D>()->size = Vector2(4, 4);
    GameObject* front = GameObject::Create("Front");
    front->transform()->SetPosition(Vector3(1, 0, 1));
    front->transform()->SetLocalScale(Vector3(2, 2, 1));
    front->AddComponent<CircleCollider2D>()->radius = 0.5f; // world radius 1
    GameObject* rotated = GameObject::Create("Rotated");
    rotated->transform()->SetPosition(Vector3(10, 0, 0));
    rotated->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    rotated->AddComponent<BoxCollider2D>()->size = Vector2(4, 1); // 1 wide, 4 tall once turned
    rotated->SetLayer(2);

    struct Case {
        Vector2 point;
        std::uint32_t mask;
        const char* expected;
    };
    // Back covers -2 to 2 on both axes, and Front is a circle of radius 1 around (1, 0), so (1.5,
    // 0.5) is about 0.71 from its centre. Rotated spans x 9.5 to 10.5 and y -2 to 2: (10, 1.8) is
    // inside only because of the turn, and (11.5, 0) would be inside only without it.
    const Case cases[] = {
        {{1.5f, 0.5f}, Physics2D::DefaultRaycastLayers, "Front"}, // inside both: lower z wins
        {{-1.5f, 1.5f}, Physics2D::DefaultRaycastLayers, "Back"},
        {{3, 3}, Physics2D::DefaultRaycastLayers, nullptr},
        {{10, 1.8f}, 1u << 2, "Rotated"},
        {{10, 1.8f}, Physics2D::DefaultRaycastLayers, nullptr}, // "Ignore Raycast" is not in the default mask
        {{11.5f, 0}, 1u << 2, nullptr},
    };
    for (const Case& c : cases) {
        Collider2D* found = Physics2D::OverlapPoint(c.point, c.mask);
        if (c.expected == nullptr)
            EXPECT_EQ(found, nullptr) << c.point.x << "," << c.point.y;
        else
            EXPECT_TRUE(found && found->GetName() == c.expected) << c.expected;
    }
    front->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(1.5f, 0.5f))->GetName(), "Back");
}
