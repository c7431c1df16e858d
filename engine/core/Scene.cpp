/*
 * Owns the game objects and drives their hooks, from Awake through the per-frame calls to
 * OnDestroy. Components of active objects wake at once, or when the outermost BuildScope closes;
 * enabling a behaviour queues its Start for RunStarts, and the per-frame hooks reach only started
 * behaviours. Destruction sets slots to null so that index walks keep their place, and Compact
 * closes the gaps later. Hooks may create, disable or destroy objects, so the code around them
 * works on Ref snapshots or rereads slots. Exceptions from hooks are logged and do not stop the
 * remaining calls.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
Scene* currentScene = nullptr;
}

Scene::Scene() {
    if (currentScene == nullptr) currentScene = this;
}

Scene::~Scene() {
    // If this scene is current it stays so during Clear, so OnDisable and OnDestroy hooks can
    // still reach it through Scene::Current().
    Clear();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }
void Scene::SetCurrent(Scene* scene) { currentScene = scene; }

void Scene::SafeCall(Object* owner, const char* hook, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of '" + (owner ? owner->GetName() : "?") +
                   "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hook + " of '" + (owner ? owner->GetName() : "?") + "'");
    }
}

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, name));
    GameObject* raw = go.get();
    raw->sceneIndex = objects.size();
    objects.push_back(std::move(go));
    raw->AddComponent<Transform>();
    if (parent != nullptr) {
        raw->transform()->SetParent(parent, false);
        // A child created under an inactive parent starts inactive too.
        raw->activeInHierarchyFlag = parent->gameObject()->activeInHierarchy();
    }
    if (IsBuilding()) {
        raw->pendingWake = true;
        pendingWake.push_back(raw);
    }
    return raw;
}

Scene::BuildScope::BuildScope(Scene& s) : scene(s) { ++scene.buildDepth; }

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope wakes anything: a prefab built inside another builder waits until
    // that builder has finished too.
    if (--scene.buildDepth > 0) return;
    // Wake in creation order; waking may create more objects (they wake at once, outside the scope).
    std::vector<GameObject*> toWake;
    toWake.swap(scene.pendingWake);
    std::vector<Ref<GameObject>> refs(toWake.begin(), toWake.end());
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        // Cleared before waking, so a component added by one of the object's own hooks is
        // activated at once instead of being taken for one still waiting.
        go->pendingWake = false;
        if (!go->IsDestroyRequested() && go->activeInHierarchy()) scene.WakeObject(go);
    }
}

void Scene::OnComponentAdded(Component* component) {
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        b->listIndex = behaviours.size();
        behaviours.push_back(b);
    }
    GameObject* go = component->gameObject();
    // Also covers an object that was awake before the scope opened: it is queued as well, and the
    // awakeCalled and enableCalled flags keep its older components from getting their hooks twice.
    if (IsBuilding()) {
        if (!go->pendingWake) {
            go->pendingWake = true;
            pendingWake.push_back(go);
        }
        return;
    }
    // With pendingWake set, the object is still in line, and WakeObject reaches this component
    // when its turn comes, if the object is active then.
    if (go->activeInHierarchy() && !go->pendingWake) ActivateComponent(component);
}

void Scene::WakeObject(GameObject* go) {
    std::vector<Ref<Component>> list;
    for (auto& c : go->components) list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.Get();
        // This test comes first because a hook may have destroyed the whole object; its component
        // Refs then read empty and go is not touched.
        if (c == nullptr || c->IsDestroyRequested()) continue;
        if (!go->activeInHierarchy()) return; // a hook deactivated the object
        ActivateComponent(c);
    }
}

void Scene::ActivateComponent(Component* component) {
    Ref<Component> ref(component);
    if (!component->awakeCalled) {
        // Set before the call, so a hook that activates this component again cannot run Awake
        // twice.
        component->awakeCalled = true;
        SafeCall(component, "Awake", [component] { component->Awake(); });
        if (!ref || component->IsDestroyRequested() || !component->gameObject()->activeInHierarchy()) return;
    }
    if (component->enableCalled) return;
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (behaviour != nullptr && !behaviour->isEnabled) return;
    component->enableCalled = true;
    SafeCall(component, "OnEnable", [component] { component->OnEnable(); });
    // A behaviour disabled and enabled again before its Start is queued twice; RunStarts skips the
    // second entry because startCalled is set by then.
    if (ref && behaviour != nullptr && !behaviour->startCalled) QueueStart(behaviour);
}

void Scene::DeactivateComponent(Component* component) {
    // OnDisable pairs with an earlier OnEnable; a component without one is skipped.
    if (!component->enableCalled) return;
    component->enableCalled = false;
    SafeCall(component, "OnDisable", [component] { component->OnDisable(); });
}

void Scene::QueueStart(Behaviour* behaviour) { pendingStarts.push_back(behaviour); }

void Scene::RunStarts() {
    // The size is read again on each turn, so behaviours enabled by a Start hook get their own
    // Start in the same call.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* b = pendingStarts[i];
        // Unlist leaves null for destroyed behaviours. One that is currently disabled is dropped
        // from the queue and queued again when next enabled.
        if (b == nullptr || b->startCalled || !b->enableCalled) continue;
        b->startCalled = true;
        SafeCall(b, "Start", [b] { b->Start(); });
    }
    pendingStarts.clear();
}

namespace {
// Calls one per-frame hook on every running behaviour that has started. Behaviours added during the
// walk wait for the next frame; the hot path avoids std::function so 10,000 calls stay cheap.
template <void (Behaviour::*Hook)()>
void RunStartedHook(const std::vector<Behaviour*>& behaviours, const char* hookName) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b == nullptr || !b->isActiveAndEnabled() || !b->HasStarted()) continue;
        try {
            (b->*Hook)();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + hookName + " of '" + b->GetName() + "': " + e.what());
        } catch (...) {
            Log::Error(std::string("Unknown exception in ") + hookName + " of '" + b->GetName() + "'");
        }
    }
}
} // namespace

void Scene::RunUpdates() { RunStartedHook<&Behaviour::Update>(behaviours, "Update"); }
void Scene::RunLateUpdates() { RunStartedHook<&Behaviour::LateUpdate>(behaviours, "LateUpdate"); }
void Scene::RunFixedUpdates() { RunStartedHook<&Behaviour::FixedUpdate>(behaviours, "FixedUpdate"); }

// Goes to enabled behaviours even before their Start has run, unlike Update.
void Scene::BroadcastPause(bool paused) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours[i]; b && b->enableCalled)
            SafeCall(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void Scene::BroadcastFocus(bool focused) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours[i]; b && b->enableCalled)
            SafeCall(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
}

void Scene::BroadcastQuit() {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours[i]; b && b->enableCalled)
            SafeCall(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
}

void Scene::ScheduleDestroy(Object* object) {
    if (object == nullptr || object->destroyRequested) return;
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject '" + object->GetName() + "'");
        return;
    }
    object->destroyRequested = true;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole subtree counts as destroyed from now on.
        go->VisitHierarchy(true, [](const GameObject& g) {
            const_cast<GameObject&>(g).destroyRequested = true;
            return true;
        });
    }
    // Only the root of the subtree is queued; its children go with it, and Destroy calls on them
    // return early from now on.
    pendingDestroy.emplace_back(object);
}

void Scene::FlushDestroys() {
    // OnDestroy may destroy more; bound the passes so a hook that keeps re-creating cannot hang us.
    for (int pass = 0; pass < 16 && !pendingDestroy.empty(); ++pass) {
        std::vector<Ref<Object>> batch;
        // Hooks append to pendingDestroy while the batch runs, so the batch is swapped out first.
        // What is left after 16 passes stays queued for the next call.
        batch.swap(pendingDestroy);
        for (auto& ref : batch)
            if (Object* o = ref.Get()) DestroyNow(o);
    }
}

void Scene::DestroyNow(Object* object) {
    if (object == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectTree(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("Destroying a Transform is not allowed; destroy its GameObject '" + object->GetName() + "'");
            return;
        }
        DestroyComponent(component);
    }
}

void Scene::Unlist(Component* component) {
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        // The identity test keeps an outdated index from clearing another behaviour's slot.
        if (b->listIndex < behaviours.size() && behaviours[b->listIndex] == b) behaviours[b->listIndex] = nullptr;
        for (auto& pending : pendingStarts)
            if (pending == b) pending = nullptr;
        // Repeats the stop made before the hooks, because OnDisable or OnDestroy may have started
        // new routines.
        if (RoutineRunner* runner = RoutineRunner::Current()) runner->StopAll(b);
    }
}

void Scene::DestroyComponent(Component* component) {
    GameObject* go = component->gameObject();
    Ref<Component> ref(component);
    component->destroyRequested = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (RoutineRunner* runner = RoutineRunner::Current()) runner->StopAll(b);
    }
    DeactivateComponent(component);
    if (ref && component->awakeCalled) SafeCall(component, "OnDestroy", [component] { component->OnDestroy(); });
    // A hook may have destroyed the component itself, and go may be gone with it.
    if (!ref) return;
    Unlist(component);
    auto& list = go->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            (*it)->ClearLife();
            list.erase(it);
            break;
        }
    }
}

void Scene::DestroyObjectTree(GameObject* root) {
    std::vector<GameObject*> tree;
    root->VisitHierarchy(true, [&tree](const GameObject& g) {
        tree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    // The raw pointers serve only until the first hook runs; after that the Refs tell which
    // objects still exist.
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (GameObject* go : tree) go->destroyRequested = true;
    // OnDisable for the whole subtree, then OnDestroy, as the engine the game was written for does.
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        std::vector<Ref<Component>> list;
        for (auto& c : go->components) list.emplace_back(c.get());
        for (auto& c : list) {
            if (!c) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.Get())) {
                if (RoutineRunner* runner = RoutineRunner::Current()) runner->StopAll(b);
            }
            if (c) DeactivateComponent(c.Get());
        }
    }
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        std::vector<Ref<Component>> list;
        for (auto& c : go->components) list.emplace_back(c.get());
        for (auto& c : list) {
            Component* component = c.Get();
            if (component == nullptr || !component->awakeCalled) continue;
            component->destroyRequested = true;
            SafeCall(component, "OnDestroy", [component] { component->OnDestroy(); });
        }
    }
    // Unlinks the root from its surviving parent, which would otherwise keep a pointer to freed
    // memory.
    if (GameObject* r = refs.front().Get()) {
        if (Transform* parent = r->transform()->parent()) parent->RemoveChild(r->transform());
        r->transform()->parentTransform = nullptr;
    }
    // Free children first so no freed transform is ever reached through a parent.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* go = it->Get();
        if (go == nullptr) continue;
        for (auto& c : go->components) Unlist(c.get());
        go->transform()->children.clear();
        go->transform()->parentTransform = nullptr;
        // An object destroyed inside a BuildScope must leave the wake queue, which holds raw
        // pointers.
        if (go->pendingWake) std::erase(pendingWake, go);
        const std::size_t index = go->sceneIndex;
        if (index < objects.size() && objects[index].get() == go) {
            go->ClearLife();
            objects[index].reset();
            // The slot remains as null so that the other objects' sceneIndex values stay right
            // until Compact.
            objectsNulled = true;
        }
    }
}

// Moves slots, so it must not run during a walk over behaviours. With [A, null, B], B moves from
// index 2 to 1 and its listIndex must follow; otherwise Unlist would miss its slot and leave a
// dangling pointer there.
void Scene::Compact() {
    std::erase(behaviours, nullptr);
    for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->listIndex = i;
    if (objectsNulled) {
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& go) { return go == nullptr; });
        for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->sceneIndex = i;
        objectsNulled = false;
    }
}

// Destroys each root not marked keepOnLoad, and its children go with it. The builder's objects
// wake when its scope closes, after the old ones are gone; an empty builder just leaves the kept
// objects.
void Scene::Load(const std::function<void(Scene&)>& builder) {
    for (GameObject* root : RootObjects())
        if (!root->keepOnLoad) DestroyNow(root);
    Compact();
    if (builder) {
        BuildScope scope(*this);
        builder(*this);
    }
}

// Unlike Load, also destroys objects marked keepOnLoad.
void Scene::Clear() {
    for (GameObject* root : RootObjects()) DestroyNow(root);
    pendingDestroy.clear();
    pendingStarts.clear();
    Compact();
}

// Slots keep creation order, also through Compact, so among equal names the oldest active object
// is returned.
GameObject* Scene::FindByName(const std::string& name) const {
    for (const auto& go : objects)
        if (go && !go->IsDestroyRequested() && go->activeInHierarchy() && go->GetName() == name) return go.get();
    return nullptr;
}

// Also lists inactive objects and those only scheduled for destruction, so Load and Clear reach
// them.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects)
        if (go && go->transform() && go->transform()->parent() == nullptr) roots.push_back(go.get());
    return roots;
}

std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    for (const auto& go : objects)
        if (go) ++n;
    return n;
}

GameObject* Instantiate(const std::string& prefabName, Transform* parent) {
    return Prefabs::Instantiate(prefabName, parent);
}

} // namespace engine
