#pragma once
// A named pool of reusable prefab instances. Spawn hands out an inactive instance of the prefab
// (or builds a new one), placed under the given parent with the prefab's own local position,
// rotation and scale, and activates it; Despawn deactivates it and moves it back under the pool's
// object. Instances receive the messages "OnSpawned" and "OnDespawned" (GameObject::SendMessage).
//
// Instances are held by Ref: one destroyed elsewhere (for example with a parent it was spawned under)
// is dropped from the pool quietly. The pool lives on its own scene object ("Pool_<name>"), is
// reached through PoolManager, and goes with the scene like any object; despawned instances go with
// it. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpawnPool : public Behaviour {
public:
    /// The name PoolManager knows the pool by; set before the pool wakes (PoolManager does).
    std::string poolName;

    /// Lets the pool spawn `prefabName` from the Prefabs registry, building `preload` inactive
    /// instances now.
    void AddPrefab(const std::string& prefabName, int preload = 0);
    /// The same with a builder of the pool's own (not registered in Prefabs).
    void AddPrefab(const std::string& prefabName, Prefabs::Builder builder, int preload = 0);

    /// An active instance of `prefabName` under `parent` (nullptr: the scene root), reused when one is
    /// despawned, else built (a prefab the pool does not know is looked up in Prefabs). nullptr
    /// (logged) for an unknown prefab.
    GameObject* Spawn(const std::string& prefabName, Transform* parent = nullptr);
    /// As Spawn, then placed at the world `position` and `rotation`.
    GameObject* Spawn(const std::string& prefabName, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    /// Deactivates a spawned instance and moves it under the pool. False for an instance that is not
    /// spawned from this pool (warned when it is not the pool's at all).
    bool Despawn(GameObject* instance);
    /// Despawns after `seconds` of game time (at once when not positive); false when not spawned here.
    bool Despawn(GameObject* instance, float seconds);
    /// Despawns every spawned instance.
    void DespawnAll();
    bool IsSpawned(const GameObject* instance) const;
    /// Live instances spawned now.
    int SpawnedCount() const;
    /// Live instances of this pool, spawned or not.
    int InstanceCount() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        Ref<GameObject> object;
        std::string prefab;
        bool spawned = false;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
    };
    struct Delayed {
        Ref<GameObject> object;
        float remaining = 0.0f;
    };

    void DropDead();
    Entry* Find(const GameObject* instance);
    GameObject* Build(const std::string& prefabName, Transform* parent);

    std::vector<Entry> entries;
    std::vector<Delayed> delayed;
    std::map<std::string, Prefabs::Builder> builders;
};

} // namespace engine
