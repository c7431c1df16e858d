#pragma once
// A running animation of some value over time, advanced by the tween runner once per frame in the
// Animation stage (after Update and routines, before LateUpdate).
//
// Timeline: first the delay, then `loops` cycles of `duration` seconds each. A tween created during a
// frame's Update or a routine gets its first advance in that same frame's Animation stage, by the
// frame's full delta time; one created later in the frame starts on the next frame. The start value
// is read when the delay has passed (so a delayed tween starts from wherever its target is then).
// A zero-duration tween therefore applies its end value at its first advance, not at creation: its
// OnComplete set right after creation still runs.
//
// Handles: the factories return a TweenPtr (shared). Holding one after the tween has ended is safe:
// it then reads !IsActive() and its controls do nothing.
//
// Targets: a tween bound to an engine object (SetTarget with an Object, which every Transform helper
// does) checks that object each advance; once it is destroyed the tween ends quietly: no OnUpdate,
// OnComplete or OnKill runs, since those usually touch the object that is gone.

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Object;
struct ObjectLife;
class Tween;
class Sequence;

using TweenPtr = std::shared_ptr<Tween>;

/// What happens at the end of each cycle when a tween loops.
enum class LoopType {
    Restart,     ///< jump back to the start value and play again
    Yoyo,        ///< play backwards on every second cycle
    Incremental, ///< each cycle continues from the previous end by the same change
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Seconds to wait (once, not per loop) before the first cycle; scaled like the tween's time.
    TweenPtr SetDelay(float seconds);
    /// Number of cycles: 1 plays once, -1 forever; 0 counts as 1.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetEase(Ease ease);
    /// Eases by a curve sampled over [0, 1].
    TweenPtr SetEase(AnimationCurve curve);
    /// true: advances by unscaled (real) time, ignoring Time::timeScale.
    TweenPtr SetUpdate(bool unscaledTime);
    /// The key that DOTween::Kill(target) and friends match; also makes the tween end quietly once
    /// the object is destroyed.
    TweenPtr SetTarget(const Object* target);
    /// A key that is not an engine object (no destruction check).
    TweenPtr SetTarget(const void* key);
    TweenPtr SetId(std::string id);
    /// false keeps a completed tween alive (it can be restarted); default true.
    TweenPtr SetAutoKill(bool autoKill);

    /// Runs once, when the delay has passed and the tween reads its start value.
    TweenPtr OnStart(Callback callback);
    /// Runs after every advance that changed the value.
    TweenPtr OnUpdate(Callback callback);
    /// Runs at the end of each cycle (including the last).
    TweenPtr OnStepComplete(Callback callback);
    /// Runs once when the last cycle ends (also through Complete() or Kill(true)).
    TweenPtr OnComplete(Callback callback);
    /// Runs once when the tween is killed, completed with auto-kill, or killed by its runner.
    TweenPtr OnKill(Callback callback);

    /// Ends the tween; with `complete` it first jumps to its end and runs OnComplete. For an endless
    /// tween "the end" is the end of the current cycle.
    void Kill(bool complete = false);
    /// Jumps to the end, runs OnComplete, and (with auto-kill) ends the tween.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    /// Back to the start of the first cycle (delay included) and playing; start values are kept.
    void Restart();

    /// Not killed.
    bool IsActive() const { return !killed; }
    bool IsPlaying() const { return !killed && playing && !completed; }
    bool IsComplete() const { return completed; }
    /// Seconds of one cycle, or of all cycles with `includeLoops` (infinity when endless).
    float Duration(bool includeLoops = true) const;
    /// Seconds played since the delay ended (all cycles with `includeLoops`, else within the cycle).
    float Elapsed(bool includeLoops = true) const;
    float Delay() const { return delay; }
    int Loops() const { return loops; }
    int CompletedLoops() const;
    const void* Target() const { return targetKey; }
    const std::string& Id() const { return id; }
    /// Part of a Sequence (advanced by it, not by the runner).
    bool IsNested() const { return nested; }

    /// Advances a root tween by one frame; the runner calls it. `scaledDt` / `unscaledDt` in seconds.
    void Advance(float scaledDt, float unscaledDt);

protected:
    explicit Tween(float duration);

    /// Reads the start value; runs once, when the tween first passes its delay.
    virtual void Startup() {}
    /// Shows the value at eased progress `easedT` of cycle `incrementalCycles` (the count of finished
    /// cycles for Incremental loops, else 0).
    virtual void Evaluate(float easedT, int incrementalCycles) {
        (void)easedT;
        (void)incrementalCycles;
    }
    /// Shows the state at `position` seconds since the delay ended (clamped to the full duration);
    /// the default splits it into cycles and eases it. Sequences override it.
    virtual void ApplyPosition(float position);
    /// Shows the end of cycle `cycle` (used to complete an endless tween).
    virtual void ApplyCycleEnd(int cycle);
    /// Ends whatever this tween drives (a Sequence's children) when it is killed.
    virtual void KillNested() {}
    /// Progress through one cycle after the loop direction and the ease were applied.
    float EasedProgress(float cycleProgress, int cycle) const;
    /// Sets the ease without the chaining handle (usable in constructors).
    void UseEase(Ease value) { ease = value; }
    /// True once the bound object was destroyed.
    bool TargetLost() const;
    /// The ease to use, with `Unset` resolved to the runner's default.
    Ease ResolvedEase() const;

    float duration;

private:
    friend class Sequence;

    /// Drives a nested tween to `localTime` seconds of its own timeline (delay included).
    void GotoLocal(float localTime, bool forward);
    void EnsureStarted();
    void GotoEnd();
    void Finish();
    float FullDuration() const;

    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::optional<AnimationCurve> easeCurve;
    bool unscaled = false;
    bool autoKill = true;
    const void* targetKey = nullptr;
    std::shared_ptr<ObjectLife> targetLife;
    std::string id;

    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    float delayElapsed = 0.0f;
    float position = 0.0f;
    int lastCycle = 0;
    bool started = false;
    bool applied = false;
    bool completed = false;
    bool killed = false;
    bool playing = true;
    bool nested = false;
};

} // namespace engine
