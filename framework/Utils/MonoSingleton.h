#pragma once
// Base of a scene component that keeps one static instance.
//
// Registration happens when the component wakes: a second instance destroys its whole scene object
// (its Init never runs); the first becomes the instance, is kept across scene loads when it is a root
// object and `dontDestroyOnLoad` is on, and then runs Init. The instance is never cleared explicitly:
// it is a checked handle, so after the instance's object is destroyed Instance() reads nullptr and
// the next component of the type that wakes registers. Instance() never creates one.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Kestrion::Utils {

template <typename T>
class MonoSingleton : public engine::Behaviour {
public:
    /// The registered instance, or nullptr (before one woke, or after it was destroyed).
    static T* Instance() { return instance.Get(); }

    /// Keep the instance's object across scene loads (only a root object can be kept).
    bool dontDestroyOnLoad = true;

    /// The registration step; runs from Awake.
    void InitSingleton(bool keepAcrossLoads) {
        T* current = instance.Get();
        if (current != nullptr && static_cast<engine::Behaviour*>(current) != static_cast<engine::Behaviour*>(this)) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance = gameObject()->template GetComponent<T>();
        if (keepAcrossLoads && gameObject()->ParentObject() == nullptr) engine::Object::DontDestroyOnLoad(gameObject());
        Init();
    }

    /// Runs once, right after this component became the instance. Overrides call the base.
    virtual void Init() {}
    void OnApplicationQuit() override {}

    /// Derived classes that need a wake hook override Init instead; this one registers.
    void Awake() final { InitSingleton(dontDestroyOnLoad); }

protected:
    static inline engine::Ref<T> instance;
};

} // namespace Kestrion::Utils
