#pragma once
// Base of every scene object and component, and Ref<T>, the checked weak handle to one.
//
// Lifetime: the Scene owns GameObjects, a GameObject owns its Components. Anything else that needs to
// point at an object holds a Ref<T>. Each Object carries a shared "life" block whose pointer is cleared
// when the object is really destroyed (end of the frame for Destroy, at once for DestroyImmediate), so
// a Ref reads empty from then on and never dangles. A Ref to an object that is only scheduled for
// destruction still reads present until the end of the frame, as game code expects.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

/// Shared between an object and every Ref to it; `object` is cleared on destruction.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the process run, never reused.
    std::uint64_t GetInstanceID() const { return instanceId; }
    virtual const std::string& GetName() const;
    virtual void SetName(std::string value);

    /// True once Destroy was called (the object may still exist until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested; }

    /// Schedules destruction at the end of the current frame (GameObject or Component).
    static void Destroy(Object* object);
    /// Destroys at once; for tools and tests. Running hooks still get OnDisable and OnDestroy.
    static void DestroyImmediate(Object* object);
    /// Keeps a root GameObject (or a component's object) across Scene::Load.
    static void DontDestroyOnLoad(Object* object);

    const std::shared_ptr<ObjectLife>& Life() const { return life; }

protected:
    /// Called by the owner right before the memory goes: clears every Ref.
    void ClearLife() { life->object = nullptr; }
    friend class Scene;
    friend class GameObject;
    bool destroyRequested = false;

private:
    std::shared_ptr<ObjectLife> life;
    std::uint64_t instanceId;
    std::string name;
};

/// Checked weak handle. Reads empty (nullptr, false) once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    /// The object, or nullptr when empty or destroyed.
    T* Get() const { return (life && life->object) ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    void Reset(T* object = nullptr) {
        pointer = object;
        life = object ? static_cast<const Object*>(object)->Life() : nullptr;
    }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> life;
    T* pointer = nullptr;
};

/// True when the pointer is set and its object has not been destroyed (or scheduled for it).
inline bool IsAlive(const Object* object) { return object != nullptr && !object->IsDestroyRequested(); }

} // namespace engine
