/*
 * Checks raycasts and sphere overlaps against small scenes of boxes, spheres, capsules and a mesh
 * quad, with distances that follow from the shapes' sizes and places. Tables of rays cover layer
 * masks, triggers, triangle and texture coordinates, and starts inside a shape. The overlap test
 * compares the names found, including their order.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class QueryTest : public physicstest::PhysicsFixture {
protected:
    /// A unit quad in the x-y plane facing -z, uv = xy.
    GameObject* Quad(const std::string& name, const Vector3& position, const Vector3& scale) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Both triangles are wound so that (b - a) x (c - a) points to -z, and this decides which
        // side rays can hit. Triangle 0 is the half above the diagonal (v > u), triangle 1 the
        // half below it.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        return go;
    }
};

} // namespace

TEST_F(QueryTest, NearestHitHonoursLayerMaskAndTriggers) {
    GameObject* sensor = Box("Sensor", Vector3(0, 0, 2));
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* near = Box("Near", Vector3(0, 0, 5));
    near->SetLayer(3);
    Box("Far", Vector3(0, 0, 9));
    const Vector3 origin(0, 0, -1);
    const Vector3 forward(0, 0, 1);
    struct Case {
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected;
        float distance;
    };
    // The boxes are one unit deep and the ray starts at z = -1, so each distance runs to the near
    // face: Sensor 1.5 + 1 = 2.5, Near 4.5 + 1 = 5.5, Far 8.5 + 1 = 9.5.
    const Case cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::Collide, "Sensor", 2.5f},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, "Near", 5.5f},
        {~(1u << 3), QueryTriggerInteraction::Ignore, "Far", 9.5f},
        {1u << 3, QueryTriggerInteraction::UseGlobal, "Near", 5.5f}, // the sensor is on layer 0
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // ASSERT rather than EXPECT, since the lines below read hit.collider, which means nothing
        // after a miss.
        ASSERT_TRUE(Physics::Raycast(origin, forward, hit, 100.0f, c.mask, c.triggers)) << c.expected;
        EXPECT_EQ(hit.collider->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    }
    RaycastHit hit;
    // With the sensor ignored the first candidate is Near at 5.5, just beyond the limit of 5.
    EXPECT_FALSE(
        Physics::Raycast(origin, forward, hit, 5.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    // Three hits, so the default trigger setting here includes the sensor.
    EXPECT_EQ(Physics::RaycastAll(Ray(origin, forward), 100.0f, Physics::AllLayers).size(), 3u);
    // A disabled collider is not hit.
    near->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(
        Physics::Raycast(origin, forward, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetName(), "Far");
}

TEST_F(QueryTest, MeshHitReportsTriangleAndTextureCoordinate) {
    Quad("Canvas", Vector3(10, 0, 0), Vector3(2, 2, 1));
    struct Case {
        Vector2 uv;
        int triangle;
    };
    const Case cases[] = {{{0.25f, 0.75f}, 0}, {{0.75f, 0.25f}, 1}, {{0.5f, 0.1f}, 1}};
    for (const Case& c : cases) {
        // The quad is scaled by 2 and starts at x = 10, so uv (0.25, 0.75) is aimed at from (10.5,
        // 1.5). The texture coordinate must come back unscaled.
        const Vector3 origin(10 + c.uv.x * 2, c.uv.y * 2, -3);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, Vector3(0, 0, 1), hit));
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-5f);
        EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
    // The back of the quad is not solid.
    RaycastHit hit;
    // Aimed at the quad's centre from +z, so only the facing of the triangles can make it miss.
    EXPECT_FALSE(Physics::Raycast(Vector3(11, 1, 3), Vector3(0, 0, -1), hit));
}

TEST_F(QueryTest, ShapesAreHitFromOutsideOnly) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(0, 0, 10));
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition(Vector3(5, 0, 0));
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    Box("Crate", Vector3(-5, 0, 0), Vector3(2, 2, 2));
    struct Case {
        Vector3 origin;
        Vector3 direction;
        const char* expected; // nullptr: no hit
        float distance;
    };
    // Ball's surface is at 10 - 1 = 9. The pill's top is at half its height, 1.5, so a ray from y
    // = 10 travels 8.5. At y = 0.3 the ray meets its straight side, which reaches 1.0 up, at 5 -
    // 0.5 = 4.5. The last ray starts above everything and points away.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Ball", 9.0f},
        {{5, 10, 0}, {0, -1, 0}, "Pill", 8.5f}, // down onto the top of the capsule
        {{0, 0.3f, 0}, {1, 0, 0}, "Pill", 4.5f},
        {{-5, 0, 0}, {1, 0, 0}, "Pill", 9.5f}, // starting inside the crate: the crate is not hit
        {{0, 10, 10}, {0, 1, 0}, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found) << c.expected;
        EXPECT_EQ(hit.collider->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

TEST_F(QueryTest, OverlapSphereFindsTouchingColliders) {
    Box("Crate", Vector3(0, 0, 0));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(3, 0, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Quad("Canvas", Vector3(-3, 0, 0), Vector3::one());
    auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list)
            out.push_back(c->GetName());
        return out;
    };
    // The crate's face is at x = 0.5, a gap of 0.2 against a radius of 0.3. The next sphere sits
    // midway between crate and ball, 1.0 from each surface, and its radius of 1.1 reaches both.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0.7f, 0, 0), 0.3f)), (std::vector<std::string>{"Crate"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(1.5f, 0, 0), 1.1f)),
              (std::vector<std::string>{"Crate", "Ball"}));
    // The centre is 0.2 from the quad's plane on the +z side, the one rays pass through: an
    // overlap finds the mesh from behind too.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(-2.5f, 0.5f, 0.2f), 0.25f)),
              (std::vector<std::string>{"Canvas"}));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 5, 0), 1.0f).empty());
}
