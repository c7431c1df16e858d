#pragma once
// An animator controller asset: parameters, layers of states with clips, transitions and events.
// Loaded from JSON (assets/animators/<name>.json, see assets/animators/README.md for the format) and
// shared, immutable, by every Animator that uses it.
//
// Transition rules the Animator follows:
// - `duration` is in seconds when `fixedDuration` is true (the default), else a fraction of the
//   source state's length. `offset` is the normalized time the destination starts at.
// - With `hasExitTime` the transition can only be taken once the source state's normalized time
//   reaches `exitTime`: for a looping state at each crossing of exitTime (every loop when
//   exitTime < 1), for a non-looping one at any time from then on. Without exit time a transition
//   needs at least one condition.
// - AnyState transitions are checked first, then the current state's, in file order; the first that
//   passes is taken, one per layer and frame. A transition in progress is not interrupted.
// - Triggers used by the taken transition's conditions are consumed.

#include "engine/animation/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        int nameHash = 0;
        ParameterType type = ParameterType::Bool;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    struct Condition {
        int parameter = -1; ///< index into parameters
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };

    struct Transition {
        static constexpr int kAnyState = -1;
        int from = kAnyState; ///< state index in the layer, or kAnyState
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool fixedDuration = true;
        float offset = 0.0f;
        bool canTransitionToSelf = true;
    };

    /// One clip of a 1D blend: used at `threshold` of the blend parameter.
    struct Motion {
        float threshold = 0.0f;
        AnimationClip clip;
    };

    struct State {
        std::string name;
        int shortNameHash = 0;
        int fullPathHash = 0; ///< hash of "<layer name>.<state name>"
        float speed = 1.0f;
        /// One clip (no blend parameter), or a 1D blend of several by `blendParameter`.
        std::vector<Motion> motions;
        int blendParameter = -1;
        /// Seconds of the state at speed 1 (the clip's length; for a blend, the first motion's).
        float Length() const;
        bool Loop() const;
    };

    struct Layer {
        std::string name;
        float weight = 1.0f; ///< layer 0 always counts as 1; later layers override by their weight
        int entryState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions; ///< AnyState ones and per-state ones, in file order
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    /// Index of the parameter with this hash, or -1.
    int FindParameter(int nameHash) const;
    /// Index of the state named `stateName` (short name or "<layer>.<state>") in `layer`, or -1.
    int FindState(int layer, const std::string& stateName) const;

    /// Parses a controller; throws AssetError naming `fileName` and where in it the fault is.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text,
                                                           const std::string& fileName);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::ordered_json& json,
                                                              const std::string& fileName);
    /// The controller at "animators/<name>" under the assets folder, loaded once and cached; nullptr
    /// (logged) when the file is missing. A malformed file throws AssetError.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    /// Forgets cached controllers (tests, asset reloads).
    static void ClearCache();
};

} // namespace engine
