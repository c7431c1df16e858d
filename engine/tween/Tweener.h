#pragma once
// A tween of one value reached through a getter and a setter (float, Vector2, Vector3, Color,
// Quaternion). The getter is read once, when the tween starts (after its delay).

#include "engine/tween/Tween.h"
#include "engine/tween/TweenMath.h"

#include <functional>
#include <optional>
#include <utility>

namespace engine {

template <typename T> class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    /// Create through DOTween::To or a helper (they register the tween with the runner).
    Tweener(Getter getterFn, Setter setterFn, T endValue, float durationSeconds)
        : Tween(durationSeconds), getter(std::move(getterFn)), setter(std::move(setterFn)), end(endValue) {}

    /// Starts from `value` instead of the getter's value when the tween starts.
    std::shared_ptr<Tweener<T>> From(T value) {
        fromValue = value;
        return std::static_pointer_cast<Tweener<T>>(shared_from_this());
    }
    /// The value the tween started from (meaningful once started).
    const T& StartValue() const { return start; }
    const T& EndValue() const { return end; }

protected:
    void Startup() override {
        if (fromValue)
            start = *fromValue;
        else if (getter)
            start = getter();
    }
    void Evaluate(float easedT, int incrementalCycles) override {
        if (setter) setter(TweenMath::Blend(start, end, easedT, incrementalCycles));
    }

private:
    Getter getter;
    Setter setter;
    T start{};
    T end;
    std::optional<T> fromValue;
};

} // namespace engine
