/*
 * Runs small scene components through the fixture's simulated frames and checks what they leave
 * behind: label text, sample averages, rotations, positions, spawn points and animator state. A
 * typical test creates a GameObject, adds the component, sets its fields and calls Step with a
 * frame count and, where time matters, a fixed delta. Many expected values follow from those two
 * numbers, so a changed step count means working them out again. Prefab registration outlives a
 * scene object, so the test that registers a prefab also removes it.
 */
#include "framework/Scene/RehydrateAnimator.h"
#include "framework/Scene/SceneUtilities.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using namespace Kestrion::Utils;

class SceneUtilityTest : public testsupport::SceneFixture {};

TEST_F(SceneUtilityTest, SpawnerCountsAndDespawnsTheNewestFirst) {
    Prefabs::Register("TestCrate", [](Transform* parent) { return GameObject::Create("Crate", parent); });
    GameObject* owner = GameObject::Create("Spawner");
    auto* spawner = owner->AddComponent<PrefabSpawner>();
    auto* label = GameObject::Create("Count")->AddComponent<Text>();
    spawner->prefabCounter = label;
    spawner->prefab = "TestCrate";

    // Despawning with nothing spawned has to be harmless. The label is not written either: it
    // keeps its empty text instead of turning to "0".
    spawner->Despawn();
    EXPECT_TRUE(spawner->Spawned().empty());
    EXPECT_EQ(label->text(), "");
    for (int i = 0; i < 3; ++i) spawner->Spawn();
    // back() is the newest instance. A Ref can still be tested once its object is destroyed, which
    // a raw pointer could not.
    Ref<GameObject> third = spawner->Spawned().back();
    spawner->Despawn();
    // Gives a deferred destruction a frame to take effect before the Ref is tested.
    Step();
    EXPECT_EQ(spawner->Spawned().size(), 2u);
    EXPECT_EQ(label->text(), "2");
    EXPECT_FALSE(third) << "the third instance is destroyed";
    Prefabs::Unregister("TestCrate");
}

TEST_F(SceneUtilityTest, MouseLookAveragesAWindowAndNeverDividesByZero) {
    // A window of n keeps n - 1 samples but at least one: 20 leaves 19 and 2 leaves 1. For 1, 0
    // and -5 the newest sample stays, since an emptied list would make the average 0 / 0.
    struct Case {
        float frameCounter;
        std::size_t samplesAfter30;
    } cases[] = {{20.0f, 19u}, {2.0f, 1u}, {1.0f, 1u}, {0.0f, 1u}, {-5.0f, 1u}};
    for (const Case& c : cases) {
        auto* look = GameObject::Create("Look")->AddComponent<SmoothMouseLook>();
        look->frameCounter = c.frameCounter;
        look->mouseAxes = [] { return Vector2(1.0f, 0.5f); };
        Step(30);
        EXPECT_EQ(look->SampleCountX(), c.samplesAfter30) << c.frameCounter;
        EXPECT_TRUE(std::isfinite(look->AverageX())) << c.frameCounter;
        EXPECT_TRUE(std::isfinite(look->transform()->localRotation().w)) << c.frameCounter;
        // With one sample left the average equals the latest angle: 30 frames at 2 degrees each
        // give 60, still below the wrap at 360.
        if (c.samplesAfter30 == 1u) {
            EXPECT_FLOAT_EQ(look->AverageX(), std::fmod(30.0f * 2.0f, 360.0f)) << "just the newest sample";
        }
    }
    // A window of 20 over angles 2, 4, ... 60 averages the 19 newest (24 .. 60).
    auto* look = GameObject::Create("Look")->AddComponent<SmoothMouseLook>();
    look->mouseAxes = [] { return Vector2(1.0f, 0.0f); };
    Step(30);
    EXPECT_FLOAT_EQ(look->AverageX(), (24.0f + 60.0f) / 2.0f);
    // Whole turns are taken off before the limits apply: -400 becomes -40, which lies within the
    // range, while 100 needs no wrapping and is cut to 60.
    EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(-400.0f, -360.0f, 360.0f), -40.0f);
    EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(100.0f, -60.0f, 60.0f), 60.0f);
}

TEST_F(SceneUtilityTest, FrameTimeLabelIsReadableFromTheFirstFrame) {
    // A zero delta has no frame rate, so the label shows 0 fps instead of dividing by it.
    EXPECT_EQ(FPSDisplay::Label(0.0f), "0.0 ms (0 fps)");
    EXPECT_EQ(FPSDisplay::Label(1.0f / 60.0f), "16.7 ms (60 fps)");
    auto* label = GameObject::Create("Fps")->AddComponent<Text>();
    auto* display = label->gameObject()->AddComponent<FPSDisplay>();
    display->UIElement = label;
    Step(1, 0.0f);
    EXPECT_EQ(label->text(), "0.0 ms (0 fps)");
    // 200 equal frames leave room for a smoothed delta to settle at 0.02 s, which is 20.0 ms and 1
    // / 0.02 = 50 fps.
    Step(200, 0.02f);
    EXPECT_EQ(label->text(), "20.0 ms (50 fps)");
}

