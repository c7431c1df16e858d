/*
 * Keeps the clock and life cycle of a tween and leaves showing a value to the virtual Evaluate().
 * A root tween moves through Advance(), which uses up the delay, starts the tween once, adds frame
 * time to `position`, applies it and runs callbacks; a nested one is placed by its sequence
 * through GotoLocal(). ApplyPosition() splits the position into a cycle and a progress, and
 * EasedProgress() applies direction and ease. User callbacks may kill or restart the tween from
 * inside, so flags are set before calling them and `killed` is tested again afterwards.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/EaseFunction.h"

#include <cmath>
#include <exception>
#include <limits>

namespace engine {

namespace {

// A throwing callback must not take the whole runner down with it.
void Invoke(const Tween::Callback& callback, const char* what) {
    if (!callback) return;
    Tween::Callback copy = callback; // the callback may replace itself
    try {
        copy();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " callback threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " callback threw");
    }
}

} // namespace

Tween::Tween(float durationSeconds) : duration(durationSeconds > 0.0f ? durationSeconds : 0.0f) {}

Tween::~Tween() = default;

TweenPtr Tween::SetDelay(float seconds) {
    delay = seconds > 0.0f ? seconds : 0.0f;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
    // Leaves only -1 or a positive count: 0 becomes 1 and -7 becomes -1. The cycle arithmetic
    // below relies on loops never being 0.
    loops = count == 0 ? 1 : (count < 0 ? -1 : count);
    loopType = type;
    return shared_from_this();
}

TweenPtr Tween::SetEase(Ease value) {
    ease = value;
    // EasedProgress() prefers a curve whenever one is set, so an old curve would hide the new
    // ease.
    easeCurve.reset();
    return shared_from_this();
}

TweenPtr Tween::SetEase(AnimationCurve curve) {
    easeCurve = std::move(curve);
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    targetKey = static_cast<const void*>(target);
    // The shared life record can still be asked about the object after the object itself is gone;
    // the raw key is only compared.
    targetLife = target ? target->Life() : nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const void* key) {
    targetKey = key;
    // Drops the previous object's record, or its destruction would still end this tween.
    targetLife.reset();
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string value) {
    id = std::move(value);
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool value) {
    autoKill = value;
    return shared_from_this();
}

TweenPtr Tween::OnStart(Callback callback) {
    onStart = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback callback) {
    onUpdate = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback callback) {
    onStepComplete = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback callback) {
    onComplete = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback callback) {
    onKill = std::move(callback);
    return shared_from_this();
}

bool Tween::TargetLost() const {
    return targetLife && targetLife->object == nullptr;
}

Ease Tween::ResolvedEase() const {
    return ease == Ease::Unset ? DOTween::defaultEaseType : ease;
}

float Tween::FullDuration() const {
    // Tested before the endless case, so an endless tween of zero length has a full duration of 0
    // and finishes instead of running forever.
    if (duration <= 0.0f) return 0.0f;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? FullDuration() : duration;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration <= 0.0f) return position;
    // Without this the end would read as 0: with duration 2 and 3 loops, position 6 reports 2,
    // where fmod gives 0.
    if (loops > 0 && position >= FullDuration()) return duration;
    return std::fmod(position, duration);
}

int Tween::CompletedLoops() const {
    if (!started) return 0;
    if (duration <= 0.0f) return loops < 0 ? 1 : loops;
    if (loops > 0 && position >= FullDuration()) return loops;
    return static_cast<int>(std::floor(position / duration));
}

float Tween::EasedProgress(float cycleProgress, int cycle) const {
    float t = cycleProgress;
    // The flip comes before the ease, so the way back retraces the way out: a quarter into cycle 1
    // evaluates the ease at 0.75.
    if (loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0f - t;
    return easeCurve ? easeCurve->Evaluate(t) : EaseFunction::Evaluate(ResolvedEase(), t);
}

void Tween::ApplyPosition(float at) {
    const int increment = loopType == LoopType::Incremental;
    if (duration <= 0.0f) {
        const int last = loops < 0 ? 0 : loops - 1;
        Evaluate(EasedProgress(1.0f, last), increment * last);
        return;
    }
    int cycle;
    float local;
    // The exact end belongs to the last cycle. With duration 2 and 3 loops, position 5 is cycle 2
    // at progress 0.5, while position 6 would floor to a cycle 3 that does not exist, so it is
    // held at cycle 2, progress 1.
    if (loops > 0 && at >= FullDuration()) {
        cycle = loops - 1;
        local = duration;
    } else {
        cycle = static_cast<int>(std::floor(at / duration));
        local = at - static_cast<float>(cycle) * duration;
    }
    Evaluate(EasedProgress(local / duration, cycle), increment * cycle);
}

void Tween::ApplyCycleEnd(int cycle) {
    Evaluate(EasedProgress(1.0f, cycle), loopType == LoopType::Incremental ? cycle : 0);
}

void Tween::EnsureStarted() {
    if (started) return;
    // Set first, so an OnStart that calls Complete() or Kill(true) does not start the tween again.
    started = true;
    Startup();
    Invoke(onStart, "OnStart");
}

void Tween::GotoEnd() {
    if (loops < 0) {
        // An endless tween has no final position, so the running cycle is closed: duration 2 at
        // position 5 shows the end of cycle 2 and moves to 6.
        const int cycle = duration > 0.0f ? static_cast<int>(std::floor(position / duration)) : 0;
        ApplyCycleEnd(cycle);
        position = static_cast<float>(cycle + 1) * duration;
    } else {
        position = FullDuration();
        ApplyPosition(position);
    }
}

void Tween::Finish() {
    completed = true;
    Invoke(onComplete, "OnComplete");
    // Nested tweens stay alive because a looping sequence plays them again. A root tween with
    // auto-kill ends here even if OnComplete called Restart().
    if (autoKill && !killed && !nested) {
        killed = true;
        KillNested();
        Invoke(onKill, "OnKill");
    }
}

void Tween::Advance(float scaledDt, float unscaledDt) {
    if (killed || nested) return;
    // Checked before the playing flag, so a paused tween also ends when its object is destroyed.
    if (TargetLost()) {
        killed = true;
        KillNested();
        return;
    }
    if (!playing || completed) return;
    float dt = unscaled ? unscaledDt : scaledDt;
    if (dt < 0.0f) dt = 0.0f;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay goes into the first cycle: delay 0.5 with 0.4 elapsed and a frame
        // of 0.3 leaves 0.2 to play.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    EnsureStarted();
    // OnStart may have killed the tween or destroyed its object, and applying a value would then
    // touch it.
    if (killed || TargetLost()) return;

    const float full = FullDuration();
    const int cyclesBefore = CompletedLoops();
    const bool firstApply = !applied;
    applied = true;
    // The end tolerance below is 0.00001 s for tweens up to one second and grows with length, to
    // 0.0001 s for 10 s.
    position += dt;
    // Frame times summed in floats drift; a hair short of the end counts as the end.
    if (position > full || (loops > 0 && full - position <= 1e-5f * (full > 1.0f ? full : 1.0f)))
        position = full;
    ApplyPosition(position);
    if (killed) return;
    int cyclesAfter = CompletedLoops();
    if (firstApply && duration <= 0.0f) cyclesAfter = loops < 0 ? 1 : loops;
    Invoke(onUpdate, "OnUpdate");
    for (int c = cyclesBefore; c < cyclesAfter && !killed; ++c)
        Invoke(onStepComplete, "OnStepComplete");
    if (!killed && position >= full) Finish();
}

// Ignores the child's own pause and unscaled settings, as the sequence's time decides everything
// here.
void Tween::GotoLocal(float localTime, bool forward) {
    if (killed || TargetLost()) return;
    if (localTime < delay) {
        // Rewinding to before the start shows the start value once. A child whose turn has not
        // come writes nothing, leaving the value to others.
        if (started && position != 0.0f) {
            position = 0.0f;
            completed = false;
            ApplyPosition(0.0f);
        }
        return;
    }
    EnsureStarted();
    const float full = FullDuration();
    float at = localTime - delay;
    if (at > full) at = full;
    // A child resting at its end is not written again each frame, so it does not fight a later
    // item that drives the same value.
    if (at == position && applied) return;
    applied = true;
    const int cyclesBefore = CompletedLoops();
    position = at;
    ApplyPosition(at);
    Invoke(onUpdate, "OnUpdate");
    if (forward) {
        for (int c = cyclesBefore; c < CompletedLoops(); ++c)
            Invoke(onStepComplete, "OnStepComplete");
        if (at >= full && !completed) {
            completed = true;
            Invoke(onComplete, "OnComplete");
        }
    }
    // Moving back from the end rearms OnComplete for the next forward pass.
    if (at < full) completed = false;
}

void Tween::Kill(bool complete) {
    if (killed) return;
    if (complete && !completed && !TargetLost()) {
        EnsureStarted();
        if (killed) return;
        GotoEnd();
        completed = true;
        Invoke(onComplete, "OnComplete");
        // OnComplete may have called Kill(); going on would run OnKill a second time.
        if (killed) return;
    }
    killed = true;
    KillNested();
    Invoke(onKill, "OnKill");
}

void Tween::Complete() {
    if (killed || completed || TargetLost()) return;
    // Completing during the delay still reads the start value and runs OnStart before the jump.
    EnsureStarted();
    if (killed) return;
    GotoEnd();
    Finish();
}

void Tween::Pause() {
    playing = false;
}
void Tween::Play() {
    playing = true;
}
void Tween::TogglePause() {
    playing = !playing;
}

void Tween::Restart() {
    if (killed) return;
    delayElapsed = 0.0f;
    completed = false;
    playing = true;
    // `started` stays set, so the start value is not read again and OnStart does not repeat. The
    // start value shows immediately, before the delay runs again.
    if (started) {
        position = 0.0f;
        ApplyPosition(0.0f);
    }
    position = 0.0f;
}

} // namespace engine
