#pragma once
// Pulls the live particles of a particle system to this object's position along a curve and reports
// each arrival. The target is where the attractor stands when the attraction starts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

#include <functional>

namespace engine {
class ParticleSystem;
}

namespace Kestrion::UI {

class ParticleAttractor : public engine::Behaviour {
public:
    /// Called at each arrival with (arrived so far / particles at the start, particles at the start).
    using CollectOneCallback = std::function<void(float ratio, float total)>;
    /// Called once when the system has no live particle left.
    using FinishedCallback = std::function<void()>;

    /// Base travel time of a particle, in seconds.
    float moveTime = 1.0f;
    /// Each particle's travel time is moveTime plus a uniform pick in [-randomRange, randomRange] seconds.
    float randomRange = 0.1f;
    /// Fraction of the way travelled by elapsed time over travel time; it must reach 1 at 1, or
    /// particles never arrive.
    engine::AnimationCurve moveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    /// Starts attracting the live particles of `system` (world- or local-space simulation both work).
    /// Particles emitted later are attracted too, from where they are when first seen. The routine runs
    /// on this attractor and ends, after `finishedCallback`, when the system has no live particle or is
    /// destroyed. Returns the routine's handle.
    engine::RoutineHandle AttractSystem(engine::ParticleSystem* system, CollectOneCallback collectOneCallback,
                                        FinishedCallback finishedCallback);

    /// Distance to the target under which a particle counts as arrived.
    static constexpr float ArrivalDistance = 0.01f;

private:
    engine::Routine Attract(engine::Ref<engine::ParticleSystem> system, CollectOneCallback collectOneCallback,
                            FinishedCallback finishedCallback);
    float DrawTravelTime() const;
};

} // namespace Kestrion::UI
