/*
 * Forwards emission, colour and value changes to the particle system and counter, each skipped
 * when its reference is empty. An attraction joins the three: the attractor moves the particles
 * and calls back on each arrival, and that callback raises the counter. Particles must be emitted
 * before the attraction starts, or it finishes immediately.
 */
#include "framework/Tally/TallyParticleHelper.h"

#include "engine/core/Log.h"
#include "framework/Tally/ParticleAttractor.h"
#include "framework/Tally/TallyCounter.h"

#include <memory>

namespace Kestrion::UI {

void TallyParticleHelper::SetColor(const engine::Color& color) {
    if (tallyParticles) tallyParticles->main.startColor = color;
}

void TallyParticleHelper::SetTips(int value) {
    if (tallyCounter) tallyCounter->SetTally(static_cast<float>(value));
}

void TallyParticleHelper::EmitParticles(int count) {
    if (tallyParticles) tallyParticles->Emit(count);
}

void TallyParticleHelper::EmitParticles(int count, const engine::ParticleSystem::EmitParams& params) {
    if (tallyParticles) tallyParticles->Emit(params, count);
}

void TallyParticleHelper::EmitParticlesFromPosition(int count, const engine::Vector3& position) {
    engine::ParticleSystem::EmitParams params;
    params.position = position;
    params.applyShapeToPosition = true;
    EmitParticles(count, params);
}

void TallyParticleHelper::AttractParticles(std::function<void()> onComplete,
                                           std::function<void()> onFirstParticleHit, bool addToTally) {
    if (!attractor || !tallyParticles) {
        engine::Log::Warning("TallyParticleHelper: no attractor or particle system to attract with");
        return;
    }
    // The flag lives on the heap because the callback is a const lambda stored in a copyable
    // std::function: every copy must see the same flag, and each call to this method gets its own.
    auto firstHitPending = std::make_shared<bool>(true);
    // The counter is held weakly: it may go away before the last particle lands.
    engine::Ref<TallyCounter> counter = tallyCounter;
    attractor->AttractSystem(
        tallyParticles.Get(),
        [firstHitPending, onFirstParticleHit = std::move(onFirstParticleHit), counter, addToTally](float,
                                                                                                   float) {
            if (*firstHitPending) {
                *firstHitPending = false;
                if (onFirstParticleHit) onFirstParticleHit();
            }
            // Arrivals may come faster than the counter steps; each one still raises the target by
            // one, so none is lost.
            if (addToTally && counter) counter->AddToTally();
        },
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

} // namespace Kestrion::UI
