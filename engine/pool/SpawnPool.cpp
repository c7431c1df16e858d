/*
 * Recycles prefab instances. Each built instance has an entry with its prefab name, its original
 * local pose and whether it is handed out; Spawn takes the first idle match or builds one, and
 * Despawn returns it. Timed despawns wait in a second list that Update counts down. Activation and
 * messages can run other code that destroys the instance or calls back into the pool, so the
 * spawned flag is changed before them and a Ref is tested after them.
 */
#include "engine/pool/SpawnPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolManager.h"

#include <algorithm>

namespace engine {

void SpawnPool::Awake() {
    if (!poolName.empty()) PoolManager::Register(this);
}

void SpawnPool::OnDestroy() {
    PoolManager::Unregister(this);
}

// Erasing moves entries, so this must run before an Entry pointer is taken, not between taking and
// using one.
void SpawnPool::DropDead() {
    std::erase_if(entries, [](const Entry& e) { return !e.object || e.object->IsDestroyRequested(); });
    std::erase_if(delayed, [](const Delayed& d) { return !d.object; });
}

// The pointer leads into `entries` and is good only until that vector grows or is pruned.
SpawnPool::Entry* SpawnPool::Find(const GameObject* instance) {
    if (!instance) return nullptr;
    for (auto& e : entries)
        if (e.object.Get() == instance) return &e;
    return nullptr;
}

GameObject* SpawnPool::Build(const std::string& prefabName, Transform* parent) {
    GameObject* root = nullptr;
    auto it = builders.find(prefabName);
    // The pool's own builder wins over a registry prefab of the same name; an empty builder falls
    // through to the registry.
    if (it != builders.end() && it->second) {
        Scene* scene = Scene::Current();
        if (!scene) return nullptr;
        Scene::BuildScope scope(*scene);
        root = it->second(parent);
    } else if (Prefabs::Has(prefabName)) {
        root = Prefabs::Instantiate(prefabName, parent);
    } else {
        Log::Error("SpawnPool '" + poolName + "' :: unknown prefab '" + prefabName + "'");
        return nullptr;
    }
    if (!root) return nullptr;
    Transform* t = root->transform();
    // The pose is recorded before any caller can move the instance, so a later reuse can restore
    // it. The entry starts as not spawned; Spawn sets the flag, while preloading leaves it clear.
    entries.push_back(Entry{Ref<GameObject>(root), prefabName, false, t->localPosition(), t->localRotation(),
                            t->localScale()});
    return root;
}

void SpawnPool::AddPrefab(const std::string& prefabName, int preload) {
    // Each call builds `preload` more instances, however many exist already; zero or less builds
    // none.
    for (int i = 0; i < preload; ++i) {
        GameObject* go = Build(prefabName, transform());
        // Stops at the first failure, so an unknown prefab is logged once and not once per
        // requested instance.
        if (!go) return;
        go->SetActive(false);
    }
}

void SpawnPool::AddPrefab(const std::string& prefabName, Prefabs::Builder builder, int preload) {
    builders[prefabName] = std::move(builder);
    AddPrefab(prefabName, preload);
}

GameObject* SpawnPool::Spawn(const std::string& prefabName, Transform* parent) {
    DropDead();
    Entry* entry = nullptr;
    for (auto& e : entries)
        if (!e.spawned && e.prefab == prefabName) {
            entry = &e;
            break;
        }
    GameObject* go = nullptr;
    if (entry) {
        // Can't be null: DropDead has just removed the entries whose object is gone.
        go = entry->object.Get();
        Transform* t = go->transform();
        t->SetParent(parent, false);
        // Undoes whatever the last user did to the transform, so a reused instance starts from the
        // same local pose as a new one.
        t->SetLocalPosition(entry->localPosition);
        t->SetLocalRotation(entry->localRotation);
        t->SetLocalScale(entry->localScale);
    } else {
        go = Build(prefabName, parent);
        if (!go) return nullptr;
        // Build adds its entry as its last step, so the new instance is at the back.
        entry = &entries.back();
    }
    // Set before activation so that code woken by it can't be given this same instance by a nested
    // Spawn. Such a call may also grow `entries`, so `entry` must not be used below this line.
    entry->spawned = true;
    Ref<GameObject> ref(go);
    go->SetActive(true);
    if (ref) go->SendMessage("OnSpawned");
    // Null when activation or the message destroyed the instance, so callers must check even for a
    // known prefab.
    return ref.Get();
}

GameObject* SpawnPool::Spawn(const std::string& prefabName, const Vector3& position,
                             const Quaternion& rotation, Transform* parent) {
    GameObject* go = Spawn(prefabName, parent);
    // Runs after "OnSpawned" has been sent, so a handler of that message still sees the prefab's
    // local pose and not this position.
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

bool SpawnPool::Despawn(GameObject* instance) {
    DropDead();
    Entry* entry = Find(instance);
    if (!entry) {
        if (instance)
            Log::Warning("SpawnPool '" + poolName + "' :: '" + instance->GetName() +
                         "' is not from this pool");
        return false;
    }
    if (!entry->spawned) return false;
    // Cleared before the message, so a handler that despawns the same instance again gets false
    // and doesn't recurse.
    entry->spawned = false;
    // Drops a pending timer, which could otherwise despawn the instance during its next use.
    std::erase_if(delayed, [&](const Delayed& d) { return d.object.Get() == instance; });
    Ref<GameObject> ref(instance);
    instance->SendMessage("OnDespawned");
    // The handler may have destroyed the instance; it did leave the pool's spawned set, so the
    // result is still true.
    if (!ref) return true;
    instance->SetActive(false);
    if (ref) instance->transform()->SetParent(transform(), false);
    return true;
}

bool SpawnPool::Despawn(GameObject* instance, float seconds) {
    if (seconds <= 0.0f) return Despawn(instance);
    DropDead();
    Entry* entry = Find(instance);
    if (!entry || !entry->spawned) return false;
    // A new delay replaces the old one: 5 seconds pending and then a call with 2 leaves just the
    // 2.
    std::erase_if(delayed, [&](const Delayed& d) { return d.object.Get() == instance; });
    delayed.push_back(Delayed{Ref<GameObject>(instance), seconds});
    return true;
}

void SpawnPool::Update() {
    if (delayed.empty()) return;
    const float dt = Time::deltaTime();
    // Due instances are collected first because Despawn erases from `delayed`, which would break a
    // loop over it. A delay of 0.05 with frames of 0.02 goes to 0.03, 0.01 and -0.01, so it falls
    // due on the third update.
    std::vector<Ref<GameObject>> due;
    for (auto& d : delayed) {
        d.remaining -= dt;
        if (d.remaining <= 0.0f) due.push_back(d.object);
    }
    std::erase_if(delayed, [](const Delayed& d) { return d.remaining <= 0.0f || !d.object; });
    for (auto& ref : due)
        if (ref) Despawn(ref.Get());
}

void SpawnPool::DespawnAll() {
    DropDead();
    // Works from a copy because message handlers may change `entries`; instances spawned by those
    // handlers are not in it and stay spawned.
    std::vector<Ref<GameObject>> spawned;
    for (auto& e : entries)
        if (e.spawned) spawned.push_back(e.object);
    for (auto& ref : spawned)
        if (ref) Despawn(ref.Get());
}

bool SpawnPool::IsSpawned(const GameObject* instance) const {
    // Being const, the queries can't prune, so they skip dead entries themselves. A null
    // `instance` matches no live object and gives false before it could be dereferenced.
    for (const auto& e : entries)
        if (e.object && e.object.Get() == instance) return e.spawned && !instance->IsDestroyRequested();
    return false;
}

int SpawnPool::SpawnedCount() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.spawned && e.object && !e.object->IsDestroyRequested();
    }));
}

int SpawnPool::InstanceCount() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.object && !e.object->IsDestroyRequested();
    }));
}

} // namespace engine
