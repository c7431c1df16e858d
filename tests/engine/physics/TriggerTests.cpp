/*
 * Checks which enter and exit messages a trigger box and a body made of several colliders log as
 * parts cross the box's faces, get disabled or are destroyed. The fixture puts a trigger box
 * spanning -1..1 on each axis at the origin and parks a kinematic shoe with two child boxes at x
 * 5, with an event log on both sides. A test moves the shoe, runs a step and compares a log with
 * the full expected list, so order and repeats count as much as content. Logs keep growing through
 * a test, so one that wants only the later events clears them first.
 */
#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

using namespace engine;
using physicstest::EventLog;

namespace {

class TriggerTest : public physicstest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        volume = Box("BoxVolume", Vector3::zero(), Vector3(2, 2, 2));
        volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
        volumeLog = volume->AddComponent<EventLog>();
        // A carried shoe: kinematic root, colliders on children.
        shoe = GameObject::Create("Shoe");
        shoe->transform()->SetPosition(Vector3(5, 0, 0));
        body = shoe->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        shoeLog = shoe->AddComponent<EventLog>();
        // Box takes world positions, so the root has to be placed before its parts: with the shoe
        // at x 5, the heel ends up 0.6 behind it along z and the toe 0.6 ahead.
        heel = Box("Heel", Vector3(5, 0, -0.6f), Vector3(0.4f, 0.4f, 0.4f), shoe->transform());
        toe = Box("Toe", Vector3(5, 0, 0.6f), Vector3(0.4f, 0.4f, 0.4f), shoe->transform());
        // One step with the shoe well outside the volume, so a test starts from a settled world
        // with nothing logged.
        Steps(1);
    }

    // Moves the root, and with it both parts, then runs one step so that the logs can be read
    // right after the call.
    void MoveShoe(const Vector3& position) {
        shoe->transform()->SetPosition(position);
        Steps(1);
    }

    GameObject* volume = nullptr;
    EventLog* volumeLog = nullptr;
    GameObject* shoe = nullptr;
    Rigidbody* body = nullptr;
    EventLog* shoeLog = nullptr;
    GameObject* heel = nullptr;
    GameObject* toe = nullptr;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(TriggerTest, EnterAndExitNameTheChildColliderThatCrossed) {
    EXPECT_TRUE(volumeLog->events.empty());
    // Only the heel reaches into the volume: it spans x 0.9..1.3, z 0..0.4; the toe is at z 1.2..1.6.
    MoveShoe(Vector3(1.1f, 0, 0.8f));
    EXPECT_EQ(volumeLog->events, (Events{"enter:Heel"}));
    EXPECT_EQ(shoeLog->events, (Events{"enter:BoxVolume"})); // the rigid body's object hears it
    // At the origin the heel spans z -0.8..-0.4 and the toe 0.4..0.8, both inside. The heel was in
    // already, so only the toe adds an enter.
    MoveShoe(Vector3(0, 0, 0));
    EXPECT_EQ(volumeLog->events, (Events{"enter:Heel", "enter:Toe"}));
    Steps(3); // staying inside sends nothing
    EXPECT_EQ(volumeLog->events.size(), 2u);
    MoveShoe(Vector3(5, 0, 0));
    EXPECT_EQ(volumeLog->events, (Events{"enter:Heel", "enter:Toe", "exit:Heel", "exit:Toe"}));
    // The shoe hears one message per child collider, not per body: two enters and two exits.
    EXPECT_EQ(shoeLog->events.size(), 4u);
}

TEST_F(TriggerTest, DisablingAColliderInsideSendsExitAtOnce) {
    MoveShoe(Vector3::zero());
    ASSERT_EQ(volumeLog->events.size(), 2u);
    volumeLog->events.clear();
    shoeLog->events.clear();

    // No step runs between this call and the checks, so the exit has to be sent from within
    // SetEnabled itself.
    heel->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(volumeLog->events, (Events{"exit:Heel"}));
    EXPECT_EQ(shoeLog->events, (Events{"exit:BoxVolume"}));
    Steps(2);
    EXPECT_EQ(volumeLog->events.size(), 1u); // no second exit from the step

    // Coming back is checked only after a step, unlike the exit above.
    heel->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(volumeLog->events, (Events{"exit:Heel", "enter:Heel"}));
}

