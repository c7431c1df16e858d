#pragma once
// Plays an AnimatorController on its object: parameters drive transitions between states whose clips
// set properties of the object and its children and fire animation events.
//
// Frame: every enabled animator is advanced in the Animation stage (after Update and routines),
// by Time::deltaTime() times `speed`, or by the unscaled frame time with UpdateMode::UnscaledTime.
// Within one advance a layer first moves its states' time on (firing the events passed, each once
// per pass, even when the step jumps over them), then finishes a transition whose time is up, or
// else takes at most one new transition; then the pose is written. Events are delivered after the
// pose, through GameObject::SendMessage to the animator's own object.
//
// Disable and enable: when the animator stops running (its object deactivated or the component
// disabled) and runs again, it starts over as after Rebind: every parameter back to its default,
// triggers cleared, every layer in its entry state at time 0, unless keepAnimatorStateOnDisable is
// set, in which case parameters, states and times carry on where they were. Parameters set while it is
// not running are therefore lost unless keepAnimatorStateOnDisable is set: activate first, then set.
//
// States that a layer leaves keep the values they last wrote (no reset to defaults). Bindings to
// children are resolved by Rebind (also run by SetController and enabling); call Rebind after
// adding animated children later.

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorPropertyRegistry.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    /// The id of a parameter or state name: 32-bit FNV-1a of its UTF-8 bytes, as a signed int.
    static int StringToHash(const std::string& name);

    /// Multiplies every state's speed; 0 freezes the animator.
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;
    /// Keep parameters and states across disable/enable instead of starting over.
    bool keepAnimatorStateOnDisable = false;

    /// Uses `controller` (nullptr stops animating) and rebinds.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Loads "animators/<name>" (cached) and uses it; false (logged) when it is missing. A malformed
    /// file throws AssetError.
    bool SetController(const std::string& controllerName);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller; }

    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool HasParameter(const std::string& name) const;

    int layerCount() const;
    float GetLayerWeight(int layer) const;
    /// Weight of a layer above the base one (the base layer always counts fully).
    void SetLayerWeight(int layer, float weight);

    /// The state the layer is in (the source while transitioning); empty info for a bad layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of the running transition; empty info (hashes 0) when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// Parameters to their defaults, triggers cleared, layers to their entry states at time 0, and
    /// child bindings resolved again.
    void Rebind();
    /// Jumps to `stateName` (short name or "<layer>.<state>") at `normalizedTime`, cancelling any
    /// transition; layer -1 means the first layer that has the state. Takes effect at the next advance.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    /// Starts a transition of `seconds` to `stateName` from wherever the layer is.
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1);

    using Behaviour::Update;
    /// Advances by `seconds` (before `speed`) and writes the pose; the Animation stage calls it.
    void Update(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    /// Advances every running animator; the Animation stage hook calls it with the unscaled frame time.
    static void UpdateAll(float unscaledDt);

private:
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct StatePlay {
        int state = -1;
        float time = 0.0f; ///< seconds of state time (speed applied)
        bool fresh = true; ///< not advanced yet: an event at the very start time still fires
    };
    struct LayerRun {
        StatePlay current;
        StatePlay next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        float weight = 1.0f;
        /// The state an instant transition left this frame: its last pose is written first.
        StatePlay left;
    };
    struct Bound {
        Ref<Component> component;
        std::shared_ptr<const AnimatorPropertyRegistry::Binding> binding;
    };
    struct Pose {
        std::vector<std::array<float, 4>> values;
        std::vector<char> has;
        void Reset(std::size_t size);
    };
    struct PendingEvent {
        std::string function;
        MessageArg argument;
    };

    int ParamIndex(int id, const char* what) const;
    AnimatorStateInfo Info(int layer, const StatePlay& play) const;
    void AdvanceLayer(int layer, float dt);
    bool TryTransitions(int layer, float prevNormalized, float newNormalized, bool fresh);
    bool ConditionsMet(const AnimatorController::Transition& transition) const;
    void BeginTransition(int layer, int destination, float seconds, float offset);
    void QueueEvents(const AnimatorController::State& state, float from, float to, bool inclusive);
    void SampleState(const AnimatorController::State& state, float stateTime, Pose& out) const;
    void SampleClip(const AnimationClip& clip, float clipTime, Pose& out) const;
    void ApplyPose();
    void BindTracks();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<ParamValue> params;
    std::vector<LayerRun> layers;
    std::vector<Bound> bound;
    std::unordered_map<const AnimationClip::Track*, int> trackBinding;
    std::vector<PendingEvent> pendingEvents;
    mutable std::set<int> warnedParameters;
    std::set<std::string> warnedEvents;
    bool initialized = false;
    bool registered = false;
};

} // namespace engine
