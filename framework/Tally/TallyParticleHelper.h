#pragma once
// Ties a particle burst to a counter: emitted particles fly to the attractor, and each arrival can add
// one to the counter.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/Tally/ParticleAttractor.h"
#include "framework/Tally/TallyCounter.h"

#include <functional>

namespace Kestrion::UI {

class TallyParticleHelper : public engine::Behaviour {
public:
    /// The counter arrivals add to; not owned.
    TallyCounter* Counter() const { return tallyCounter.Get(); }
    void SetCounter(TallyCounter* counter) { tallyCounter = counter; }
    /// The attractor that pulls the particles in; not owned.
    ParticleAttractor* Attractor() const { return attractor.Get(); }
    void SetAttractor(ParticleAttractor* value) { attractor = value; }
    /// The particles that fly; not owned.
    engine::ParticleSystem* ParticleSystem() const { return tallyParticles.Get(); }
    void SetParticleSystem(engine::ParticleSystem* system) { tallyParticles = system; }

    /// The start colour of particles emitted from now on.
    void SetColor(const engine::Color& color);
    /// Shows `value` on the counter without animation.
    void SetTips(int value);
    /// Emits `count` particles at once with the system's settings.
    void EmitParticles(int count);
    /// Emits `count` particles at once with `params` overriding the system's settings.
    void EmitParticles(int count, const engine::ParticleSystem::EmitParams& params);
    /// Emits `count` particles around `position` (simulation space), the emission shape still applied.
    void EmitParticlesFromPosition(int count, const engine::Vector3& position);
    /// Attracts the live particles. `onFirstParticleHit` runs once at the first arrival, each arrival
    /// adds one to the counter when `addToTally`, and `onComplete` runs when no particle is left. Either
    /// callback may be empty. Does nothing (with a warning) when the attractor or system is missing.
    void AttractParticles(std::function<void()> onComplete, std::function<void()> onFirstParticleHit,
                          bool addToTally);

private:
    engine::Ref<TallyCounter> tallyCounter;
    engine::Ref<ParticleAttractor> attractor;
    engine::Ref<engine::ParticleSystem> tallyParticles;
};

} // namespace Kestrion::UI
