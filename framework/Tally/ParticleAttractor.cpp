#include "framework/Tally/ParticleAttractor.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Kestrion::UI {

namespace {

struct StartState {
    engine::Vector3 position;
    float travelTime = 1.0f;
    float startElapsed = 0.0f; ///< attraction time at which the particle was first seen
};

// Particles are told apart by their seed, so every attracted particle needs a seed no other one has.
std::uint32_t UniqueSeed(std::uint32_t seed, const std::unordered_map<std::uint32_t, StartState>& taken) {
    while (taken.contains(seed))
        ++seed;
    return seed;
}

} // namespace

float ParticleAttractor::DrawTravelTime() const {
    return moveTime + engine::Random::Range(-randomRange, randomRange);
}

engine::RoutineHandle ParticleAttractor::AttractSystem(engine::ParticleSystem* system,
                                                       CollectOneCallback collectOneCallback,
                                                       FinishedCallback finishedCallback) {
    return StartCoroutine(Attract(engine::Ref<engine::ParticleSystem>(system), std::move(collectOneCallback),
                                  std::move(finishedCallback)));
}

engine::Routine ParticleAttractor::Attract(engine::Ref<engine::ParticleSystem> system,
                                           CollectOneCallback collectOneCallback,
                                           FinishedCallback finishedCallback) {
    std::vector<engine::Particle> particles;
    std::unordered_map<std::uint32_t, StartState> starts;
    int startCount = 0;
    int collected = 0;
    float elapsed = 0.0f;
    engine::Vector3 target = transform()->position();

    if (system) {
        system->GetParticles(particles);
        startCount = static_cast<int>(particles.size());
        for (auto& particle : particles) {
            particle.randomSeed = UniqueSeed(particle.randomSeed, starts);
            starts.emplace(particle.randomSeed, StartState{particle.position, DrawTravelTime(), 0.0f});
        }
        // Written back at once so that the raised seeds are the ones read on the next frames.
        system->SetParticles(particles);
        // Positions are in the system's simulation space; meet them there.
        if (system->main.simulationSpace == engine::ParticleSystem::SimulationSpace::Local) {
            target = system->transform()->InverseTransformPoint(target);
        }
    }

    while (true) {
        if (system) system->GetParticles(particles);
        // Arrived particles wait for the system's next step to be removed (a paused system keeps them).
        const bool anyLive =
            system && std::any_of(particles.begin(), particles.end(),
                                  [](const engine::Particle& p) { return p.remainingLifetime > 0.0f; });
        if (!anyLive) {
            if (finishedCallback) finishedCallback();
            co_return;
        }
        for (auto& particle : particles) {
            if (particle.remainingLifetime <= 0.0f) continue;
            auto found = starts.find(particle.randomSeed);
            if (found == starts.end()) {
                // Emitted after the attraction began: it travels from here, on its own clock.
                found = starts
                            .emplace(particle.randomSeed,
                                     StartState{particle.position, DrawTravelTime(), elapsed})
                            .first;
            }
            const StartState& start = found->second;
            const float travelTime = std::max(start.travelTime, 1e-4f);
            const float t =
                engine::Mathf::Clamp01(moveCurve.Evaluate((elapsed - start.startElapsed) / travelTime));
            particle.position = start.position + (target - start.position) * t;
            if (engine::Vector3::Distance(particle.position, target) < ArrivalDistance) {
                particle.remainingLifetime = 0.0f;
                ++collected;
                if (collectOneCallback) {
                    collectOneCallback(startCount > 0
                                           ? static_cast<float>(collected) / static_cast<float>(startCount)
                                           : 1.0f,
                                       static_cast<float>(startCount));
                }
            }
        }
        elapsed += engine::Time::deltaTime();
        // A callback may have destroyed the system.
        if (system) system->SetParticles(particles);
        co_yield nullptr;
    }
}

} // namespace Kestrion::UI
