/*
 * Keeps the list of registered tweens and runs every bulk operation over it. Factories build a
 * tween and pass it to Register, which makes sure the runner exists; Update then advances the list
 * and prunes it. Operations that can run callbacks walk a copy of the list, whose shared pointers
 * also keep the tweens alive meanwhile. Killed tweens stay listed until the next Update, so the
 * queries and controls test IsActive themselves and also skip tweens nested in a sequence.
 */
#include "engine/tween/DOTween.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"

#include <vector>

namespace engine {

namespace {

// A function-local static, built on first use, so it does not depend on the initialisation order
// of other globals.
std::vector<TweenPtr>& Active() {
    static std::vector<TweenPtr> tweens;
    return tweens;
}

// Shared body of the To overloads. The getter is only stored here, not called, and the tween is
// already registered when the caller receives it for further setup.
template <typename T>
std::shared_ptr<Tweener<T>> MakeTo(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                   float duration) {
    auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    DOTween::Register(tween);
    return tween;
}

// Works on a snapshot: callbacks may create or kill tweens while we walk.
template <typename Fn> int ForTarget(const void* target, Fn&& fn) {
    int count = 0;
    auto snapshot = Active();
    for (auto& tween : snapshot) {
        // Tested at each step, not when the copy is made, so a tween killed by an earlier callback
        // in this walk is neither touched nor counted.
        if (!tween->IsActive() || tween->IsNested() || tween->Target() != target) continue;
        fn(*tween);
        ++count;
    }
    return count;
}

} // namespace

std::shared_ptr<Tweener<float>> DOTween::To(std::function<float()> getter,
                                            std::function<void(const float&)> setter, float endValue,
                                            float duration) {
    return MakeTo<float>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener<Vector2>> DOTween::To(std::function<Vector2()> getter,
                                              std::function<void(const Vector2&)> setter, Vector2 endValue,
                                              float duration) {
    return MakeTo<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener<Vector3>> DOTween::To(std::function<Vector3()> getter,
                                              std::function<void(const Vector3&)> setter, Vector3 endValue,
                                              float duration) {
    return MakeTo<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
std::shared_ptr<Tweener<Color>> DOTween::To(std::function<Color()> getter,
                                            std::function<void(const Color&)> setter, Color endValue,
                                            float duration) {
    return MakeTo<Color>(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<engine::Sequence> DOTween::Sequence() {
    auto sequence = std::make_shared<engine::Sequence>();
    Register(sequence);
    return sequence;
}

// A null tween is handed straight back. There is no duplicate check: a tween registered twice
// would be advanced twice per Update, so register each one once.
TweenPtr DOTween::Register(TweenPtr tween) {
    if (!tween) return tween;
    TweenRunner::Ensure();
    Active().push_back(tween);
    return tween;
}

// Targets match by address alone, so this passes the address of the Object part; the tween must
// have been given that same pointer.
int DOTween::Kill(const Object* target, bool complete) {
    return Kill(static_cast<const void*>(target), complete);
}

int DOTween::Kill(const void* target, bool complete) {
    // Without this guard, null would match every root tween whose Target() is null.
    if (target == nullptr) return 0;
    return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}

// Compares ids by content. It has its own loop because ForTarget filters by pointer, but follows
// the same snapshot and skip rules.
int DOTween::Kill(const std::string& id, bool complete) {
    int count = 0;
    auto snapshot = Active();
    for (auto& tween : snapshot) {
        if (!tween->IsActive() || tween->IsNested() || tween->Id() != id) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

int DOTween::KillAll(bool complete) {
    int count = 0;
    auto snapshot = Active();
    for (auto& tween : snapshot) {
        if (!tween->IsActive() || tween->IsNested()) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

int DOTween::Complete(const void* target) {
    if (target == nullptr) return 0;
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}

int DOTween::Pause(const void* target) {
    if (target == nullptr) return 0;
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}

int DOTween::Play(const void* target) {
    if (target == nullptr) return 0;
    return ForTarget(target, [](Tween& t) { t.Play(); });
}

// Walks the live list without a copy, since it only queries. A completed tween that has not been
// killed does not count here, though TotalActiveTweens still includes it.
bool DOTween::IsTweening(const void* target) {
    if (target == nullptr) return false;
    for (auto& tween : Active())
        if (tween->IsActive() && !tween->IsNested() && !tween->IsComplete() && tween->Target() == target)
            return true;
    return false;
}

int DOTween::TotalActiveTweens() {
    int count = 0;
    for (auto& tween : Active())
        if (tween->IsActive() && !tween->IsNested()) ++count;
    return count;
}

void DOTween::Update(float scaledDt, float unscaledDt) {
    // Tweens registered by callbacks during this walk are not in the copy, so they first advance
    // on the next Update.
    auto snapshot = Active();
    for (auto& tween : snapshot)
        tween->Advance(scaledDt, unscaledDt);
    auto& list = Active();
    // Pruning waits until the walk is over and works on the live list, so tweens added meanwhile
    // are kept. A nested tween leaves the list here too.
    std::erase_if(list, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

void DOTween::Clear() {
    // Only releases the list's references and does not call Kill. Tweens held elsewhere live on
    // but are no longer advanced from here.
    Active().clear();
}

} // namespace engine
