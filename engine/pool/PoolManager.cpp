/*
 * Maps pool names to pools for the whole process and builds a pool's scene object when a name is
 * first asked for. Lookups clean up as they go: an entry whose pool is gone or about to be
 * destroyed is erased, so the next GetPool builds a new one.
 */
#include "engine/pool/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/SpawnPool.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {
std::map<std::string, Ref<SpawnPool>>& Table() {
    static std::map<std::string, Ref<SpawnPool>> pools;
    return pools;
}
} // namespace

SpawnPool* PoolManager::FindPool(const std::string& name) {
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return nullptr;
    SpawnPool* pool = it->second.Get();
    if (!pool || pool->IsDestroyRequested()) {
        table.erase(it);
        return nullptr;
    }
    return pool;
}

SpawnPool& PoolManager::GetPool(const std::string& name) {
    if (SpawnPool* pool = FindPool(name)) return *pool;
    GameObject* go = GameObject::Create("Pool_" + name);
    go->SetActive(false); // name the pool before it wakes and registers
    auto* pool = go->AddComponent<SpawnPool>();
    pool->poolName = name;
    go->SetActive(true);
    // Harmless after the pool's own registration in Awake: the same pool under the same name only
    // rewrites its entry, without the warning.
    Register(pool);
    return *pool;
}

void PoolManager::Register(SpawnPool* pool) {
    if (!pool || pool->poolName.empty()) return;
    SpawnPool* existing = FindPool(pool->poolName);
    if (existing && existing != pool)
        Log::Warning("PoolManager :: a second pool named '" + pool->poolName + "' replaces the first");
    Table()[pool->poolName] = Ref<SpawnPool>(pool);
}

void PoolManager::Unregister(SpawnPool* pool) {
    if (!pool) return;
    auto& table = Table();
    auto it = table.find(pool->poolName);
    // Checks the pool as well as the name, so an older pool destroyed late can't remove the entry
    // of the one that replaced it.
    if (it != table.end() && (it->second.Get() == pool || !it->second)) table.erase(it);
}

} // namespace engine
