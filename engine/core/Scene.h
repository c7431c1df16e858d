#pragma once
// The scene owns every GameObject, in creation order. Per-frame lists (behaviours, pending starts)
// are walked by index and only appended to or nulled during a walk; nulls are compacted at the end
// of the frame, so hooks may create and destroy objects freely while a stage runs.

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Component;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that GameObject::Create and the static finders use (the engine's scene).
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    GameObject* CreateObject(const std::string& name, Transform* parent);

    /// Defers Awake/OnEnable of components added inside the scope to its end, then wakes the new
    /// objects in creation order. Prefab builders run inside one; scopes nest.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene;
    };
    bool IsBuilding() const { return buildDepth > 0; }

    /// Destroys at the end of the frame (see Object::Destroy).
    void ScheduleDestroy(Object* object);
    /// Destroys now: OnDisable, OnDestroy, then memory; children go with their parent.
    void DestroyNow(Object* object);
    /// Runs the deferred destroys; called by the engine at the end of the frame.
    void FlushDestroys();

    /// Destroys every root object that is not kept on load, then runs `builder` to fill the scene.
    void Load(const std::function<void(Scene&)>& builder);
    /// Destroys everything (kept objects too); used when the engine shuts down.
    void Clear();

    /// Every component of type T on live objects, in creation order.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects) {
            if (!go || go->IsDestroyRequested()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects) {
            if (!go || go->IsDestroyRequested()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    GameObject* FindByName(const std::string& name) const;
    /// Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const;

    // Frame stages, called by the engine.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    /// Drops nulled entries of the per-frame lists.
    void Compact();

    // Lifecycle plumbing used by GameObject and Behaviour.
    void OnComponentAdded(Component* component);
    void WakeObject(GameObject* go);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    void QueueStart(Behaviour* behaviour);

    /// Runs a hook, catching and logging exceptions with the object's name.
    static void SafeCall(Object* owner, const char* hook, const std::function<void()>& call);

private:
    void DestroyObjectTree(GameObject* go);
    void DestroyComponent(Component* component);
    void Unlist(Component* component);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;
    std::vector<Behaviour*> pendingStarts;
    std::vector<GameObject*> pendingWake;
    std::vector<Ref<Object>> pendingDestroy;
    int buildDepth = 0;
    bool objectsNulled = false;
};

/// Instantiates a prefab registered under `name` (see Prefabs), under `parent`; nullptr when unknown.
GameObject* Instantiate(const std::string& prefabName, Transform* parent = nullptr);

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Scene::Current() ? Scene::Current()->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return Scene::Current() ? Scene::Current()->FindObjectOfType<T>(includeInactive) : nullptr;
}

} // namespace engine
