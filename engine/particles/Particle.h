#pragma once
// One live particle of a ParticleSystem, as GetParticles hands it out and SetParticles takes it back.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

struct Particle {
    /// In the system's simulation space: local to its transform (Local) or world (World).
    Vector3 position;
    /// Units per second, in the same space as `position`.
    Vector3 velocity;
    /// Seconds left; at or below 0 the system removes the particle at its next step.
    float remainingLifetime = 0.0f;
    /// Seconds it was given when emitted.
    float startLifetime = 0.0f;
    Color startColor = Color::white();
    float startSize = 1.0f;
    /// Drawn when emitted; stays with the particle (callers use it as the particle's identity).
    std::uint32_t randomSeed = 0;
};

} // namespace engine
