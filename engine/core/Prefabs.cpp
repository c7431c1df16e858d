/*
 * Keeps a map from names to builders and turns a name into a live hierarchy in the current scene.
 * Instantiate runs the builder inside a build scope, so the new objects wake when that scope
 * closes, or when an enclosing one does. A missing prefab or scene is logged and gives nullptr.
 */
#include "engine/core/Prefabs.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so Register also works from static initializers.
std::map<std::string, Prefabs::Builder>& Registry() {
    static std::map<std::string, Prefabs::Builder> registry;
    return registry;
}
} // namespace

void Prefabs::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool Prefabs::Has(const std::string& name) { return Registry().count(name) != 0; }
void Prefabs::Unregister(const std::string& name) { Registry().erase(name); }

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Prefabs :: no prefab named '" + name + "'");
        return nullptr;
    }
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("Prefabs :: cannot instantiate '" + name + "' with no scene");
        return nullptr;
    }
    Builder builder = it->second; // the builder may register further prefabs
    GameObject* root = nullptr;
    // Waking may destroy the new root, so a Ref taken before the scope closes decides what is
    // returned; a builder that threw leaves it empty.
    Ref<GameObject> rootRef;
    {
        Scene::BuildScope scope(*scene);
        Scene::SafeCall(nullptr, ("prefab builder " + name).c_str(), [&] { root = builder(parent); });
        rootRef = root;
    }
    return rootRef.Get();
}

} // namespace engine
