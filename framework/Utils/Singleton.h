#pragma once
// A component found or, failing that, created on first use, under a static lock. The created object
// is named "~" followed by the type's full name and survives scene loads.
//
// Reentrancy: the lock only covers the lookup and the creation of the object. The new component is
// added inside a build scope, so it wakes after the instance is stored and the lock is released; a
// T whose wake (or whose log listener) reads T::Instance() gets the instance being created instead
// of deadlocking or making a second one. Log lines are written after the lock is released for the
// same reason. The engine is single-threaded: another thread may see the instance before it woke.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/Utils/TypeName.h"

#include <mutex>
#include <optional>
#include <string>

template <typename T>
class Singleton : public engine::Behaviour {
public:
    /// Found or created on first use; nullptr only when there is no scene at all. May be called
    /// from T's own wake.
    static T* Instance() {
        engine::Scene* scene = engine::Scene::Current();
        // Declared before the lock so that it ends (and the new object wakes) after the unlock.
        std::optional<engine::Scene::BuildScope> wakeAfterUnlock;
        std::string message;
        engine::LogLevel level = engine::LogLevel::Info;
        T* result = nullptr;
        {
            std::lock_guard<std::mutex> guard(Lock());
            if (T* cached = _instance.Get()) return cached;
            const std::vector<T*> found = engine::FindObjectsOfType<T>();
            _instance = found.empty() ? nullptr : found.front();
            const std::string typeName = Kestrion::Utils::FullTypeName<T>();
            if (found.size() > 1) {
                level = engine::LogLevel::Error;
                message = "[Singleton] Something went really wrong  - there should never be more than 1 "
                          "singleton! Reopenning the scene might fix it.";
            } else if (_instance.Get() == nullptr) {
                if (scene == nullptr) return nullptr;
                wakeAfterUnlock.emplace(*scene);
                engine::GameObject* go = engine::GameObject::Create("~" + typeName);
                if (go == nullptr) return nullptr;
                _instance = go->AddComponent<T>();
                engine::Object::DontDestroyOnLoad(go);
                message = "[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                          go->GetName() + " (GameObject)' was created with DontDestroyOnLoad.";
            } else {
                message = "[Singleton] Using instance already created: " + _instance->GetName();
            }
            result = _instance.Get();
        }
        engine::Log::Write(level, message);
        return result;
    }

protected:
    static inline engine::Ref<T> _instance;

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
};
