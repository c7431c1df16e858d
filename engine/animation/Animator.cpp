/*
 * Plays an AnimatorController on an object: it runs a state machine per layer, blends the sampled
 * clips and writes the result to component properties. Rebind creates the run-time state from the
 * controller, and BindTracks gives each distinct property a slot in `bound`. UpdateAll calls
 * Update on the running animators, which advances the layers, applies one combined pose and only
 * then sends the queued events. Parameters, layers and states are matched to the controller by
 * index, so a change of controller needs a rebind.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/StageRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The running animators, in the order they started running; entries are nulled while a stage walks
// the list and compacted afterwards. The Animation stage hook exists while any animator runs.
StageRunner<Animator>& Running() {
    // Local to the function, so the list is ready at the first OnEnable whatever the order of
    // static initialisation.
    static StageRunner<Animator> runner;
    return runner;
}

// Slack for times summed from many float steps, so that a mark missed by rounding still counts as
// reached.
constexpr float kTimeEpsilon = 1e-5f;

using Controller = AnimatorController;

} // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
    // Both hashes are zero in the info given for a bad layer or a missing state, and such an info
    // matches no name.
    if (fullPathHash == 0 && shortNameHash == 0) return false;
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

// 32-bit FNV-1a. Going through unsigned char gives the same id whether plain char is signed or
// not. The result is converted to a signed int, so a valid id can be negative.
int Animator::StringToHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// A slot's value counts only while its `has` flag is 1, so clearing the flags empties the pose.
void Animator::Pose::Reset(std::size_t size) {
    values.assign(size, {});
    has.assign(size, 0);
}

// The track bindings are keyed by addresses inside the old controller, so they cannot outlive the
// switch. Parameter values and playing states start over as well.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    Rebind();
}

// A failed load does not keep the previous controller: the animator is left without one, and
// Update then does nothing.
bool Animator::SetController(const std::string& controllerName) {
    auto loaded = AnimatorController::Load(controllerName);
    SetController(loaded);
    return loaded != nullptr;
}

// --- parameters -------------------------------------------------------------------------------------

int Animator::ParamIndex(int id, const char* what) const {
    const int index = controller ? controller->FindParameter(id) : -1;
    // The insert succeeds only the first time, so a call made each frame with an unknown id logs a
    // single warning.
    if (index < 0 && warnedParameters.insert(id).second)
        Log::Warning(std::string("Animator on '") + GetName() + "': no parameter for " + what + " (hash " +
                     std::to_string(id) + ")");
    return index;
}

// The accessors do not check the declared type; each touches its own member of the value. SetFloat
// on an integer parameter therefore leaves the `i` that conditions compare unchanged.
void Animator::SetBool(int id, bool value) {
    const int i = ParamIndex(id, "SetBool");
    if (i >= 0 && i < static_cast<int>(params.size())) params[i].b = value;
}
bool Animator::GetBool(int id) const {
    const int i = ParamIndex(id, "GetBool");
    return i >= 0 && i < static_cast<int>(params.size()) && params[i].b;
}
void Animator::SetFloat(int id, float value) {
    const int i = ParamIndex(id, "SetFloat");
    if (i >= 0 && i < static_cast<int>(params.size())) params[i].f = value;
}
float Animator::GetFloat(int id) const {
    const int i = ParamIndex(id, "GetFloat");
    return i >= 0 && i < static_cast<int>(params.size()) ? params[i].f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    const int i = ParamIndex(id, "SetInteger");
    if (i >= 0 && i < static_cast<int>(params.size())) params[i].i = value;
}
int Animator::GetInteger(int id) const {
    const int i = ParamIndex(id, "GetInteger");
    return i >= 0 && i < static_cast<int>(params.size()) ? params[i].i : 0;
}
// A trigger shares `b` with the booleans and stays set until a transition that tests it is taken,
// unless it is reset first.
void Animator::SetTrigger(int id) {
    const int i = ParamIndex(id, "SetTrigger");
    if (i >= 0 && i < static_cast<int>(params.size())) params[i].b = true;
}
void Animator::ResetTrigger(int id) {
    const int i = ParamIndex(id, "ResetTrigger");
    if (i >= 0 && i < static_cast<int>(params.size())) params[i].b = false;
}
bool Animator::HasParameter(const std::string& name) const {
    return controller && controller->FindParameter(StringToHash(name)) >= 0;
}

// --- layers and state info --------------------------------------------------------------------------

int Animator::layerCount() const {
    return controller ? static_cast<int>(controller->layers.size()) : 0;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return 0.0f;
    // The base layer is applied in full whatever weight is stored for it, which is also why
    // SetLayerWeight turns index 0 away.
    return layer == 0 ? 1.0f : layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= static_cast<int>(layers.size())) return;
    layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::Info(int layer, const StatePlay& play) const {
    AnimatorStateInfo info;
    if (!controller || play.state < 0) return info;
    const auto& state = controller->layers[layer].states[play.state];
    info.fullPathHash = state.fullPathHash;
    info.nameHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    info.speed = state.speed * speed;
    // The reported length is the playing time at the state's own speed: 2 seconds of clip at speed
    // 0.5 last 4. Speed 0 counts as 1 to avoid a division by zero, and a backward speed counts by
    // its size.
    const float rate = std::fabs(state.speed) > 0.0f ? std::fabs(state.speed) : 1.0f;
    info.length = state.Length() / rate;
    // The play time already advances at the state's speed, so it is divided by the plain length.
    // It is not wrapped: 2.25 in a looping state is a quarter into the third pass.
    info.normalizedTime = play.time / state.Length();
    info.loop = state.Loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return {};
    return Info(layer, layers[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size()) || !layers[layer].inTransition) return {};
    return Info(layer, layers[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers.size()) && layers[layer].inTransition;
}

// --- binding ----------------------------------------------------------------------------------------

void Animator::Rebind() {
    initialized = true;
    params.clear();
    layers.clear();
    bound.clear();
    trackBinding.clear();
    pendingEvents.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) {
        ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Only a Bool takes its default from the controller, so triggers start unset.
        v.b = p.type == Controller::ParameterType::Bool && p.defaultBool;
        params.push_back(v);
    }
    for (const auto& layer : controller->layers) {
        LayerRun run;
        // The last value marks the play as fresh, which lets an event at time 0 fire on the first
        // step.
        run.current = StatePlay{layer.entryState, 0.0f, true};
        run.weight = layer.weight;
        layers.push_back(run);
    }
    BindTracks();
}

void Animator::BindTracks() {
    // Tracks of different clips with the same path, component and property share one slot, and
    // that is what lets states and layers blend over it. Children are looked up only here, so one
    // added or renamed later is not found until the next Rebind.
    std::map<std::string, int> byKey;
    auto bindTrack = [&](const AnimationClip::Track& track) {
        const std::string key = track.path + "|" + track.component + "|" + track.property;
        if (auto it = byKey.find(key); it != byKey.end()) {
            trackBinding[&track] = it->second;
            return;
        }
        int index = -1;
        Transform* node = track.path.empty() ? transform() : transform()->Find(track.path);
        auto binding = AnimatorPropertyRegistry::Find(track.component, track.property);
        Component* component =
            node ? AnimatorPropertyRegistry::FindComponent(track.component, *node->gameObject()) : nullptr;
        const std::string where = "Animator on '" + GetName() + "': track " +
                                  (track.path.empty() ? "<self>" : track.path) + " " + track.component + "." +
                                  track.property;
        if (!node)
            Log::Warning(where + ": no such child");
        else if (!binding)
            Log::Warning(where + ": property not registered");
        else if (!component)
            Log::Warning(where + ": no such component");
        else if (binding->dimension != track.dimension)
            Log::Warning(where + ": expects " + std::to_string(binding->dimension) + " values per key");
        else {
            index = static_cast<int>(bound.size());
            bound.push_back(Bound{Ref<Component>(component), binding});
        }
        // A failed track is remembered as -1: SampleClip skips it, and other clips with the same
        // key do not repeat the warning.
        byKey[key] = index;
        trackBinding[&track] = index;
    };
    for (const auto& layer : controller->layers)
        for (const auto& state : layer.states)
            for (const auto& motion : state.motions)
                for (const auto& track : motion.clip.tracks)
                    bindTrack(track);
}

// --- playing ----------------------------------------------------------------------------------------

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller) return;
    // A negative `layer` searches from the base layer up and takes the first that has the state.
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        const int state = controller->FindState(l, stateName);
        if (state < 0) continue;
        auto& run = layers[l];
        // A fade in progress is dropped. The start is a share of the state's length, so 0.5 in a 2
        // second state begins at 1 second.
        run.inTransition = false;
        run.current = StatePlay{state, normalizedTime * controller->layers[l].states[state].Length(), true};
        return;
    }
    Log::Warning("Animator on '" + GetName() + "': no state '" + stateName + "' to play");
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer) {
    if (!controller) return;
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        const int state = controller->FindState(l, stateName);
        if (state < 0) continue;
        // Joins the path of the controller's own transitions, but without testing conditions or
        // using up triggers.
        BeginTransition(l, state, seconds, 0.0f);
        return;
    }
    Log::Warning("Animator on '" + GetName() + "': no state '" + stateName + "' to cross-fade to");
}

bool Animator::ConditionsMet(const Controller::Transition& transition) const {
    // An empty list passes, so a transition without conditions depends on its exit time alone, or
    // is taken at once if it has none.
    for (const auto& c : transition.conditions) {
        const auto& p = controller->parameters[c.parameter];
        const ParamValue& v = params[c.parameter];
        const bool isInt = p.type == Controller::ParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case Controller::ConditionMode::If:
            ok = v.b;
            break;
        case Controller::ConditionMode::IfNot:
            ok = !v.b;
            break;
        case Controller::ConditionMode::Greater:
            ok = number > c.threshold;
            break;
        case Controller::ConditionMode::Less:
            ok = number < c.threshold;
            break;
        case Controller::ConditionMode::Equals:
            // The threshold is stored as a float and rounded before the comparison. Equals and
            // NotEqual are for integers; with another parameter type both fail.
            ok = isInt && v.i == static_cast<int>(std::lround(c.threshold));
            break;
        case Controller::ConditionMode::NotEqual:
            ok = isInt && v.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::BeginTransition(int layer, int destination, float seconds, float offset) {
    auto& run = layers[layer];
    const auto& dest = controller->layers[layer].states[destination];
    const StatePlay next{destination, offset * dest.Length(), true};
    if (seconds <= 0.0f) {
        // For a cut, the old state is kept in `left` so that ApplyPose can lay it under the new
        // one for one frame. Properties that only the old state animates thus still get its last
        // values. If a fade was running, its incoming state is the one kept.
        run.left = run.inTransition ? run.next : run.current;
        run.current = next;
        run.inTransition = false;
        return;
    }
    run.next = next;
    run.inTransition = true;
    run.transitionElapsed = 0.0f;
    // Above zero here, so ApplyPose can divide by it.
    run.transitionDuration = seconds;
}

namespace {

bool ExitTimeReached(float exitTime, bool loop, float prev, float now, bool fresh) {
    // Times count in passes of the state. Without looping, a mark once reached stays reached, so
    // conditions may still come true later. With looping, the mark has to fall inside this very
    // step.
    if (!loop) return now + kTimeEpsilon >= exitTime;
    auto crossed = [&](float mark) {
        return (fresh ? prev <= mark : prev < mark) && mark <= now + kTimeEpsilon;
    };
    // From 1 up the mark is a single moment: 2.5 is met once, halfway through the third pass.
    if (exitTime >= 1.0f) return crossed(exitTime);
    // Below 1 the mark returns on each pass. With exit time 0.25 and a step from 1.9 to 2.3, the
    // mark at 1.25 is already behind and the one at 2.25 is crossed.
    const float first = std::floor(prev) + exitTime;
    for (float mark = first; mark <= now + kTimeEpsilon; mark += 1.0f)
        if (crossed(mark)) return true;
    return false;
}

} // namespace

bool Animator::TryTransitions(int layer, float prevNormalized, float newNormalized, bool fresh) {
    const auto& def = controller->layers[layer];
    auto& run = layers[layer];
    const int current = run.current.state;
    // Pass 0 tries the any-state transitions and pass 1 the current state's own, each in the
    // controller's order. The first that fits is taken, so a layer starts at most one per update.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : def.transitions) {
            const bool any = t.from == Controller::Transition::kAnyState;
            if (pass == 0 ? !any : t.from != current) continue;
            // Otherwise an any-state transition whose condition stays true would keep restarting
            // its own destination.
            if (any && t.to == current && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitTimeReached(t.exitTime, def.states[current].Loop(), prevNormalized,
                                                  newNormalized, fresh))
                continue;
            if (!ConditionsMet(t)) continue;
            // Triggers are used up only when the transition is taken, so one still waiting for its
            // exit time leaves them set. The layers share the parameters and advance in order, so
            // a lower layer gets a trigger first.
            for (const auto& c : t.conditions)
                if (controller->parameters[c.parameter].type == Controller::ParameterType::Trigger)
                    params[c.parameter].b = false;
            const auto& source = def.states[current];
            const float rate = std::fabs(source.speed) > 0.0f ? std::fabs(source.speed) : 1.0f;
            // A relative duration is a share of the source's playing time: 0.25 of a 2 second
            // state at speed 0.5 gives 0.25 * 2 / 0.5 = 1 second.
            const float seconds = t.fixedDuration ? t.duration : t.duration * source.Length() / rate;
            BeginTransition(layer, t.to, seconds, t.offset);
            return true;
        }
    }
    return false;
}

void Animator::QueueEvents(const Controller::State& state, float from, float to, bool inclusive) {
    // States that blend several clips fire no events, nor does a step that runs backward.
    if (state.motions.size() != 1 || state.motions.front().clip.events.empty() || to < from) return;
    const AnimationClip& clip = state.motions.front().clip;
    auto inRange = [&](float t) {
        // The start is left out because the step before already covered it. A fresh play has no
        // step before, so it includes its start.
        return (inclusive ? t >= from : t > from) && t <= to + kTimeEpsilon * 0.1f;
    };
    auto queue = [&](const AnimationClip::Event& e) {
        MessageArg arg;
        if (auto* i = std::get_if<int>(&e.argument))
            arg = *i;
        else if (auto* f = std::get_if<float>(&e.argument))
            arg = *f;
        else if (auto* s = std::get_if<std::string>(&e.argument))
            arg = *s;
        pendingEvents.push_back(PendingEvent{e.function, arg});
    };
    if (!clip.loop) {
        for (const auto& e : clip.events)
            if (e.time <= clip.length && inRange(e.time)) queue(e);
        return;
    }
    // A long step may cover several passes of a looping clip; each pass fires its events once.
    const int firstPass = static_cast<int>(std::floor(from / clip.length));
    // For a 1 second clip with an event at 0.2, a step from 0.9 to 2.3 checks passes 0 to 2 and
    // fires at 1.2 and 2.2. The cap bounds the work of a very long step.
    const int lastPass = std::min(static_cast<int>(std::floor(to / clip.length)), firstPass + 64);
    for (int pass = firstPass; pass <= lastPass; ++pass)
        for (const auto& e : clip.events) {
            const float at = static_cast<float>(pass) * clip.length + e.time;
            if (e.time < clip.length && inRange(at)) queue(e);
        }
}

void Animator::AdvanceLayer(int layer, float dt) {
    auto& run = layers[layer];
    if (run.current.state < 0) return;
    const auto& def = controller->layers[layer];
    const auto& state = def.states[run.current.state];
    // The old time and the fresh flag are saved before they change, because events and exit times
    // are judged over the whole step.
    const float prevTime = run.current.time;
    const bool fresh = run.current.fresh;
    run.current.time += dt * state.speed;
    run.current.fresh = false;
    QueueEvents(state, prevTime, run.current.time, fresh);

    // Both states advance and fire events during a fade. Controller transitions are not tried
    // until the step after it ends, so only Play or CrossFadeInFixedTime can break into it.
    if (run.inTransition) {
        const auto& next = def.states[run.next.state];
        const float prevNext = run.next.time;
        const bool nextFresh = run.next.fresh;
        run.next.time += dt * next.speed;
        run.next.fresh = false;
        QueueEvents(next, prevNext, run.next.time, nextFresh);
        run.transitionElapsed += dt;
        if (run.transitionElapsed + kTimeEpsilon >= run.transitionDuration) {
            // The incoming state keeps its time, so it goes on from where the fade brought it.
            run.current = run.next;
            run.inTransition = false;
        }
        return;
    }
    const float length = state.Length();
    TryTransitions(layer, prevTime / length, run.current.time / length, fresh);
}

// --- sampling ---------------------------------------------------------------------------------------

void Animator::SampleClip(const AnimationClip& clip, float clipTime, Pose& out) const {
    float t = clipTime;
    if (clip.loop) {
        // fmod keeps the sign, so a time running backward is lifted into range: -0.25 in a 1
        // second clip becomes 0.75.
        t = std::fmod(t, clip.length);
        if (t < 0.0f) t += clip.length;
    } else {
        t = std::clamp(t, 0.0f, clip.length);
    }
    for (const auto& track : clip.tracks) {
        auto it = trackBinding.find(&track);
        if (it == trackBinding.end() || it->second < 0) continue;
        out.values[it->second] = AnimationClip::Sample(track, t);
        out.has[it->second] = 1;
    }
}

void Animator::SampleState(const Controller::State& state, float stateTime, Pose& out) const {
    if (state.motions.empty()) return;
    if (state.blendParameter < 0 || state.motions.size() == 1) {
        SampleClip(state.motions.front().clip, stateTime, out);
        return;
    }
    // Clips of different lengths stay in step by being sampled at the same share: 0.5 is 0.5
    // seconds into a 1 second clip and 1 second into a 2 second one.
    const float normalized = stateTime / state.Length();
    const float p = params[state.blendParameter].f;
    const auto& motions = state.motions;
    auto sampleAt = [&](const AnimationClip& clip, Pose& pose) {
        SampleClip(clip, normalized * clip.length, pose);
    };
    if (p <= motions.front().threshold) return sampleAt(motions.front().clip, out);
    if (p >= motions.back().threshold) return sampleAt(motions.back().clip, out);
    // Relies on thresholds in ascending order. With 0, 1 and 3 and a parameter of 1.5, the search
    // stops at i = 2 and w = 0.5 / 2 = 0.25. The two returns above ensure a neighbour on both
    // sides.
    std::size_t i = 1;
    while (i < motions.size() && motions[i].threshold < p)
        ++i;
    const float span = motions[i].threshold - motions[i - 1].threshold;
    const float w = span > 0.0f ? (p - motions[i - 1].threshold) / span : 1.0f;
    Pose a, b;
    a.Reset(bound.size());
    b.Reset(bound.size());
    sampleAt(motions[i - 1].clip, a);
    sampleAt(motions[i].clip, b);
    for (std::size_t k = 0; k < bound.size(); ++k) {
        if (!a.has[k] && !b.has[k]) continue;
        out.has[k] = 1;
        if (a.has[k] && b.has[k])
            for (int d = 0; d < 4; ++d)
                out.values[k][d] = a.values[k][d] + (b.values[k][d] - a.values[k][d]) * w;
        else
            out.values[k] = a.has[k] ? a.values[k] : b.values[k];
    }
}

// Builds a pose per layer, lays the layers over one another in index order and writes each
// property once at the end. A property that nothing animates in this frame is not written and
// keeps its value.
void Animator::ApplyPose() {
    Pose total;
    total.Reset(bound.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& run = layers[l];
        if (run.current.state < 0) continue;
        const auto& def = controller->layers[l];
        Pose pose;
        pose.Reset(bound.size());
        // Sampled first, so that the current state overwrites the slots it animates and only the
        // others keep the old state's values.
        if (run.left.state >= 0) SampleState(def.states[run.left.state], run.left.time, pose);
        SampleState(def.states[run.current.state], run.current.time, pose);
        if (run.inTransition) {
            Pose next;
            next.Reset(bound.size());
            SampleState(def.states[run.next.state], run.next.time, next);
            const float w = std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f);
            for (std::size_t k = 0; k < bound.size(); ++k) {
                if (!next.has[k]) continue;
                // Only properties animated on both sides are blended. One that just the incoming
                // state animates takes that value at once.
                if (pose.has[k])
                    for (int d = 0; d < 4; ++d)
                        pose.values[k][d] += (next.values[k][d] - pose.values[k][d]) * w;
                else
                    pose.values[k] = next.values[k];
                pose.has[k] = 1;
            }
        }
        const float weight = l == 0 ? 1.0f : run.weight;
        if (weight <= 0.0f) continue;
        for (std::size_t k = 0; k < bound.size(); ++k) {
            if (!pose.has[k]) continue;
            if (weight >= 1.0f || l == 0) {
                total.values[k] = pose.values[k];
            } else {
                if (!total.has[k]) {
                    // Blend from the property's own value where no lower layer animates it.
                    Component* c = bound[k].component.Get();
                    if (!c) continue;
                    bound[k].binding->get(*c, total.values[k].data());
                }
                for (int d = 0; d < 4; ++d)
                    total.values[k][d] += (pose.values[k][d] - total.values[k][d]) * weight;
            }
            total.has[k] = 1;
        }
    }
    // The state left by a cut counts for one pose only.
    for (auto& run : layers)
        run.left = StatePlay{};
    for (std::size_t k = 0; k < bound.size(); ++k) {
        if (!total.has[k]) continue;
        // The Ref comes back empty if the component has been destroyed since binding, and the slot
        // is then passed over.
        Component* c = bound[k].component.Get();
        if (c) bound[k].binding->set(*c, total.values[k].data());
    }
}

void Animator::Update(float seconds) {
    if (!controller || layers.empty()) return;
    // The animator's speed scales fades along with clips: at speed 2 a half-second fade takes a
    // quarter of a second.
    const float dt = seconds * speed;
    for (int l = 0; l < static_cast<int>(layers.size()); ++l)
        AdvanceLayer(l, dt);
    ApplyPose();
    if (pendingEvents.empty()) return;
    // The queue is moved out first because a handler may cause a Rebind, which clears the member.
    // Sending after ApplyPose means that handlers find this frame's pose in place.
    auto events = std::move(pendingEvents);
    pendingEvents.clear();
    Ref<Animator> self(this);
    for (const auto& e : events) {
        // A handler may destroy the animator or its object, so both are checked again before each
        // event.
        if (!self || !gameObject()) return;
        const int received = gameObject()->SendMessage(e.function, e.argument);
        if (received == 0 && warnedEvents.insert(e.function).second)
            Log::Warning("Animation event '" + e.function + "' on '" + GetName() + "' has no receiver");
    }
}

// --- running ----------------------------------------------------------------------------------------

void Animator::OnEnable() {
    // Unless keepAnimatorStateOnDisable is set, enabling starts over from the defaults, and
    // parameters set while disabled are lost.
    if (!initialized || !keepAnimatorStateOnDisable) Rebind();
    Running().Add(this, FrameStage::Animation, [](float dt) { UpdateAll(dt); });
    registered = true;
}

void Animator::OnDisable() {
    // Pairs the removal with an earlier OnEnable, so a second call does nothing.
    if (!registered) return;
    registered = false;
    Running().Remove(this);
}

void Animator::UpdateAll(float unscaledDt) {
    Running().Walk([unscaledDt](Animator* animator) {
        // The stage passes unscaled time. Animators in other modes take the scaled delta, so a
        // change of time scale affects only those.
        const float dt = animator->updateMode == UpdateMode::UnscaledTime ? unscaledDt : Time::deltaTime();
        Scene::SafeCall(animator, "Animator", [&] { animator->Update(dt); });
    });
}

} // namespace engine
