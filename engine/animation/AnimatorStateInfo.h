#pragma once
// A snapshot of where one animator layer is in one state.

#include <string>

namespace engine {

struct AnimatorStateInfo {
    /// Animator::StringToHash of "<layer name>.<state name>"; 0 when there is no such state.
    int fullPathHash = 0;
    /// Animator::StringToHash of the state's own name.
    int shortNameHash = 0;
    /// The same as fullPathHash.
    int nameHash = 0;
    /// Seconds of one pass of the state at its speed.
    float length = 0.0f;
    /// Passes played: the integer part counts loops; it keeps growing past 1 for any state.
    float normalizedTime = 0.0f;
    /// The state's speed times the animator's.
    float speed = 1.0f;
    bool loop = false;

    /// True when `name` is the state's name or its "<layer>.<state>" path.
    bool IsName(const std::string& name) const;
};

} // namespace engine