TEST_F(TriggerTest, DeactivatedOrDestroyedCollidersLeaveTheCount) {
    // The "shoes in the box" bookkeeping: +1 on enter, -1 on exit must end at zero.
    MoveShoe(Vector3::zero());
    toe->SetActive(false);
    // The expected list has the toe leaving before the heel, which is the order of these two calls
    // and not the order of entering.
    Object::Destroy(heel);
    Steps(1);
    int inside = 0;
    // rfind with position 0 is a prefix test. An event that does not start with "enter:" counts as
    // -1, so two enters and two exits give 0.
    for (const std::string& e : volumeLog->events)
        inside += e.rfind("enter:", 0) == 0 ? 1 : -1;
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(volumeLog->events, (Events{"enter:Heel", "enter:Toe", "exit:Toe", "exit:Heel"}));
}

TEST_F(TriggerTest, DisablingTheTriggerTellsThoseInside) {
    MoveShoe(Vector3::zero());
    shoeLog->events.clear();
    volume->GetComponent<BoxCollider>()->SetEnabled(false);
    // Heel and toe were both inside, so the one body hears the exit twice.
    EXPECT_EQ(shoeLog->events, (Events{"exit:BoxVolume", "exit:BoxVolume"}));
}

TEST_F(TriggerTest, ColliderAndBodyOnOneObjectHearOnce) {
    GameObject* ball = Box("Ball", Vector3(5, 5, 5), Vector3(0.5f, 0.5f, 0.5f));
    ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Collider and body share this object, so a message for either one would land in the same log;
    // a single entry shows it is not delivered twice.
    auto* log = ball->AddComponent<EventLog>();
    Steps(1);
    ball->transform()->SetPosition(Vector3::zero());
    Steps(1);
    EXPECT_EQ(log->events, (Events{"enter:BoxVolume"}));
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerEachOther) {
    // The wall lies wholly inside the volume, but neither object has a Rigidbody, so the overlap
    // must stay silent.
    GameObject* wall = Box("Wall", Vector3::zero(), Vector3(0.5f, 0.5f, 0.5f));
    (void)wall;
    Steps(2);
    EXPECT_TRUE(volumeLog->events.empty());
}

TEST_F(TriggerTest, FallingBodyEntersATrigger) {
    GameObject* crate = Box("Crate", Vector3(0, 4, 0), Vector3(0.5f, 0.5f, 0.5f));
    crate->AddComponent<Rigidbody>();
    StepSeconds(1.0f, StepTime);
    // The crate's lower face starts at y 3.75 and the volume's top is at 1, so it has to fall 2.75
    // within the second. Only the first event is fixed; later ones are allowed.
    ASSERT_GE(volumeLog->events.size(), 1u);
    EXPECT_EQ(volumeLog->events.front(), "enter:Crate");
}

TEST_F(TriggerTest, MeshPartsOfABodyAreToldApart) {
    // Painting colliders: triangle meshes under the shoe's kinematic body, next to a box part.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.2f, -0.2f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}); // both sides
    for (const char* name : {"Lace", "Tongue"}) {
        GameObject* part = GameObject::Create(name, shoe->transform());
        // The first letter picks the height: the lace sits 0.6 above the root and the tongue 0.6
        // below. Both share one mesh, so only the collider tells them apart.
        part->transform()->SetLocalPosition(Vector3(0, name[0] == 'L' ? 0.6f : -0.6f, 0));
        part->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    }
    Steps(1);
    MoveShoe(Vector3(0, 1.6f, 0));  // tongue at y 0.8..1.2 reaches in; the rest is above
    MoveShoe(Vector3(0, -1.6f, 0)); // now only the lace, at y -1.2..-0.8
    // The last move swaps the two parts in a single step, and the list expects the exit before the
    // enter.
    EXPECT_EQ(volumeLog->events, (Events{"enter:Tongue", "exit:Tongue", "enter:Lace"}));
}
