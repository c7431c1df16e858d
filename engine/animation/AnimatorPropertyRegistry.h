#pragma once
// What animator tracks can drive: component type names mapped to a way of finding the component on
// an object, and (type, property) pairs mapped to a getter and setter of 1 to 4 floats.
// "Transform" with "localPosition", "localRotation" (Euler degrees), "localScale" and "active" (the
// object's own active switch; above 0.5 is on) are built in. Other modules register theirs at start:
//   AnimatorPropertyRegistry::RegisterColor<Graphic>("Graphic", "color", &get, &set);
// Registrations are process-wide; the main thread registers before animators bind (Rebind).

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;

class AnimatorPropertyRegistry {
public:
    AnimatorPropertyRegistry() = delete;

    /// Reads and writes `dimension` floats of a property.
    struct Binding {
        int dimension = 1;
        std::function<void(Component&, float* values)> get;
        std::function<void(Component&, const float* values)> set;
    };
    using Finder = std::function<Component*(GameObject&)>;

    /// Tells how to find a component of type `type` on an object (replaces an earlier finder).
    static void RegisterComponent(const std::string& type, Finder finder);
    template <typename T> static void RegisterComponent(const std::string& type) {
        RegisterComponent(type, [](GameObject& go) -> Component* { return go.GetComponent<T>(); });
    }
    /// Adds or replaces the property `property` of `type`.
    static void RegisterProperty(const std::string& type, const std::string& property, Binding binding);

    /// Registers a float property of component class T (and T's finder when `type` has none yet).
    template <typename T>
    static void RegisterFloat(const std::string& type, const std::string& property,
                              std::function<float(T&)> get, std::function<void(T&, float)> set) {
        EnsureComponent<T>(type);
        RegisterProperty(type, property,
                         Binding{1, [get](Component& c, float* v) { v[0] = get(static_cast<T&>(c)); },
                                 [set](Component& c, const float* v) { set(static_cast<T&>(c), v[0]); }});
    }
    /// Registers a colour property (r, g, b, a) of component class T.
    template <typename T>
    static void RegisterColor(const std::string& type, const std::string& property,
                              std::function<Color(T&)> get, std::function<void(T&, const Color&)> set) {
        EnsureComponent<T>(type);
        RegisterProperty(type, property,
                         Binding{4,
                                 [get](Component& c, float* v) {
                                     const Color col = get(static_cast<T&>(c));
                                     v[0] = col.r, v[1] = col.g, v[2] = col.b, v[3] = col.a;
                                 },
                                 [set](Component& c, const float* v) {
                                     set(static_cast<T&>(c), Color(v[0], v[1], v[2], v[3]));
                                 }});
    }
    /// Registers a 3-float property of component class T.
    template <typename T>
    static void RegisterVector3(const std::string& type, const std::string& property,
                                std::function<Vector3(T&)> get, std::function<void(T&, const Vector3&)> set) {
        EnsureComponent<T>(type);
        RegisterProperty(type, property,
                         Binding{3,
                                 [get](Component& c, float* v) {
                                     const Vector3 p = get(static_cast<T&>(c));
                                     v[0] = p.x, v[1] = p.y, v[2] = p.z;
                                 },
                                 [set](Component& c, const float* v) {
                                     set(static_cast<T&>(c), Vector3(v[0], v[1], v[2]));
                                 }});
    }

    /// The property, or nullptr when nobody registered it (shared, so a later re-registration does not
    /// pull it from under an animator that bound it).
    static std::shared_ptr<const Binding> Find(const std::string& type, const std::string& property);
    /// The component of `type` on `go`, or nullptr (also for an unknown type).
    static Component* FindComponent(const std::string& type, GameObject& go);
    static bool HasComponentType(const std::string& type);

private:
    template <typename T> static void EnsureComponent(const std::string& type) {
        if (!HasComponentType(type)) RegisterComponent<T>(type);
    }
};

} // namespace engine
