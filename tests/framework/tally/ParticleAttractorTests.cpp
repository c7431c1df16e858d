/*
 * Checks how particles are pulled to a target and how their arrivals feed a counter. The fixture
 * builds a silent particle system and an attractor; tests emit particles by hand, start the
 * attraction and step frames while callbacks record arrivals and completion. The second fixture
 * builds on the first and wires a helper between system, attractor and counter, so its tests cover
 * the whole path from emission to label. Attraction has to start after the first particles are
 * emitted, because an empty system finishes at once.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Tally/ParticleAttractor.h"
#include "framework/Tally/TallyCounter.h"
#include "framework/Tally/TallyParticleHelper.h"
#include "tests/support/SceneFixture.h"

#include <vector>

using Kestrion::UI::ParticleAttractor;
using Kestrion::UI::TallyCounter;
using Kestrion::UI::TallyParticleHelper;

namespace {

class ParticleAttractorTest : public testsupport::SceneFixture {
protected:
    // Emission, shape and start speed are switched off so that particles exist only where a test
    // puts them and move only by attraction. The 10 s lifetime exceeds the longest run here, 100
    // frames of 0.05 s, so a particle that disappears has arrived and not expired.
    void SetUp() override {
        SceneFixture::SetUp();
        auto* systemObject = engine::GameObject::Create("Coins");
        system = systemObject->AddComponent<engine::ParticleSystem>();
        system->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        system->main.startLifetime = 10.0f;
        system->main.startSpeed = 0.0f;
        system->main.playOnAwake = false;
        system->emission.enabled = false;
        system->shape.enabled = false;

        auto* attractorObject = engine::GameObject::Create("Target");
        attractorObject->transform()->SetPosition(engine::Vector3(4.0f, 2.0f, 0.0f));
        attractor = attractorObject->AddComponent<ParticleAttractor>();
        attractor->moveTime = 1.0f;
        // Without random spread each particle travels for exactly moveTime, which lets tests
        // predict positions at a given frame.
        attractor->randomRange = 0.0f;
    }

    // The explicit seed lets a test recognise a particle later, or provoke a clash between two.
    void EmitAt(const engine::Vector3& position, std::uint32_t seed) {
        engine::ParticleSystem::EmitParams params;
        params.position = position;
        params.randomSeed = seed;
        system->Emit(params, 1);
    }

    // Returns a snapshot; call it again after stepping to see new positions.
    std::vector<engine::Particle> Live() const {
        std::vector<engine::Particle> out;
        system->GetParticles(out);
        return out;
    }

    engine::ParticleSystem* system = nullptr;
    ParticleAttractor* attractor = nullptr;
    // Must match the attractor position set in SetUp, since expected paths are computed from it.
    const engine::Vector3 target{4.0f, 2.0f, 0.0f};
};

TEST_F(ParticleAttractorTest, MovesParticlesAlongTheCurveAndReportsEachArrival) {
    EmitAt(engine::Vector3(0, 0, 0), 1);
    EmitAt(engine::Vector3(0, 10, 0), 2);
    std::vector<std::pair<float, float>> reports;
    int finished = 0;
    attractor->AttractSystem(
        system, [&](float ratio, float total) { reports.emplace_back(ratio, total); }, [&] { ++finished; });

    // The first pass runs at the call, before any frame time has passed; the sixth frame places the
    // particles with 0.5 s elapsed, half way along the straight curve.
    Step(6, 0.1f);
    auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    for (const auto& particle : live) {
        // The seed tells which start point belongs to the particle, so the order of the list does
        // not matter. The half-way points are (2, 1, 0) and (2, 6, 0).
        const engine::Vector3 start =
            particle.randomSeed == 1 ? engine::Vector3(0, 0, 0) : engine::Vector3(0, 10, 0);
        const engine::Vector3 halfWay = start + (target - start) * 0.5f;
        EXPECT_NEAR(engine::Vector3::Distance(particle.position, halfWay), 0.0f, 1e-3f)
            << particle.randomSeed;
    }
    EXPECT_TRUE(reports.empty());

    // Fourteen frames in all bring the elapsed time to 1.3 s, past the travel time of 1 s.
    Step(8, 0.1f);
    ASSERT_EQ(reports.size(), 2u);
    // The ratio is arrivals so far over the total: 1 / 2, then 2 / 2. Both particles land at the
    // same time but are still reported one by one.
    EXPECT_FLOAT_EQ(reports[0].first, 0.5f);
    EXPECT_FLOAT_EQ(reports[1].first, 1.0f);
    EXPECT_FLOAT_EQ(reports[1].second, 2.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleAttractorTest, EmptySystemFinishesAtOnce) {
    int finished = 0;
    // No Step follows: with nothing to move, completion is called before AttractSystem returns.
    attractor->AttractSystem(system, nullptr, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
}

TEST_F(ParticleAttractorTest, TargetIsWhereTheAttractorStoodAtTheStart) {
    EmitAt(engine::Vector3(0, 0, 0), 1);
    attractor->AttractSystem(system, nullptr, nullptr);
    // Moving the attractor after the start must not bend the path; the particle still heads for
    // (4, 2, 0) and is at (2, 1, 0) half way.
    attractor->transform()->SetPosition(engine::Vector3(-50, 0, 0));
    Step(6, 0.1f);
    auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(engine::Vector3::Distance(live[0].position, target * 0.5f), 0.0f, 1e-3f);
}

TEST_F(ParticleAttractorTest, SameSeedsGetSeparateTravelTimes) {
    attractor->randomRange = 0.5f;
    std::vector<float> draws = {0.0f, 1.0f, 0.5f}; // travel times 0.5 s, 1.5 s, 1.0 s
    std::size_t next = 0;
    // The source replaces the engine-wide random numbers and refers to this test's local
    // variables, so it must be removed before they go out of scope.
    engine::Random::SetSource([&] { return draws[next++ % draws.size()]; });
    EmitAt(engine::Vector3(0, 0, 0), 7);
    EmitAt(engine::Vector3(0, 0, 0), 7);
    EmitAt(engine::Vector3(0, 0, 0), 8); // collides with the raised seed of the second one
    std::vector<float> arrivals;
    float now = 0.0f;
    attractor->AttractSystem(
        system, [&](float, float) { arrivals.push_back(now); }, nullptr);
    std::vector<std::uint32_t> seeds;
    for (const auto& particle : Live())
        seeds.push_back(particle.randomSeed);
    // Seeds are made unique during the call: the second 7 is raised to 8, which pushes the third
    // particle from 8 to 9.
    EXPECT_EQ(seeds, (std::vector<std::uint32_t>{7, 8, 9}));
    for (int i = 0; i < 20; ++i) {
        Step(1, 0.1f);
        now += 0.1f;
    }
    // Comes before the assertion below, because a failed ASSERT leaves the test at once and would
    // skip the reset.
    engine::Random::SetSource(nullptr);
    ASSERT_EQ(arrivals.size(), 3u);
    // Strictly rising times mean three different frames, at roughly 0.5, 1.0 and 1.5 s.
    EXPECT_LT(arrivals[0], arrivals[1]);
    EXPECT_LT(arrivals[1], arrivals[2]);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleAttractorTest, LocalSpaceSystemMeetsTheWorldTarget) {
    system->main.simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
    system->transform()->SetPosition(engine::Vector3(10, 0, 0));
    EmitAt(engine::Vector3(0, 0, 0), 1);
    attractor->AttractSystem(system, nullptr, nullptr);
    Step(6, 0.1f);
    auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    // The particle's own position is relative to the system at x = 10, so it is converted first.
    // Half way from (10, 0, 0) to the target is (7, 1, 0).
    const engine::Vector3 world = system->WorldPosition(live[0]);
    const engine::Vector3 halfWay = engine::Vector3(10, 0, 0) + (target - engine::Vector3(10, 0, 0)) * 0.5f;
    EXPECT_NEAR(engine::Vector3::Distance(world, halfWay), 0.0f, 1e-3f);
}

TEST_F(ParticleAttractorTest, ParticlesEmittedLaterAreAttractedToo) {
    EmitAt(engine::Vector3(0, 0, 0), 1);
    int collected = 0;
    int finished = 0;
    attractor->AttractSystem(
        system, [&](float, float) { ++collected; }, [&] { ++finished; });
    Step(3, 0.1f);
    // Emitted about 0.3 s in, while the first particle is still on its way, so the attraction is
    // still running. Completion has to wait for both and come once.
    EmitAt(engine::Vector3(0, 5, 0), 99);
    Step(30, 0.1f);
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(finished, 1);
}

class TallyParticleHelperTest : public ParticleAttractorTest {
protected:
    // The base set-up runs first because the helper is handed the system and attractor it creates.
    void SetUp() override {
        ParticleAttractorTest::SetUp();
        auto* counterObject = engine::GameObject::Create("Counter");
        counterObject->AddComponent<engine::RectTransform>();
        label = counterObject->AddComponent<engine::Text>();
        counter = counterObject->AddComponent<TallyCounter>();
        counter->SetTallyLabel(label);
        helper = engine::GameObject::Create("Helper")->AddComponent<TallyParticleHelper>();
        helper->SetCounter(counter);
        helper->SetAttractor(attractor);
        helper->SetParticleSystem(system);
    }

    engine::Text* label = nullptr;
    TallyCounter* counter = nullptr;
    TallyParticleHelper* helper = nullptr;
};

TEST_F(TallyParticleHelperTest, TenParticlesAddTenAndHitFirstOnce) {
    // Spreads travel times between 0.9 and 1.1 s, so the ten particles need not land together.
    attractor->randomRange = 0.1f;
    helper->SetTips(0);
    helper->EmitParticlesFromPosition(10, engine::Vector3(0, 0, 0));
    ASSERT_EQ(system->particleCount(), 10);
    int firstHits = 0;
    int completes = 0;
    helper->AttractParticles([&] { ++completes; }, [&] { ++firstHits; }, true);
    // 5 s cover the slowest flight and leave the counter time to reach its final value.
    Step(100, 0.05f);
    EXPECT_EQ(firstHits, 1);
    EXPECT_EQ(completes, 1);
    // Starting from 0, each arrival adds one.
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 10.0f);
    EXPECT_EQ(label->text(), "10");
}

TEST_F(TallyParticleHelperTest, WithoutAddToTallyTheCounterStays) {
    helper->SetTips(5);
    helper->EmitParticles(3);
    int completes = 0;
    helper->AttractParticles([&] { ++completes; }, nullptr, false);
    // 3 s are ample for a 1 s flight. Completion still fires, but the value stays at 5 and does
    // not become 8.
    Step(60, 0.05f);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(counter->CurrentValue(), 5.0f);
}

TEST_F(TallyParticleHelperTest, SetColorChangesStartColour) {
    // Set before emitting, because the start colour is given to a particle at its birth.
    helper->SetColor(engine::Color(1, 0, 0, 1));
    helper->EmitParticles(1);
    auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_FLOAT_EQ(live[0].startColor.g, 0.0f);
}

} // namespace
