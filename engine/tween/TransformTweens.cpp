/*
 * Builds tweens that read and write a transform's position, scale or rotation through a pair of
 * getter and setter lambdas. The public functions choose the property and pass it to Bind(),
 * BindAxis() or BindPunch(), which wrap the transform in a Ref and create the tween. All of them
 * finish in Start(), where a null transform is turned away and a valid one becomes the tween's
 * target before registration. The lambdas test the Ref on each call, since the tween can outlive
 * the transform.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace engine {

namespace {

// Every transform tween ends the same way: none without a transform (logged, killed at once),
// otherwise targeted at the transform so killing by target finds it, and registered to run.
template <typename TweenT>
std::shared_ptr<TweenT> Start(const char* name, Transform* transform, std::shared_ptr<TweenT> tween) {
    // The check comes after the tween was built, so the caller still gets an object of the
    // expected type to chain on. It is killed and never registered, and at this point it has no
    // OnKill to run.
    if (transform == nullptr) {
        Log::Warning(std::string(name) + " called with no transform");
        tween->Kill();
        return tween;
    }
    // The cast names the overload that also keeps the object's life record; with the plain key
    // overload the tween would not notice the object's destruction.
    tween->SetTarget(static_cast<const Object*>(transform));
    DOTween::Register(tween);
    return tween;
}

// `get` takes a Transform& and returns T, `set` takes a Transform& and the new value; neither has
// to deal with a missing transform. Once the Ref is empty, reads give T{} and writes do nothing.
template <typename T, typename Get, typename Set>
std::shared_ptr<Tweener<T>> Bind(const char* name, Transform* transform, Get get, Set set, T end,
                                 float duration) {
    Ref<Transform> ref(transform);
    auto tween = std::make_shared<Tweener<T>>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                                              [ref, set](const T& value) {
                                                  if (ref) set(*ref.Get(), value);
                                              },
                                              end, duration);
    return Start(name, transform, std::move(tween));
}

// One axis (0 x, 1 y, 2 z) of the world or local position; the other two are left as they are.
std::shared_ptr<Tweener<float>> BindAxis(const char* name, Transform* transform, bool local, int axis, float end,
                                         float duration) {
    return Bind<float>(
        name, transform, [local, axis](Transform& t) { return (local ? t.localPosition() : t.position())[axis]; },
        [local, axis](Transform& t, const float& v) {
            // The full vector is read again at each write, so an x tween and a y tween can run on
            // one transform together. Writing x = 5 over (1, 2, 3) gives (5, 2, 3), with whatever
            // y and z are at that moment.
            Vector3 p = local ? t.localPosition() : t.position();
            p[axis] = v;
            if (local)
                t.SetLocalPosition(p);
            else
                t.SetPosition(p);
        },
        end, duration);
}

// Has its own lambdas instead of using Bind() because PunchTweener is constructed from a punch
// vector, vibrato and elasticity, with no end value. `scale` picks local scale, otherwise local
// position, and has to agree between getter and setter.
std::shared_ptr<PunchTweener> BindPunch(const char* name, Transform* transform, bool scale, Vector3 punch,
                                        float duration, int vibrato, float elasticity) {
    Ref<Transform> ref(transform);
    auto tween = std::make_shared<PunchTweener>(
        [ref, scale]() { return ref ? (scale ? ref->localScale() : ref->localPosition()) : Vector3::zero(); },
        [ref, scale](const Vector3& value) {
            if (!ref) return;
            if (scale)
                ref->SetLocalScale(value);
            else
                ref->SetLocalPosition(value);
        },
        punch, duration, vibrato, elasticity);
    return Start(name, transform, std::move(tween));
}

} // namespace

// The name passed along here and below appears only in the warning for a null transform.
std::shared_ptr<Tweener<Vector3>> DOMove(Transform* transform, Vector3 endValue, float duration) {
    return Bind<Vector3>(
        "DOMove", transform, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); }, endValue, duration);
}

// The two arguments after the transform select the space (false is world, true is local) and the
// axis index.
std::shared_ptr<Tweener<float>> DOMoveX(Transform* transform, float endValue, float duration) {
    return BindAxis("DOMoveX", transform, false, 0, endValue, duration);
}

std::shared_ptr<Tweener<float>> DOMoveY(Transform* transform, float endValue, float duration) {
    return BindAxis("DOMoveY", transform, false, 1, endValue, duration);
}

std::shared_ptr<Tweener<float>> DOMoveZ(Transform* transform, float endValue, float duration) {
    return BindAxis("DOMoveZ", transform, false, 2, endValue, duration);
}

std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* transform, Vector3 endValue, float duration) {
    return Bind<Vector3>(
        "DOLocalMove", transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, endValue, duration);
}

std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform* transform, float endValue, float duration) {
    return BindAxis("DOLocalMoveX", transform, true, 0, endValue, duration);
}

std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform* transform, float endValue, float duration) {
    return BindAxis("DOLocalMoveY", transform, true, 1, endValue, duration);
}

std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, Vector3 endValue, float duration) {
    return Bind<Vector3>(
        "DOScale", transform, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, endValue, duration);
}

// Forwards to the vector overload, so 2 becomes (2, 2, 2) and existing differences between the
// axes are gone at the end.
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, float endValue, float duration) {
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

std::shared_ptr<PunchTweener> DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato,
                                           float elasticity) {
    return BindPunch("DOPunchScale", transform, true, punch, duration, vibrato, elasticity);
}

std::shared_ptr<PunchTweener> DOPunchPosition(Transform* transform, Vector3 punch, float duration,
                                              int vibrato, float elasticity) {
    return BindPunch("DOPunchPosition", transform, false, punch, duration, vibrato, elasticity);
}

// The angles become a quaternion once, at creation, so whole turns are lost: 370 degrees about one
// axis names the same orientation as 10.
std::shared_ptr<Tweener<Quaternion>> DORotate(Transform* transform, Vector3 endValue, float duration) {
    return Bind<Quaternion>(
        "DORotate", transform, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, Quaternion::Euler(endValue), duration);
}

// Same conversion as DORotate(), but the result is relative to the parent, so a turning parent
// still carries the object along.
std::shared_ptr<Tweener<Quaternion>> DOLocalRotate(Transform* transform, Vector3 endValue, float duration) {
    return Bind<Quaternion>(
        "DOLocalRotate", transform, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, Quaternion::Euler(endValue),
        duration);
}

} // namespace engine
