#pragma once
// One animation: keyframed tracks on the animated object and its children, plus events at clip
// times. Part of an AnimatorController asset; immutable once loaded.
//
// A track names a child by path ("" = the animator's own object, "Body/Laces" = a descendant), a
// component type and a property registered in AnimatorPropertyRegistry ("Transform" with
// "localPosition", "localRotation" (Euler degrees), "localScale", "active"; UI and render components
// add colour, alpha and float properties). Keys carry 1 to 4 floats.

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AnimationClip {
public:
    /// How a key moves on to the next one.
    enum class Interpolation {
        Linear,   ///< straight line
        Smooth,   ///< eases out of this key and into the next (flat tangents at both)
        Constant, ///< holds this key's value until the next key
    };

    struct Key {
        float time = 0.0f; ///< seconds into the clip
        std::array<float, 4> value{};
        Interpolation interpolation = Interpolation::Linear;
    };

    struct Track {
        std::string path;
        std::string component = "Transform";
        std::string property;
        int dimension = 1;     ///< floats per key (1..4)
        std::vector<Key> keys; ///< sorted by time
    };

    /// Calls the method registered under `function` on the animated object's components.
    struct Event {
        float time = 0.0f; ///< seconds into the clip
        std::string function;
        std::variant<std::monostate, int, float, std::string> argument;
    };

    std::string name;
    float length = 1.0f; ///< seconds; at least a tiny positive value
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events; ///< sorted by time

    /// The track's value at `time` seconds (held before the first and after the last key).
    static std::array<float, 4> Sample(const Track& track, float time);
};

} // namespace engine
