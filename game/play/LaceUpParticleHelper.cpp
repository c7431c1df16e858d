/*
 * Plays one pooled particle burst per call and gives the object back when it has died out.
 * SpawnParticles takes the object from the effects pool and starts it, then leaves a coroutine to
 * watch it and despawn it. The pool name is read once per burst and handed on, so the object
 * returns to the pool it came from.
 */
#include "game/play/LaceUpParticleHelper.h"

#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace Vantorra {

std::string LaceUpParticleHelper::PFXPrefabPool() {
    if (Data::ContentManager* content = Data::ContentManager::Instance())
        if (Data::GameLibrary* library = content->GameLibrary())
            if (!library->GetConstants().pfxPrefabPool.empty()) return library->GetConstants().pfxPrefabPool;
    // A default-constructed GameConstants supplies the name when the manager, the library or a
    // configured name is missing.
    return Data::GameConstants{}.pfxPrefabPool;
}

void LaceUpParticleHelper::SpawnParticles() {
    if (particlePrefab.empty()) {
        engine::Log::Warning("LaceUpParticleHelper :: no particlePrefab on " + gameObject()->GetName());
        return;
    }
    const std::string poolName = PFXPrefabPool();
    engine::GameObject* instance = engine::PoolManager::GetPool(poolName).Spawn(particlePrefab, transform());
    if (instance == nullptr) return; // the pool has logged the unknown prefab
    instance->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    engine::ParticleSystem* particles = instance->GetComponentInChildren<engine::ParticleSystem>(true);
    if (particles == nullptr) {
        engine::Log::Warning("LaceUpParticleHelper :: " + particlePrefab + " has no ParticleSystem");
        // Given back at once, because no coroutine is started to watch it.
        engine::PoolManager::GetPool(poolName).Despawn(instance);
        return;
    }
    particles->Play(true);
    StartCoroutine(CR_ReturnWhenDead(engine::Ref<engine::GameObject>(instance), poolName));
}

engine::Routine LaceUpParticleHelper::CR_ReturnWhenDead(engine::Ref<engine::GameObject> instance,
                                                        std::string poolName) {
    // Only the burst's own system counts, as its children may trail on for decoration.
    auto stillAlive = engine::Wait::Until([instance] {
        engine::GameObject* object = instance.Get();
        // Returning true ends the wait: the object is gone or switched off, or its own system has
        // died.
        if (object == nullptr || !object->activeSelf()) return true;
        engine::ParticleSystem* particles = object->GetComponentInChildren<engine::ParticleSystem>(true);
        return particles == nullptr || !particles->IsAlive(false);
    });
    co_yield stillAlive;
    engine::GameObject* object = instance.Get();
    if (object == nullptr) co_return;
    // Something else may have despawned the object during the wait, so the pool is asked again
    // before it is handed back a second time.
    if (engine::SpawnPool* pool = engine::PoolManager::FindPool(poolName))
        if (pool->IsSpawned(object)) pool->Despawn(object);
}

} // namespace Vantorra
