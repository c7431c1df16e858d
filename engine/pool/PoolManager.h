#pragma once
// Pools by name. PoolManager::Pools["PFX"] (or GetPool("PFX")) gives the pool of that name in the
// current scene, creating its object on first use. Main thread only.

#include <string>

namespace engine {

class SpawnPool;

class PoolManager {
public:
    PoolManager() = delete;

    /// The pool named `name`, created (object "Pool_<name>") when the scene has none. The reference is
    /// valid until the pool's object is destroyed (at the latest with the scene).
    static SpawnPool& GetPool(const std::string& name);
    /// The pool named `name`, or nullptr.
    static SpawnPool* FindPool(const std::string& name);
    static bool HasPool(const std::string& name) { return FindPool(name) != nullptr; }

    /// `Pools[name]` reads like a dictionary of pools; it creates missing ones like GetPool.
    struct PoolTable {
        SpawnPool& operator[](const std::string& name) const { return GetPool(name); }
    };
    static inline const PoolTable Pools{};

    /// Called by SpawnPool when it wakes and when it is destroyed.
    static void Register(SpawnPool* pool);
    static void Unregister(SpawnPool* pool);
};

} // namespace engine
