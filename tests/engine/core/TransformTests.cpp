/*
 * These tests check transform arithmetic through a parent chain, reparenting, sibling order, path
 * lookup and aiming, using objects in a fixture scene. The remaining tests cover layer masks,
 * random ranges and the clock, where a source or fake clock is installed through static state and
 * has to be taken out again so that later code sees the normal one.
 */
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

using TransformTest = testsupport::SceneFixture;

// Compares each component with a tolerance, because rotations go through floating-point
// trigonometry and rarely give exact values.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("C", parent)->transform();
    // Scale applies first, then rotation, then translation: (0,0,1) becomes (0,0,2), then (2,0,0),
    // and adding (1,2,3) gives (3,2,3).
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->position(), {3, 2, 3}); // forward of a 90° yaw is +x, scaled by 2
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, 1, 2})), {0.5f, 1, 2});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
    // The direction stays at unit length even though the parent scales by 2.
    ExpectNear(child->forward(), {1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({10, 0, 0});
    Transform* a = GameObject::Create("A")->transform();
    a->SetPosition({1, 1, 1});
    // With true the world position is kept, so the local one is recomputed: 1 - 10 = -9 on x.
    a->SetParent(parent, true);
    ExpectNear(a->position(), {1, 1, 1});
    ExpectNear(a->localPosition(), {-9, 1, 1});

    Transform* b = GameObject::Create("B")->transform();
    b->SetPosition({1, 1, 1});
    // With false the local values are kept, so the object moves in the world: 10 + 1 = 11 on x.
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 1, 1});
    ExpectNear(b->position(), {11, 1, 1});
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* a = GameObject::Create("A", root)->transform();
    Transform* b = GameObject::Create("B", root)->transform();
    GameObject::Create("Deep", b);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // Moving B to index 0 pushes A from 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // The path is relative to root, with a slash between levels. A missing name gives null, as
    // does a child index out of range.
    EXPECT_NE(root->Find("B/Deep"), nullptr);
    EXPECT_EQ(root->Find("B/Missing"), nullptr);
    EXPECT_EQ(root->GetChild(5), nullptr);
    a->SetParent(a); // a cycle is refused
    EXPECT_EQ(a->parent(), root);
}

TEST_F(TransformTest, LookAtTurnsForwardToTarget) {
    Transform* t = GameObject::Create("T")->transform();
    t->SetPosition({0, 0, 0});
    // The target is a point, not a direction; from the origin the two coincide, and its distance
    // drops out of forward.
    t->LookAt({0, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    // Each call sets the rotation afresh instead of adding to the previous one.
    t->LookAt({3, 0, 0});
    ExpectNear(t->forward(), {1, 0, 0});
}

TEST(LayersAndRandom, NamedLayersMasksAndInjectedRandomEnds) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    LayerMask::SetLayerName(8, "Shoe");
    // The unknown name adds no bit, leaving 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask("Default", "Shoe", "Nope"), (1u << 0) | (1u << 8));
    // A constant source pins the draw to one end of the range, which makes the limits testable
    // exactly.
    Random::SetSource([] { return 0.0f; });
    EXPECT_EQ(Random::Range(0.7f, 1.0f), 0.7f);
    Random::SetSource([] { return 1.0f; });
    EXPECT_EQ(Random::Range(0.7f, 1.0f), 1.0f);
    // A source value of 1 would scale to 3, so the integer form has to hold the result at the
    // highest allowed value, 2.
    EXPECT_EQ(Random::Range(0, 3), 2) << "int ranges exclude the top";
    // Drops the constant source; otherwise the loop below, and later users of Random, would keep
    // drawing 1.
    Random::SetSource(nullptr);
    for (int i = 0; i < 100; ++i) {
        const float v = Random::Range(2.0f, 3.0f);
        EXPECT_TRUE(v >= 2.0f && v <= 3.0f);
    }
}

} // namespace

#include "engine/core/Clock.h"

namespace {

TEST(ClockTest, FakeClockIsInstalledForAScopeAndAdvances) {
    engine::FakeClock fake(engine::DateTime(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    {
        engine::ScopedClock scope(fake);
        EXPECT_EQ(engine::Clock::UtcNow().Hour(), 12);
        // The change shows through Clock, so the scope refers to this fake and does not hold a
        // copy: 12 + 5 = 17.
        fake.Advance(engine::TimeSpan::FromHours(5));
        EXPECT_EQ(engine::Clock::UtcNow().Hour(), 17);
        EXPECT_EQ(engine::Clock::Now().Kind(), engine::DateTimeKind::Local);
    }
    EXPECT_GE(engine::Clock::UtcNow().Year(), 2024) << "the system clock is back";
}

} // namespace
