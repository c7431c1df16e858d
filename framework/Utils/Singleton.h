#pragma once
// A component found or, failing that, created on first use, under a static lock. The created object
// is named "~" followed by the type's full name and survives scene loads.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/Utils/TypeName.h"

#include <mutex>

template <typename T>
class Singleton : public engine::Behaviour {
public:
    /// Found or created on first use; nullptr only when there is no scene at all.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(Lock());
        if (T* cached = _instance.Get()) return cached;
        const std::vector<T*> found = engine::FindObjectsOfType<T>();
        _instance = found.empty() ? nullptr : found.front();
        const std::string typeName = Kestrion::Utils::FullTypeName<T>();
        if (found.size() > 1) {
            engine::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 "
                               "singleton! Reopenning the scene might fix it.");
            return _instance.Get();
        }
        if (_instance.Get() == nullptr) {
            engine::GameObject* go = engine::GameObject::Create("~" + typeName);
            if (go == nullptr) return nullptr;
            _instance = go->AddComponent<T>();
            engine::Object::DontDestroyOnLoad(go);
            engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                              go->GetName() + " (GameObject)' was created with DontDestroyOnLoad.");
        } else {
            engine::Log::Info("[Singleton] Using instance already created: " + _instance->GetName());
        }
        return _instance.Get();
    }

protected:
    static inline engine::Ref<T> _instance;

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
};
