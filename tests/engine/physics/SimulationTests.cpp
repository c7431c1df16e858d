#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using physicstest::EventLog;

namespace {
class SimulationTest : public physicstest::PhysicsFixture {};
} // namespace

TEST_F(SimulationTest, DroppedBoxSettlesOnTheFloorWithinTwoSeconds) {
    Floor();
    GameObject* box = Box("Crate", Vector3(0, 1.5f, 0), Vector3(0.3f, 0.2f, 0.4f));
    box->transform()->SetRotation(Quaternion::Euler(10, 20, 5));
    auto* body = box->AddComponent<Rigidbody>();
    body->AddForce(Vector3::down() * 3.0f, ForceMode::Impulse);

    int settledAt = -1;
    for (int frame = 1; frame <= 100 && settledAt < 0; ++frame) {
        Steps(1);
        if (frame > 10 && body->velocity().magnitude() < 0.05f) settledAt = frame;
    }
    ASSERT_GT(settledAt, 0) << "still moving after 2 s at " << body->velocity().magnitude();
    // Resting on the floor, not in it or through it.
    EXPECT_GT(box->transform()->position().y, 0.05f);
    EXPECT_LT(box->transform()->position().y, 0.3f);
}

TEST_F(SimulationTest, ImpulseIsVisibleInTheSameFrame) {
    GameObject* go = Box("Shoe", Vector3(0, 5, 0));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    body->SetIsKinematic(true);
    Steps(1);
    // What dropping a carried shoe does: physics on, then a push straight down.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(Vector3::down() * 30.0f, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().y, -15.0f, 1e-4f);
    body->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    // A continuous force only acts during the step.
    body->AddForce(Vector3(0, 0, 100), ForceMode::Force);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-6f);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 100.0f / 2.0f * StepTime, 1e-3f);
    EXPECT_LT(go->transform()->position().y, 5.0f);
}

TEST_F(SimulationTest, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    GameObject* go = Box("Carried", Vector3(0, 2, 0));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->AddForce(Vector3::up() * 10.0f, ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 2, 0));
    go->transform()->SetPosition(Vector3(1, 2, 3));
    Steps(1);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    body->MovePosition(Vector3(4, 2, 3));
    Steps(1);
    EXPECT_EQ(go->transform()->position(), Vector3(4, 2, 3));
}

TEST_F(SimulationTest, ChildCollidersFormOneBody) {
    Floor();
    GameObject* root = GameObject::Create("Shoe");
    root->transform()->SetPosition(Vector3(0, 1, 0));
    auto* body = root->AddComponent<Rigidbody>();
    Box("Heel", Vector3(-0.3f, 1, 0), Vector3(0.2f, 0.2f, 0.2f), root->transform());
    Box("Toe", Vector3(0.3f, 1, 0), Vector3(0.2f, 0.2f, 0.2f), root->transform());
    StepSeconds(2.0f, StepTime);
    // Both parts rest on the floor together: the root fell as one piece and stayed level.
    Transform* heel = root->transform()->Find("Heel");
    Transform* toe = root->transform()->Find("Toe");
    EXPECT_NEAR(heel->position().y, 0.1f, 0.03f);
    EXPECT_NEAR(toe->position().y, 0.1f, 0.03f);
    EXPECT_NEAR(Vector3::Distance(heel->position(), toe->position()), 0.6f, 1e-3f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
}

TEST_F(SimulationTest, IgnoredLayersPassThrough) {
    GameObject* floor = Floor();
    floor->SetLayer(8);
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(9);
    ball->transform()->SetPosition(Vector3(0, 1, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(8, 9, true);
    StepSeconds(1.0f, StepTime);
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(SimulationTest, CollisionEnterReportsTheOtherSideOnce) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<EventLog>();
    GameObject* box = Box("Crate", Vector3(0, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    box->AddComponent<Rigidbody>();
    auto* boxLog = box->AddComponent<EventLog>();
    StepSeconds(1.5f, StepTime);
    EXPECT_EQ(boxLog->events, (std::vector<std::string>{"hit:Floor"}));
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"hit:Crate"}));
    const Collision& hit = boxLog->collisions.front();
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, floor);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts.front().normal.y, 1.0f, 1e-3f); // from the floor towards the box
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);                 // the floor approached the falling box
    EXPECT_LT(floorLog->collisions.front().contacts.front().normal.y, -0.99f);
}

TEST_F(SimulationTest, RemovingTheRigidbodyLeavesAStaticCollider) {
    Floor();
    GameObject* box = Box("Crate", Vector3(0, 3, 0));
    auto* body = box->AddComponent<Rigidbody>();
    Steps(10);
    const float y = box->transform()->position().y;
    EXPECT_LT(y, 3.0f);
    Object::DestroyImmediate(body);
    Steps(10);
    EXPECT_EQ(box->transform()->position().y, y);
    // Something dropped onto it now lands on it.
    GameObject* top = Box("Top", Vector3(0, y + 2.0f, 0), Vector3(0.5f, 0.5f, 0.5f));
    top->AddComponent<Rigidbody>();
    StepSeconds(2.0f, StepTime);
    EXPECT_NEAR(top->transform()->position().y, y + 0.5f + 0.25f, 0.05f);
}

// A shoe's model turns into its straight pose under the body while the body falls: the body's
// centre of mass and inertia follow the parts, so it lands and rests on them flat, turned by nothing
// but the contacts of a straight shape.
TEST_F(SimulationTest, AChildColliderTurningUnderAFallingBodyDoesNotSpinIt) {
    Floor();
    GameObject* root = GameObject::Create("Shoe");
    root->transform()->SetPosition(Vector3(0, 2, 0));
    auto* body = root->AddComponent<Rigidbody>();
    // Heel and toe on the model, which pivots at the root: upright at first, lying along x at the end.
    GameObject* model = GameObject::Create("Model", root->transform());
    Box("Heel", Vector3(0.2f, 2, 0), Vector3(0.2f, 0.2f, 0.2f), model->transform());
    Box("Toe", Vector3(0.6f, 2, 0), Vector3(0.2f, 0.2f, 0.2f), model->transform());
    model->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Steps(1);
    constexpr int TurnFrames = 10;
    float fastestSpin = 0.0f;
    for (int frame = 1; frame <= 100; ++frame) {
        if (frame <= TurnFrames)
            model->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90.0f * (1.0f - static_cast<float>(frame) / TurnFrames)));
        Steps(1);
        fastestSpin = std::max(fastestSpin, body->angularVelocity().magnitude());
    }
    EXPECT_NEAR(body->centerOfMass().x, 0.4f, 1e-3f) << "the centre of mass stayed where the upright parts had it";
    EXPECT_NEAR(body->centerOfMass().y, 0.0f, 1e-3f);
    EXPECT_LT(fastestSpin, 0.05f);
    EXPECT_LT(Quaternion::Angle(root->transform()->rotation(), Quaternion::identity()), 0.5f);
    Transform* heel = root->transform()->Find("Model/Heel");
    Transform* toe = root->transform()->Find("Model/Toe");
    EXPECT_NEAR(heel->position().y, 0.1f, 0.03f);
    EXPECT_NEAR(toe->position().y, 0.1f, 0.03f);
}
