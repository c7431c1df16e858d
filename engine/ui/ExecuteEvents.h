#pragma once
// Delivers a callback to the components of an object that implement a handler interface. Only
// components that are running (active and enabled behaviours, or plain components on active objects)
// receive it; a handler that throws is logged with its object's name and the others still run.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <vector>

namespace engine {

class ExecuteEvents {
public:
    /// True when some running component of `go` implements T.
    template <typename T> static bool CanHandle(const GameObject* go) {
        if (go == nullptr || !go->activeInHierarchy()) return false;
        for (const auto& c : go->Components())
            if (IsRunning(c.get()) && dynamic_cast<T*>(c.get()) != nullptr) return true;
        return false;
    }

    /// `go` or its nearest ancestor that can handle T; nullptr when none.
    template <typename T> static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g != nullptr; g = g->ParentObject())
            if (CanHandle<T>(g)) return g;
        return nullptr;
    }

    /// Calls `call(handler)` on every running component of `go` implementing T; true when any did.
    template <typename T, typename F> static bool Execute(GameObject* go, const char* name, F&& call) {
        if (go == nullptr || !go->activeInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->Components())
            if (IsRunning(c.get()) && dynamic_cast<T*>(c.get()) != nullptr) targets.emplace_back(c.get());
        for (const Ref<Component>& target : targets) {
            Component* c = target.Get();
            if (c == nullptr || !IsRunning(c)) continue;
            T* handler = dynamic_cast<T*>(c);
            Scene::SafeCall(c, name, [&] { call(*handler); });
        }
        return !targets.empty();
    }

    /// Execute on the nearest object from `go` upwards that can handle T; returns that object.
    template <typename T, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, const char* name, F&& call) {
        GameObject* target = GetEventHandler<T>(go);
        if (target != nullptr) Execute<T>(target, name, call);
        return target;
    }

private:
    static bool IsRunning(const Component* c) {
        if (c == nullptr || c->IsDestroyRequested()) return false;
        if (const auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
        return c->gameObject()->activeInHierarchy();
    }
};

} // namespace engine
