/*
 * Checks a particle system by advancing it in fixed 0.1 s steps and comparing counts, states and
 * positions with values worked out by hand. Each test starts from a system that emits nothing by
 * itself and whose particles stand still and live one second, then turns on just the feature it
 * needs. Particles come from direct Emit calls or from emission while playing; Step ages them, and
 * the tests read back a count or a filled list.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using namespace engine;

constexpr float kDt = 0.1f;

class ParticleTest : public testsupport::SceneFixture {
protected:
    // A quiet system: no emission of its own, fixed lifetime, seeded.
    ParticleSystem* MakeSystem(const char* name = "Coins", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // Kept inactive while it is configured, because activation acts on playOnAwake: the
        // settings, including the fixed seed, must be in place before SetActive(true).
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 0.0f;
        ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->emission.rateOverTime = 0.0f;
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 1234;
        go->SetActive(true);
        return ps;
    }
};

// The second call asks for five more, but only three places are left under the cap of 8, so the
// request is cut short rather than refused.
TEST_F(ParticleTest, EmitAddsParticlesUpToTheCap) {
    auto* ps = MakeSystem();
    ps->main.maxParticles = 8;
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 8);
}

// Nine steps reach 0.9 s of a 1.0 s lifetime and eleven reach 1.1 s. The exact end is avoided
// because repeated sums of 0.1f are not exactly 1. Play is not called, so emitted particles must
// age without it.
TEST_F(ParticleTest, ParticlesExpireAtTheEndOfTheirLifetime) {
    auto* ps = MakeSystem();
    ps->Emit(3);
    Step(9, kDt);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->IsAlive());
    Step(2, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, GetAndSetParticlesRoundTrip) {
    auto* ps = MakeSystem();
    ps->Emit(4);
    std::vector<Particle> list;
    ASSERT_EQ(ps->GetParticles(list), 4);
    std::set<std::uint32_t> seeds;
    for (auto& p : list)
        seeds.insert(p.randomSeed);
    // A set drops duplicates, so four entries mean that each particle got its own seed.
    EXPECT_EQ(seeds.size(), 4u);

    // The edits touch only the local list until SetParticles hands it back. A particle with no
    // lifetime left still counts among the four read back, and goes only when the next step runs,
    // leaving three.
    list[0].position = Vector3(5, 6, 7);
    list[1].remainingLifetime = 0.0f; // collected: removed at the next step
    ps->SetParticles(list);
    std::vector<Particle> back;
    ps->GetParticles(back);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].position, Vector3(5, 6, 7));
    EXPECT_EQ(back[0].randomSeed, list[0].randomSeed);
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 3);
}

// Both systems share the seed 1234 and get the same calls in the same order, so random speeds and
// sphere positions must agree exactly. An extra random draw in one of them would shift all its
// later values.
TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    auto* a = MakeSystem("A");
    auto* b = MakeSystem("B");
    for (auto* ps : {a, b}) {
        ps->main.startSpeed = ParticleSystem::MinMaxFloat::Between(1.0f, 3.0f);
        ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
        ps->Play(false);
        ps->Emit(6);
    }
    Step(3, kDt);
    std::vector<Particle> pa, pb;
    a->GetParticles(pa);
    b->GetParticles(pb);
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].position, pb[i].position);
        EXPECT_EQ(pa[i].randomSeed, pb[i].randomSeed);
    }
}

// Half a second at 10 per second gives 5, plus the burst of 5. By 1.0 s the rate has given 10; the
// eleventh step adds the second burst and one more by rate, 21 in total. The 10 s lifetime keeps
// expiry out of the sums.
TEST_F(ParticleTest, RateAndBurstsEmitWhilePlaying) {
    auto* ps = MakeSystem();
    ps->main.duration = 1.0f;
    ps->main.looping = true;
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 10.0f;
    ps->emission.bursts = {ParticleSystem::Burst{0.0f, 5}};
    ps->Play();
    Step(5, kDt);
    EXPECT_EQ(ps->particleCount(), 5 + 5);
    Step(5, kDt); // the second cycle starts with another burst on its first step
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 5 + 10 + 5 + 1);
}

// Emission ends at 0.5 s, but the burst lives for about a second. After 7 steps (0.7 s) the system
// no longer emits yet is alive; after 12 steps (1.2 s) the particles are gone and it counts as
// stopped.
TEST_F(ParticleTest, NonLoopingSystemStopsWhenItsParticlesAreGone) {
    auto* ps = MakeSystem();
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    ps->emission.bursts = {ParticleSystem::Burst{0.0f, 3}};
    ps->Play();
    Step(1, kDt);
    EXPECT_TRUE(ps->isPlaying());
    Step(6, kDt); // emission over, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive(false));
    Step(5, kDt);
    EXPECT_FALSE(ps->IsAlive(false));
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, StopLetsParticlesFinishOrClearsThem) {
    auto* ps = MakeSystem();
    ps->emission.rateOverTime = 20.0f;
    ps->Play();
    Step(2, kDt);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    // The particles are at most 0.3 s old after the next step, so none can expire: an unchanged
    // count shows that emission has ended.
    const int left = ps->particleCount();
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), left);
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

// The parent emits nothing and its 0.05 s duration is over within one step, so by itself it is
// dead. Its child, started by the same Play(true), still holds two particles, and these alone keep
// IsAlive(true) true.
TEST_F(ParticleTest, IsAliveWithChildrenAndPlayWithChildren) {
    auto* parent = MakeSystem("Burst");
    parent->main.looping = false;
    parent->main.duration = 0.05f;
    auto* child = MakeSystem("Sparks", parent->transform());
    child->emission.bursts = {ParticleSystem::Burst{0.0f, 2}};
    child->main.looping = false;
    child->main.duration = 0.2f;
    parent->Play(true);
    Step(1, kDt);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 2);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
}

TEST_F(ParticleTest, PauseFreezesParticles) {
    auto* ps = MakeSystem();
    ps->main.startSpeed = 1.0f;
    // Without a shape the particle starts at the system's origin and moves along +z, which makes
    // its position predictable.
    ps->shape.enabled = false;
    ps->Emit(1);
    ps->Pause();
    Step(5, kDt);
    std::vector<Particle> list;
    ps->GetParticles(list);
    EXPECT_EQ(list[0].position, Vector3::zero());
    EXPECT_FLOAT_EQ(list[0].remainingLifetime, 1.0f);
    // Play resumes the frozen particle instead of starting afresh: two steps at speed 1 move it
    // 0.2 along z.
    ps->Play();
    Step(2, kDt);
    ps->GetParticles(list);
    EXPECT_NEAR(list[0].position.z, 0.2f, 1e-4f);
}

// Velocity is updated before position: one step gives -9.81 * 0.1 = -0.981, then -0.981 * 0.1 =
// -0.0981 in y. Moving first would leave y at 0. The x of 10 comes from the transform, as a
// local-space particle is drawn relative to it.
TEST_F(ParticleTest, GravityAndLocalSpaceRendering) {
    auto* ps = MakeSystem();
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps->main.gravityModifier = 1.0f;
    ps->shape.enabled = false;
    ps->transform()->SetPosition(Vector3(10, 0, 0));
    ps->Emit(1);
    Step(1, kDt);
    std::vector<ParticleSystem::RenderParticle> drawn;
    ps->GetRenderParticles(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(drawn[0].position.y, -0.0981f, 1e-4f);
}

TEST_F(ParticleTest, EmitParamsOverrideAndShapeAroundAPosition) {
    auto* ps = MakeSystem();
    ps->shape.shapeType = ParticleSystem::ShapeType::Box;
    ps->shape.scale = Vector3(2, 2, 2);
    ParticleSystem::EmitParams params;
    params.position = Vector3(100, 0, 0);
    params.startColor = Color::red();
    // Makes the given position the centre of the shape instead of the exact spawn point. The box
    // is 2 wide, so x may lie up to 1 either side of 100.
    params.applyShapeToPosition = true;
    ps->Emit(params, 20);
    std::vector<Particle> list;
    ps->GetParticles(list);
    for (const auto& p : list) {
        EXPECT_NEAR(p.position.x, 100.0f, 1.0f + 1e-4f);
        EXPECT_EQ(p.startColor, Color::red());
    }
}

TEST_F(ParticleTest, DeactivationClearsAndPlayOnAwakeRestarts) {
    auto* ps = MakeSystem();
    // The system is already active, so this has no effect until it is activated again below.
    ps->main.playOnAwake = true;
    ps->emission.rateOverTime = 10.0f;
    ps->Emit(3);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

// Five steps bring the particle to half its life: alpha falling from 1 to 0 reads 0.5, and size
// rising from 1 to 3 reads 2.
TEST_F(ParticleTest, ColourAndSizeOverLifetime) {
    auto* ps = MakeSystem();
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.keys = {{0.0f, Color::white()}, {1.0f, Color(1, 1, 1, 0)}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
    ps->Emit(1);
    Step(5, kDt);
    std::vector<Particle> list;
    ps->GetParticles(list);
    EXPECT_NEAR(ps->GetCurrentColor(list[0]).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->GetCurrentSize(list[0]), 2.0f, 1e-3f);
}

} // namespace
