/*
 * Two process-wide lookup tables turn the names in an animation track into callable code: one
 * finds a component on a game object, the other reads and writes a property as floats. Both sit in
 * one function-local object that is filled with the built-in Transform entries on first use, so a
 * later registration under the same name replaces a built-in. Driving a property takes
 * FindComponent for the object and Find for the accessors, which cast the component without a
 * check and so must be paired under the same type name.
 */
#include "engine/animation/AnimatorPropertyRegistry.h"

#include "engine/core/Transform.h"

#include <map>
#include <memory>
#include <utility>

namespace engine {

namespace {

struct Tables {
    std::map<std::string, AnimatorPropertyRegistry::Finder> finders;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<AnimatorPropertyRegistry::Binding>>
        properties;
};

void RegisterTransform(Tables& tables) {
    using Binding = AnimatorPropertyRegistry::Binding;
    tables.finders["Transform"] = [](GameObject& go) -> Component* { return go.transform(); };
    // Wraps a getter and setter pair of Transform member functions as a three-float Binding.
    auto vec = [](Vector3 (Transform::*get)() const, void (Transform::*set)(const Vector3&)) {
        return std::make_shared<Binding>(Binding{3,
                                                 [get](Component& c, float* v) {
                                                     const Vector3 p = (static_cast<Transform&>(c).*get)();
                                                     v[0] = p.x, v[1] = p.y, v[2] = p.z;
                                                 },
                                                 [set](Component& c, const float* v) {
                                                     (static_cast<Transform&>(c).*
                                                      set)(Vector3(v[0], v[1], v[2]));
                                                 }});
    };
    tables.properties[{"Transform", "localPosition"}] =
        vec(&Transform::localPosition, &Transform::SetLocalPosition);
    // Euler angles rather than a quaternion, so the rotation fits the same three-float binding as
    // position and scale.
    tables.properties[{"Transform", "localRotation"}] =
        vec(&Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    tables.properties[{"Transform", "localScale"}] = vec(&Transform::localScale, &Transform::SetLocalScale);
    tables.properties[{"Transform", "active"}] = std::make_shared<Binding>(
        Binding{1, [](Component& c, float* v) { v[0] = c.gameObject()->activeSelf() ? 1.0f : 0.0f; },
                [](Component& c, const float* v) {
                    const bool on = v[0] > 0.5f;
                    // Writes only on a change, so a track holding the same value does not call
                    // SetActive again; exactly 0.5 counts as off.
                    if (c.gameObject()->activeSelf() != on) c.gameObject()->SetActive(on);
                }});
}

Tables& Get() {
    // RegisterTransform gets the tables as an argument because calling Get() from inside this
    // initialiser would re-enter a static still being built.
    static Tables tables = [] {
        Tables t;
        RegisterTransform(t);
        return t;
    }();
    return tables;
}

} // namespace

void AnimatorPropertyRegistry::RegisterComponent(const std::string& type, Finder finder) {
    Get().finders[type] = std::move(finder);
}

void AnimatorPropertyRegistry::RegisterProperty(const std::string& type, const std::string& property,
                                                Binding binding) {
    Get().properties[{type, property}] = std::make_shared<Binding>(std::move(binding));
}

std::shared_ptr<const AnimatorPropertyRegistry::Binding>
AnimatorPropertyRegistry::Find(const std::string& type, const std::string& property) {
    auto& props = Get().properties;
    auto it = props.find({type, property});
    return it == props.end() ? nullptr : it->second;
}

Component* AnimatorPropertyRegistry::FindComponent(const std::string& type, GameObject& go) {
    auto& finders = Get().finders;
    auto it = finders.find(type);
    // An empty Finder is treated like an unknown type, since calling an empty std::function
    // throws.
    return it == finders.end() || !it->second ? nullptr : it->second(go);
}

bool AnimatorPropertyRegistry::HasComponentType(const std::string& type) {
    return Get().finders.count(type) > 0;
}

} // namespace engine
