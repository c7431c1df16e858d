/*
 * Turns the JSON text of an animator controller into the read-only object that animators share.
 * Load looks in a cache by name, reads the text on a miss and hands it to Parse, which goes
 * through FromJson. FromJson reads parameters first, then for each layer its states and after them
 * its transitions, because later parts refer to earlier ones by name and those names are replaced
 * by vector indices on the spot. A malformed document throws AssetError with the file and JSON
 * pointer, so a half-built controller never gets out. Clips are parsed inside the state that uses
 * them.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <optional>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Walks the document keeping the JSON pointer of where it is, so every fault names its place.
class Reader {
public:
    // The file name serves only as the prefix of fault messages; the reader keeps no position
    // itself, so callers build each `where` pointer and pass it in.
    explicit Reader(std::string fileName) : file(std::move(fileName)) {}

    // Must stay [[noreturn]] and throw: callers go on to dereference the pointer they just tested,
    // or end without a return value. `where` is a pointer such as "/layers/0/states/1"; the
    // document root is the empty string and is printed as "/".
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw AssetError(file + ": " + what + " at " + (where.empty() ? "/" : where));
    }

    // Hands the same reference back so the check can wrap an element access in one expression. The
    // reference points into the document and is good only while that lives.
    const Json& Object(const Json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "expected an object");
        return value;
    }
    const Json& Array(const Json& value, const std::string& where) const {
        if (!value.is_array()) Fail(where, "expected an array");
        return value;
    }
    // An explicit null counts as absent, so `"clip": null` behaves like leaving the key out and
    // optional members fall back to their defaults. The pointer refers into `object`; nothing is
    // copied.
    const Json* Member(const Json& object, const char* key) const {
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    // Leaving out `fallback` makes the member required. A fallback covers only an absent or null
    // member: a value of the wrong type fails even when a fallback is given.
    std::string String(const Json& object, const char* key, const std::string& where,
                       std::optional<std::string> fallback = std::nullopt) const {
        const Json* v = Member(object, key);
        if (!v) {
            if (fallback) return *fallback;
            Fail(where + "/" + key, "missing text");
        }
        if (!v->is_string()) Fail(where + "/" + key, "expected text");
        return v->get<std::string>();
    }
    // Same contract as String: required without a fallback, and a wrong type always fails. Whole
    // numbers are accepted as well and converted to float.
    float Number(const Json& object, const char* key, const std::string& where,
                 std::optional<float> fallback = std::nullopt) const {
        const Json* v = Member(object, key);
        if (!v) {
            if (fallback) return *fallback;
            Fail(where + "/" + key, "missing number");
        }
        if (!v->is_number()) Fail(where + "/" + key, "expected a number");
        return v->get<float>();
    }
    // Unlike String and Number this has no required form. Only true and false are accepted, so 0
    // or 1 is a fault.
    bool Bool(const Json& object, const char* key, const std::string& where, bool fallback) const {
        const Json* v = Member(object, key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(where + "/" + key, "expected true or false");
        return v->get<bool>();
    }

    std::string file;
};

// The match is exact and case-sensitive. The closing Fail never returns, which is why no return
// statement follows it.
AnimationClip::Interpolation ParseInterpolation(const Reader& r, const std::string& text,
                                                const std::string& where) {
    if (text == "linear") return AnimationClip::Interpolation::Linear;
    if (text == "smooth") return AnimationClip::Interpolation::Smooth;
    if (text == "constant") return AnimationClip::Interpolation::Constant;
    r.Fail(where, "unknown interpolation \"" + text + "\" (linear, smooth, constant)");
}

// `name` is the fallback clip name; FromJson passes the name of the owning state. A clip without
// tracks or events is valid. Keys and events leave here sorted by time, whatever their order in
// the file.
AnimationClip ParseClip(const Reader& r, const Json& json, const std::string& where,
                        const std::string& name) {
    r.Object(json, where);
    AnimationClip clip;
    clip.name = r.String(json, "name", where, name);
    clip.length = r.Number(json, "length", where, 1.0f);
    // Negating "above 0" also refuses NaN, which a plain `<= 0` test would let through.
    // State::Length hands this value on unchanged, so code dividing by a state's length relies on
    // this check.
    if (!(clip.length > 0.0f)) r.Fail(where + "/length", "a clip length must be above 0");
    clip.loop = r.Bool(json, "loop", where, false);
    if (const Json* tracks = r.Member(json, "tracks")) {
        r.Array(*tracks, where + "/tracks");
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            const std::string tw = where + "/tracks/" + std::to_string(i);
            const Json& tj = r.Object((*tracks)[i], tw);
            AnimationClip::Track track;
            track.path = r.String(tj, "path", tw, "");
            track.component = r.String(tj, "component", tw, "Transform");
            track.property = r.String(tj, "property", tw);
            // Kept as text because it is just the fallback for keys that give no interpolation of
            // their own: with "constant" on the track, a key saying "linear" is linear and the
            // others are constant.
            const std::string defaultInterp = r.String(tj, "interpolation", tw, "linear");
            const Json* keys = r.Member(tj, "keys");
            if (!keys) r.Fail(tw + "/keys", "missing keys");
            r.Array(*keys, tw + "/keys");
            // Guarantees that every stored track has a first and a last key, so its key list can
            // be read without an emptiness test.
            if (keys->empty()) r.Fail(tw + "/keys", "a track needs at least one key");
            // 0 means not known yet; the first key sets the dimension and the later ones are held
            // to it.
            track.dimension = 0;
            for (std::size_t k = 0; k < keys->size(); ++k) {
                const std::string kw = tw + "/keys/" + std::to_string(k);
                const Json& kj = r.Object((*keys)[k], kw);
                AnimationClip::Key key;
                key.time = r.Number(kj, "time", kw);
                key.interpolation =
                    ParseInterpolation(r, r.String(kj, "interpolation", kw, defaultInterp), kw);
                const Json* value = r.Member(kj, "value");
                if (!value) r.Fail(kw + "/value", "missing value");
                int dimension = 0;
                if (value->is_number()) {
                    key.value[0] = value->get<float>();
                    dimension = 1;
                } else if (value->is_boolean()) {
                    // Booleans are stored as 1 or 0 in the first component, so a track may mix
                    // true/false and plain numbers: both have dimension 1.
                    key.value[0] = value->get<bool>() ? 1.0f : 0.0f;
                    dimension = 1;
                } else if (value->is_array() && !value->empty() && value->size() <= 4) {
                    // The size test above keeps `d` between 0 and 3. An array of one number, such
                    // as [5], ends up the same as the bare number 5.
                    for (std::size_t d = 0; d < value->size(); ++d) {
                        if (!(*value)[d].is_number())
                            r.Fail(kw + "/value/" + std::to_string(d), "expected a number");
                        key.value[d] = (*value)[d].get<float>();
                    }
                    dimension = static_cast<int>(value->size());
                } else {
                    r.Fail(kw + "/value", "expected a number, true/false or an array of 1 to 4 numbers");
                }
                // Example: a first key of 0.5 sets the dimension to 1, so a second key of [0, 1],
                // with dimension 2, is refused. Without this, components that some key never gave
                // would be treated as animated.
                if (track.dimension != 0 && dimension != track.dimension)
                    r.Fail(kw + "/value", "every key of a track needs the same number of values");
                track.dimension = dimension;
                track.keys.push_back(key);
            }
            // Stable, so keys that share a time keep their order in the file.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(track));
        }
    }
    if (const Json* events = r.Member(json, "events")) {
        r.Array(*events, where + "/events");
        for (std::size_t i = 0; i < events->size(); ++i) {
            const std::string ew = where + "/events/" + std::to_string(i);
            const Json& ej = r.Object((*events)[i], ew);
            AnimationClip::Event event;
            event.time = r.Number(ej, "time", ew);
            event.function = r.String(ej, "function", ew);
            if (event.function.empty()) r.Fail(ew + "/function", "an event needs a function name");
            // At most one argument is taken, in the order int, float, string. When several are
            // present the first one found wins and the rest are not even checked; with none, the
            // argument keeps its default value. A number with a fraction part, even 3.0, is
            // refused as "int".
            if (const Json* v = r.Member(ej, "int")) {
                if (!v->is_number_integer()) r.Fail(ew + "/int", "expected a whole number");
                event.argument = v->get<int>();
            } else if (const Json* f = r.Member(ej, "float")) {
                if (!f->is_number()) r.Fail(ew + "/float", "expected a number");
                event.argument = f->get<float>();
            } else if (const Json* s = r.Member(ej, "string")) {
                if (!s->is_string()) r.Fail(ew + "/string", "expected text");
                event.argument = s->get<std::string>();
            }
            clip.events.push_back(std::move(event));
        }
        // Stable for the same reason as the keys: events at one time stay in the order the file
        // lists them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    return clip;
}

AnimatorController::ConditionMode ParseMode(const Reader& r, const std::string& text,
                                            const std::string& where) {
    using M = AnimatorController::ConditionMode;
    // Built once on the first call. Lookup is exact, so "greater" is an unknown mode while
    // "Greater" is found.
    static const std::map<std::string, M> modes{{"If", M::If},           {"IfNot", M::IfNot},
                                                {"Greater", M::Greater}, {"Less", M::Less},
                                                {"Equals", M::Equals},   {"NotEqual", M::NotEqual}};
    auto it = modes.find(text);
    if (it == modes.end()) r.Fail(where, "unknown condition mode \"" + text + "\"");
    return it->second;
}

} // namespace

// For a blend, the front motion is the one with the lowest threshold, because FromJson sorts them:
// motions at threshold 5 (length 0.8) and 0 (length 1.2) give 1.2 in whichever order they are
// listed. A state without motions counts as 1 long, so the result is above 0 for every parsed
// controller.
float AnimatorController::State::Length() const {
    return motions.empty() ? 1.0f : motions.front().clip.length;
}

// Takes the flag from the same front motion as Length, so the loop flags of a blend's other
// motions have no say here. A state without motions does not loop.
bool AnimatorController::State::Loop() const {
    return !motions.empty() && motions.front().clip.loop;
}

// `nameHash` is a value from Animator::StringToHash. Returns the index into `parameters`, the same
// numbering that conditions and blends store, or -1 when no name matches.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Accepts both name forms through one hash: in layer "Base Layer" the state "Run" is found as
// "Run" or "Base Layer.Run". A layer out of range, -1 included, gives -1; there is no search
// across layers, so a caller wanting one has to loop.
int AnimatorController::FindState(int layer, const std::string& stateName) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const int hash = Animator::StringToHash(stateName);
    const auto& states = layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// `fileName` goes into fault messages and is also the controller's name when the document gives
// none. The order parameters, states, transitions must stay: each step resolves names against the
// indices gathered before it.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                       const std::string& fileName) {
    Reader r(fileName);
    r.Object(json, "");
    auto controller = std::make_shared<AnimatorController>();
    controller->name = r.String(json, "name", "", fileName);

    // Maps names to positions in controller->parameters. It lives only during parsing; afterwards
    // parameters are found by hash through FindParameter.
    std::map<std::string, int> parameterIndex;
    if (const Json* params = r.Member(json, "parameters")) {
        r.Array(*params, "/parameters");
        for (std::size_t i = 0; i < params->size(); ++i) {
            const std::string pw = "/parameters/" + std::to_string(i);
            const Json& pj = r.Object((*params)[i], pw);
            Parameter p;
            p.name = r.String(pj, "name", pw);
            p.nameHash = Animator::StringToHash(p.name);
            const std::string type = r.String(pj, "type", pw);
            if (type == "bool") {
                p.type = ParameterType::Bool;
                p.defaultBool = r.Bool(pj, "default", pw, false);
            } else if (type == "trigger") {
                // A trigger takes no default: a "default" member on it is not read.
                p.type = ParameterType::Trigger;
            } else if (type == "int") {
                p.type = ParameterType::Int;
                p.defaultInt = static_cast<int>(r.Number(pj, "default", pw, 0.0f));
            } else if (type == "float") {
                p.type = ParameterType::Float;
                p.defaultFloat = r.Number(pj, "default", pw, 0.0f);
            } else {
                r.Fail(pw + "/type", "unknown parameter type \"" + type + "\" (bool, int, float, trigger)");
            }
            if (parameterIndex.count(p.name)) r.Fail(pw + "/name", "duplicate parameter \"" + p.name + "\"");
            // The size before push_back is the slot the parameter is about to get. Both lines must
            // run before `p` is moved from, since they use its name.
            parameterIndex[p.name] = static_cast<int>(controller->parameters.size());
            controller->parameters.push_back(std::move(p));
        }
    }
    // Used by blends and conditions. Parameters belong to the whole controller, so every layer
    // resolves against the same map, whereas states are looked up per layer.
    auto findParameter = [&](const std::string& paramName, const std::string& where) {
        auto it = parameterIndex.find(paramName);
        if (it == parameterIndex.end()) r.Fail(where, "unknown parameter \"" + paramName + "\"");
        return it->second;
    };

    const Json* layers = r.Member(json, "layers");
    if (!layers) r.Fail("/layers", "missing layers");
    r.Array(*layers, "/layers");
    if (layers->empty()) r.Fail("/layers", "a controller needs at least one layer");
    for (std::size_t li = 0; li < layers->size(); ++li) {
        const std::string lw = "/layers/" + std::to_string(li);
        const Json& lj = r.Object((*layers)[li], lw);
        Layer layer;
        // The default name matters beyond display, as it becomes part of every fullPathHash in the
        // layer. The second layer without a name is "Layer 1", so its state "Aim" is reachable as
        // "Layer 1.Aim".
        layer.name = r.String(lj, "name", lw, li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
        // The base layer is fixed at full weight; a "weight" given there is not read.
        layer.weight = li == 0 ? 1.0f : r.Number(lj, "weight", lw, 1.0f);
        const Json* states = r.Member(lj, "states");
        if (!states) r.Fail(lw + "/states", "missing states");
        r.Array(*states, lw + "/states");
        // The default entry below takes the front state, which needs at least one to exist.
        if (states->empty()) r.Fail(lw + "/states", "a layer needs at least one state");
        std::map<std::string, int> stateIndex;
        for (std::size_t si = 0; si < states->size(); ++si) {
            const std::string sw = lw + "/states/" + std::to_string(si);
            const Json& sj = r.Object((*states)[si], sw);
            State state;
            state.name = r.String(sj, "name", sw);
            // A transition's "from" uses this text for "whatever state the layer is in", so a real
            // state of that name could never be named as a source.
            if (state.name == "AnyState") r.Fail(sw + "/name", "\"AnyState\" is reserved");
            state.shortNameHash = Animator::StringToHash(state.name);
            state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
            state.speed = r.Number(sj, "speed", sw, 1.0f);
            // "blend" takes precedence: when both are present, "clip" is ignored. With neither,
            // the state is still valid; it has no motions, and Length and Loop supply its timing.
            if (const Json* blend = r.Member(sj, "blend")) {
                const std::string bw = sw + "/blend";
                r.Object(*blend, bw);
                state.blendParameter = findParameter(r.String(*blend, "parameter", bw), bw + "/parameter");
                // The index can be used directly because all parameters were stored before the
                // layers are read.
                if (controller->parameters[state.blendParameter].type != ParameterType::Float)
                    r.Fail(bw + "/parameter", "a blend parameter must be a float");
                const Json* motions = r.Member(*blend, "motions");
                if (!motions) r.Fail(bw + "/motions", "missing motions");
                r.Array(*motions, bw + "/motions");
                if (motions->empty()) r.Fail(bw + "/motions", "a blend needs at least one motion");
                for (std::size_t mi = 0; mi < motions->size(); ++mi) {
                    const std::string mw = bw + "/motions/" + std::to_string(mi);
                    const Json& mj = r.Object((*motions)[mi], mw);
                    Motion motion;
                    motion.threshold = r.Number(mj, "threshold", mw);
                    const Json* clip = r.Member(mj, "clip");
                    if (!clip) r.Fail(mw + "/clip", "missing clip");
                    motion.clip = ParseClip(r, *clip, mw + "/clip", state.name);
                    state.motions.push_back(std::move(motion));
                }
                // Ascending thresholds put neighbouring motions next to each other and decide
                // which motion is at the front, the one Length and Loop read. Equal thresholds
                // keep file order.
                std::stable_sort(state.motions.begin(), state.motions.end(),
                                 [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
            } else if (const Json* clip = r.Member(sj, "clip")) {
                // A lone clip is stored as a blend of one motion, so both kinds of state share one
                // form. The threshold 0 is just a filler.
                state.motions.push_back(Motion{0.0f, ParseClip(r, *clip, sw + "/clip", state.name)});
            }
            if (stateIndex.count(state.name)) r.Fail(sw + "/name", "duplicate state \"" + state.name + "\"");
            stateIndex[state.name] = static_cast<int>(layer.states.size());
            layer.states.push_back(std::move(state));
        }
        // Built after all states of the layer are stored, so a transition may name states in any
        // order. The map is this layer's own, so a transition to a state of another layer fails as
        // unknown.
        auto findState = [&](const std::string& stateName, const std::string& where) {
            auto it = stateIndex.find(stateName);
            if (it == stateIndex.end()) r.Fail(where, "unknown state \"" + stateName + "\"");
            return it->second;
        };
        // Without "entry" the layer starts in the first state listed. The fallback is evaluated
        // even when "entry" is given.
        layer.entryState = findState(r.String(lj, "entry", lw, layer.states.front().name), lw + "/entry");

        if (const Json* transitions = r.Member(lj, "transitions")) {
            r.Array(*transitions, lw + "/transitions");
            for (std::size_t ti = 0; ti < transitions->size(); ++ti) {
                const std::string tw = lw + "/transitions/" + std::to_string(ti);
                const Json& tj = r.Object((*transitions)[ti], tw);
                Transition t;
                const std::string from = r.String(tj, "from", tw);
                // The reserved name becomes a marker instead of an index, so code using `from`
                // must test for kAnyState before indexing `states` with it. "to" has no such case:
                // "AnyState" there fails as unknown.
                t.from = from == "AnyState" ? Transition::kAnyState : findState(from, tw + "/from");
                t.to = findState(r.String(tj, "to", tw), tw + "/to");
                t.hasExitTime = r.Bool(tj, "hasExitTime", tw, false);
                t.exitTime = r.Number(tj, "exitTime", tw, 1.0f);
                // A negative duration is raised to 0 rather than refused: -0.5 is stored as 0.
                t.duration = std::max(0.0f, r.Number(tj, "duration", tw, 0.0f));
                t.fixedDuration = r.Bool(tj, "fixedDuration", tw, true);
                t.offset = r.Number(tj, "offset", tw, 0.0f);
                t.canTransitionToSelf = r.Bool(tj, "canTransitionToSelf", tw, true);
                if (const Json* conditions = r.Member(tj, "conditions")) {
                    r.Array(*conditions, tw + "/conditions");
                    for (std::size_t ci = 0; ci < conditions->size(); ++ci) {
                        const std::string cw = tw + "/conditions/" + std::to_string(ci);
                        const Json& cj = r.Object((*conditions)[ci], cw);
                        Condition c;
                        c.parameter = findParameter(r.String(cj, "parameter", cw), cw + "/parameter");
                        c.mode = ParseMode(r, r.String(cj, "mode", cw, "If"), cw + "/mode");
                        c.threshold = r.Number(cj, "threshold", cw, 0.0f);
                        const ParameterType type = controller->parameters[c.parameter].type;
                        const bool boolean = type == ParameterType::Bool || type == ParameterType::Trigger;
                        const bool boolMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
                        // The mode must suit the parameter's kind. The default mode is "If", so a
                        // condition on an int without "mode" has boolean false and boolMode true
                        // and fails; a trigger with "Greater" fails the other way round.
                        if (boolean != boolMode)
                            r.Fail(cw + "/mode",
                                   boolean ? "bool and trigger parameters take If or IfNot"
                                           : "number parameters take Greater, Less, Equals or NotEqual");
                        // Exact comparison is left to ints, since a float that is computed or
                        // accumulated rarely hits a threshold exactly.
                        if (type == ParameterType::Float &&
                            (c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual))
                            r.Fail(cw + "/mode", "float parameters take Greater or Less");
                        t.conditions.push_back(c);
                    }
                }
                // With neither an exit time nor a condition nothing would say when to leave the
                // state. An empty "conditions" array counts as having none.
                if (!t.hasExitTime && t.conditions.empty())
                    r.Fail(tw, "a transition without exit time needs a condition");
                layer.transitions.push_back(std::move(t));
            }
        }
        controller->layers.push_back(std::move(layer));
    }
    // Becomes pointer-to-const on return. It has to stay unchanged from here on: animators share
    // it, and Animator maps tracks by their address, which growing or reordering these vectors
    // would invalidate.
    return controller;
}

// Works on text from any source and bypasses the cache: each call builds a new controller.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& fileName) {
    return FromJson(Resources::ParseJson(text, fileName), fileName);
}

namespace {
// A function-local static is created on first use, so Load works even when called while other
// static objects are still being initialized.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}
} // namespace

// "player" reads "animators/player.json". A missing file is logged and gives nullptr without being
// remembered, so a later call tries again; a malformed one throws AssetError from Parse.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& controllerName) {
    auto& cache = Cache();
    if (auto it = cache.find(controllerName); it != cache.end()) return it->second;
    const std::string path = "animators/" + controllerName;
    const std::string fileName = path + ".json";
    auto text = Resources::LoadText(fileName);
    if (!text) {
        Log::Error("Animator controller not found: " + fileName);
        return nullptr;
    }
    auto controller = Parse(*text, fileName);
    // Reached only after parsing succeeded, so the cache holds no null or faulty entries. The key
    // is the name as the caller wrote it, not the path.
    cache[controllerName] = controller;
    return controller;
}

// Drops only the cache's own references: animators holding a controller keep it alive and go on
// with the old data. The next Load of that name parses the file again and returns a different
// object.
void AnimatorController::ClearCache() {
    Cache().clear();
}

} // namespace engine
