#pragma once
// Component and Behaviour: what game code derives from.
//
// Hook rules (the same for every component):
// - Awake runs once, when the component's object is first active in the hierarchy (at AddComponent
//   time, at the end of a prefab build, or when an inactive object is activated), even if the
//   behaviour is disabled.
// - OnEnable / OnDisable run whenever the behaviour becomes / stops being "active and enabled"
//   (object active in hierarchy and `enabled`), OnEnable right after Awake.
// - Start runs once, before the first Update, only for an active and enabled behaviour.
// - OnDestroy runs when the object is destroyed, only for a component whose Awake ran.
// A hook that throws is caught and logged with the object's name; the frame goes on.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Argument of a message sent by name (animation events, SendMessage).
using MessageArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Object {
public:
    ~Component() override;

    /// The owning object; valid for the component's whole life.
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& GetName() const override;
    void SetName(std::string value) override;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    bool CompareTag(const std::string& tag) const;

    /// Registers a method that SendMessage / animation events call by name on this object.
    void RegisterMessage(const std::string& name, std::function<void(const MessageArg&)> method);
    /// Calls this component's method registered under `name`; false when there is none.
    bool InvokeMessage(const std::string& name, const MessageArg& arg);

    bool IsAwake() const { return awakeCalled; }

    // Engine hooks. Public so that derived classes may override them freely; the engine is the caller.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviour;
    GameObject* owner = nullptr;
    bool awakeCalled = false;
    bool enableCalled = false; // OnEnable ran and OnDisable has not yet
    std::unordered_map<std::string, std::function<void(const MessageArg&)>> messages;
};

/// A component with an enabled switch and the per-frame and application hooks.
class Behaviour : public Component {
public:
    bool enabled() const { return isEnabled; }
    /// Runs OnEnable / OnDisable at once when this changes whether the behaviour is running.
    void SetEnabled(bool value);
    /// Object active in the hierarchy and the behaviour enabled.
    bool isActiveAndEnabled() const;

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

    bool HasStarted() const { return startCalled; }

    /// Starts a routine owned by this behaviour; it stops when the object is deactivated or destroyed
    /// (not when the behaviour is only disabled). On an inactive object it logs an error and returns
    /// an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    Behaviour() = default;

private:
    friend class Scene;
    friend class GameObject;
    bool isEnabled = true;
    bool startCalled = false;
    std::size_t listIndex = 0; // position in the scene's behaviour list
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

} // namespace engine