TEST_F(SceneUtilityTest, SpinMakesAFullTurnEveryTenSeconds) {
    auto* spin = GameObject::Create("Spinner")->AddComponent<Spin>();
    Step(300, 1.0f / 60.0f); // 5 s: half a turn
    // A full turn in 10 s is 36 degrees per second, so 5 s give 180. Half a turn is the same
    // rotation either way round, so the direction of spin is not tested.
    EXPECT_NEAR(Quaternion::Angle(spin->transform()->rotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.5f);
    Step(300, 1.0f / 60.0f);
    EXPECT_NEAR(Quaternion::Angle(spin->transform()->rotation(), Quaternion::identity()), 0.0f, 0.5f);
}

TEST_F(SceneUtilityTest, BobStaysWithinItsAmplitudeAndNeverMovesSideways) {
    GameObject* go = GameObject::Create("Bob");
    go->transform()->SetPosition(Vector3(2, 5, -1));
    go->AddComponent<SmoothBob>();
    // Both start far outside the path, so the first sample replaces them.
    float low = 100.0f, high = -100.0f;
    for (int i = 0; i < 800; ++i) {
        Step();
        const Vector3 p = go->transform()->position();
        EXPECT_FLOAT_EQ(p.x, 2.0f);
        EXPECT_FLOAT_EQ(p.z, -1.0f);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // The object started at y = 5 with an amplitude of 1, so it has to stay between 4 and 6.
    EXPECT_GE(low, 4.0f - 1e-4f);
    EXPECT_LE(high, 6.0f + 1e-4f);
    // The bounds alone would also hold for an object that never moved; these two need it to come
    // near both ends.
    EXPECT_LT(low, 4.1f);
    EXPECT_GT(high, 5.9f);
}

TEST_F(SceneUtilityTest, GizmosDrawNothingInTheRunningGame) {
    GameObject* go = GameObject::Create("Zones");
    std::vector<GizmoShape> shapes;
    go->AddComponent<CubeSpawnZone>()->OnDrawGizmos(shapes);
    go->AddComponent<SphereSpawnZone>()->OnDrawGizmos(shapes);
    go->AddComponent<DrawGizmo>()->OnDrawGizmos(shapes);
    EXPECT_TRUE(shapes.empty());
    // Moved off the origin so that spawn points which ignored the object's position would fail the
    // checks below.
    go->transform()->SetPosition(Vector3(10, 0, 0));
    for (int i = 0; i < 50; ++i) {
        const Vector3 cube = go->GetComponent<CubeSpawnZone>()->SpawnPoint();
        EXPECT_LE(std::fabs(cube.x - 10.0f), 0.5f);
        const Vector3 ball = go->GetComponent<SphereSpawnZone>()->SpawnPoint();
        EXPECT_LE((ball - Vector3(10, 0, 0)).magnitude(), 1.0f + 1e-5f);
    }
}

TEST_F(SceneUtilityTest, RehydratedAnimatorResumesItsStateAndTriggers) {
    // Walk is not the entry state, so finding it after reactivation shows a restored state, not a
    // restart. The sole way from Walk to Idle is the Go trigger.
    const char* controller = R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Speed", "type": "float"}],
      "layers": [{"name": "Base Layer", "entry": "Idle",
        "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}},
                   {"name": "Walk", "clip": {"length": 2, "loop": true}}],
        "transitions": [{"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Go", "mode": "If"}]}]}]
    })";
    GameObject* go = GameObject::Create("Walker");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(controller, "walker.json"));
    auto* keeper = go->AddComponent<RehydrateAnimator>();
    animator->Play("Walk", 0, 0.0f);
    Step(60, 1.0f / 60.0f); // a second into a two-second state
    animator->SetFloat("Speed", 3.5f);
    // About 0.5, as one second of a two-second clip has played.
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    go->SetActive(false);
    EXPECT_EQ(keeper->StoredLayers(), 1u);
    go->SetActive(true);
    // A zero-length frame updates the animator without moving the clip on, so the time can be
    // compared with the one from before.
    Step(1, 0.0f);
    const AnimatorStateInfo after = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(after.IsName("Walk"));
    EXPECT_NEAR(after.normalizedTime, before, 0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f);

    animator->SetTrigger("Go");
    // No frame runs between setting the trigger and deactivating, so the transition has not
    // consumed it yet and it has to survive the round trip.
    go->SetActive(false);
    go->SetActive(true);
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the stored trigger fired again";
}

} // namespace
