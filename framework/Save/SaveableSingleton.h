#pragma once
// A saveable with one static instance (T is the deriving class). A second one destroys its own
// scene object when it wakes and is never registered; the first becomes the instance, is kept across
// scene loads when it is a root object and `dontDestroyOnLoad` is on, runs Init, and then registers
// with the save store like any saveable.

#include "engine/core/GameObject.h"
#include "framework/Save/SaveableBehaviour.h"

template <typename T> class SaveableSingleton : public SaveableBehaviour {
public:
    /// The registered instance, or nullptr (none woke yet, or it was destroyed).
    static T* Instance() { return instance.Get(); }

    /// Keep the instance's object across scene loads (only a root object can be kept).
    bool dontDestroyOnLoad = true;

    /// Registers the instance, then runs the saveable wake hook for it only.
    void Awake() override {
        T* current = instance.Get();
        if (current != nullptr &&
            static_cast<SaveableBehaviour*>(current) != static_cast<SaveableBehaviour*>(this)) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        if (dontDestroyOnLoad && gameObject()->ParentObject() == nullptr)
            engine::Object::DontDestroyOnLoad(gameObject());
        Init();
        SaveableBehaviour::Awake();
    }

    /// Runs once, right after this component became the instance and before it is loaded.
    virtual void Init() {}

protected:
    static inline engine::Ref<T> instance;
};
