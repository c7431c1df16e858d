#pragma once
// The component on every store decoration's template: it puts the decoration back at its own place
// under the environment manager and plays the appear effect when the decoration is new.
//
// The effect is spawned from the effects pool and goes back to it once its particles are gone. A
// looping effect would never be gone, so it is told to stop emitting after one cycle; an effect still
// out when the decoration itself is returned to its pool (occluded, removed) goes back at once.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Vantorra::Game {

class EnvironmentUpgrade : public engine::Behaviour {
public:
    /// Prefab of the appear effect, from the effects pool; empty for none.
    std::string spawnVFXPrefab;
    /// Where the effect is spawned (the decoration's root when unset).
    engine::Ref<engine::Transform> particleParent;

    /// The effects pool's name (GameConstants.pfxPrefabPool, "PFX" without a catalogue).
    static std::string PFXPool();

    /// Resets the local placement and, with `spawnWithVFX`, plays the appear effect.
    void Load(bool spawnWithVFX);
    /// The running effect's particle system, or nullptr.
    engine::ParticleSystem* SpawnParticles() const { return spawnParticles.Get(); }

    void OnDisable() override;

private:
    engine::Routine CR_ReturnWhenDone(engine::Ref<engine::GameObject> effect);
    void ReturnEffect();

    engine::Ref<engine::GameObject> spawnedEffect;
    engine::Ref<engine::ParticleSystem> spawnParticles;
    engine::RoutineHandle effectRoutine;
};

} // namespace Vantorra::Game
