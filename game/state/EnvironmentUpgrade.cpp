/*
 * Puts a decoration at its parent's origin and runs the life of its appear effect. Load spawns the
 * effect and starts a routine that waits for the particles to finish. That routine, a newer effect
 * or OnDisable then hands it back through ReturnEffect. spawnedEffect and spawnParticles describe
 * the one effect now out and are cleared together.
 */
#include "game/state/EnvironmentUpgrade.h"

#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace Vantorra::Game {

namespace {

void ResetPlacement(engine::Transform* transform) {
    transform->SetLocalPosition(engine::Vector3::zero());
    transform->SetLocalRotation(engine::Quaternion::identity());
    transform->SetLocalScale(engine::Vector3::one());
}

} // namespace

std::string EnvironmentUpgrade::PFXPool() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    return library ? library->GetConstants().pfxPrefabPool : std::string("PFX");
}

void EnvironmentUpgrade::Load(bool spawnWithVFX) {
    ResetPlacement(transform());
    // The placement is reset even when no effect is wanted. Leaving here does not touch an effect
    // still running from an earlier Load.
    if (!spawnWithVFX || spawnVFXPrefab.empty()) return;
    // The old routine is stopped before its effect goes back, so there is one effect and one
    // routine at a time.
    if (effectRoutine) StopCoroutine(effectRoutine);
    ReturnEffect();
    engine::Transform* parent = particleParent ? particleParent.Get() : transform();
    engine::GameObject* effect = engine::PoolManager::GetPool(PFXPool()).Spawn(spawnVFXPrefab, parent);
    if (effect == nullptr) return; // the pool logged the unknown prefab
    ResetPlacement(effect->transform());
    spawnedEffect = effect;
    engine::ParticleSystem* particles = effect->GetComponentInChildren<engine::ParticleSystem>();
    // Set before the routine starts, because the routine reads it. Without a particle system the
    // routine has nothing to wait for and returns the effect.
    spawnParticles = particles;
    if (particles != nullptr) particles->Play(true);
    effectRoutine = StartCoroutine(CR_ReturnWhenDone(effect));
}

engine::Routine EnvironmentUpgrade::CR_ReturnWhenDone(engine::Ref<engine::GameObject> effect) {
    engine::ParticleSystem* particles = spawnParticles.Get();
    if (particles != nullptr && particles->main.looping) {
        // Let one cycle play, then stop emitting; the live particles still finish.
        const float cycle = particles->main.duration;
        float waited = 0.0f;
        // With a cycle of 2 seconds and frames of 0.5, waited reaches 2 after four frames and the
        // loop ends. The reference is tested every frame because the particle system may be
        // destroyed meanwhile.
        while (waited < cycle && spawnParticles) {
            co_yield nullptr;
            waited += engine::Time::deltaTime();
        }
        if (engine::ParticleSystem* running = spawnParticles.Get()) running->Stop(true);
    }
    while (spawnParticles && spawnParticles->IsAlive(true)) co_yield nullptr;
    // Gives back just the effect this routine was started for, not one that has replaced it.
    if (effect.Get() == spawnedEffect.Get()) ReturnEffect();
}

void EnvironmentUpgrade::ReturnEffect() {
    engine::GameObject* effect = spawnedEffect.Get();
    spawnedEffect = nullptr;
    spawnParticles = nullptr;
    if (effect == nullptr) return;
    // An effect that is already back in its pool must not be despawned a second time.
    if (engine::SpawnPool* pool = engine::PoolManager::FindPool(PFXPool()); pool != nullptr && pool->IsSpawned(effect))
        pool->Despawn(effect);
}

void EnvironmentUpgrade::OnDisable() {
    // Routines stop with the object; the effect must not stay checked out of its pool.
    ReturnEffect();
}

} // namespace Vantorra::Game
