#pragma once
// Prefabs are C++ builder functions registered by name (the content layer registers them at start).

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Prefabs {
public:
    /// Builds the prefab's hierarchy under `parent` (may be nullptr) and returns its root. The builder
    /// runs inside a Scene::BuildScope, so nothing wakes until the whole prefab exists.
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static void Unregister(const std::string& name);
    static std::vector<std::string> Names();
    /// Builds and wakes an instance; logs an error and returns nullptr for an unknown name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

} // namespace engine
