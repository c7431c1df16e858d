#pragma once
// A scene object: a name, an active switch, a layer, a tag, a Transform and its components.
// Created through GameObject::Create (into the current scene) or Instantiate (prefab builders).

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    /// Creates an object in the current scene, optionally under `parent` (local values kept as given).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    /// First active object with this name in the current scene, or nullptr.
    static GameObject* Find(const std::string& name);

    /// Adds a component; its Awake/OnEnable run at once when this object is active in the hierarchy
    /// (deferred to the end of a prefab build inside Scene::BuildScope). Adding a Transform subtype
    /// (e.g. RectTransform) replaces the plain Transform, keeping hierarchy and local values.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), IsTransformType<T>());
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !static_cast<const Object*>(t)->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !static_cast<const Object*>(t)->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; inactive objects are skipped unless `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object, then its parents; inactive ones skipped unless `includeInactive`.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    Transform* transform() const { return transformComponent; }
    Scene* scene() const { return owningScene; }

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    /// Runs OnEnable/OnDisable (and first Awake) of the affected components of this subtree at once.
    void SetActive(bool value);

    int layer() const { return layerIndex; }
    void SetLayer(int value) { layerIndex = value; }
    const std::string& tag() const { return tagName; }
    void SetTag(std::string value) { tagName = std::move(value); }
    bool CompareTag(const std::string& value) const { return tagName == value; }

    /// Calls the method registered under `name` on every component of this object.
    /// Returns how many components received it.
    int SendMessage(const std::string& name);
    template <typename Arg>
    int SendMessage(const std::string& name, Arg&& arg);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    GameObject* ParentObject() const;
    bool KeptOnLoad() const { return keepOnLoad; }

private:
    friend class Scene;
    friend class Object;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    explicit GameObject(Scene* scene, std::string name);

    template <typename T>
    static constexpr bool IsTransformType();
    void Attach(std::unique_ptr<Component> component, bool isTransform);
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    void RefreshActiveInHierarchy(bool parentActive);
    int SendMessageImpl(const std::string& name, const void* arg);

    Scene* owningScene;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transformComponent = nullptr;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    bool keepOnLoad = false;
    bool pendingWake = false;
    std::size_t sceneIndex = 0; // position in the scene's object list
    int layerIndex = 0;
    std::string tagName = "Untagged";
};

} // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <typename T>
constexpr bool GameObject::IsTransformType() {
    return std::is_base_of_v<Transform, T>;
}

template <typename Arg>
int GameObject::SendMessage(const std::string& name, Arg&& arg) {
    MessageArg value{std::forward<Arg>(arg)};
    return SendMessageImpl(name, &value);
}

} // namespace engine
