#pragma once
// The burst at one eyelet of a laced shoe, played when the lace reaches that eyelet. The particle
// objects come from the shared effects pool and go back to it once they have died out.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace Vantorra {

class LaceUpParticleHelper : public engine::Behaviour {
public:
    /// The eyelet burst the lacing content registers.
    static inline const std::string DefaultParticlePrefab = "PFX/LaceUpBurst";

    /// Prefab name of the particle system to play.
    std::string particlePrefab = DefaultParticlePrefab;

    /// Name of the effects pool: the game library's pfxPrefabPool ("PFX" without a catalogue).
    static std::string PFXPrefabPool();

    /// One burst here: a pooled particle object placed under this component at (0, 0, 0), played
    /// with its children and returned to the pool (under the pool's own object) once it is no longer
    /// alive. Logged and skipped when the prefab cannot be spawned.
    void SpawnParticles();

private:
    engine::Routine CR_ReturnWhenDead(engine::Ref<engine::GameObject> instance, std::string poolName);
};

} // namespace Vantorra
