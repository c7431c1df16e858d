#pragma once
// The tween runner's front door: generic value tweens, sequences, and control by target or id.
// Every tween is advanced once per frame in the Animation stage by a hidden runner object that is
// created in the current scene on first use (and kept across scene loads). When the engine shuts
// down, the runner goes with it and every tween is dropped without callbacks.
// Main thread only.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <string>

namespace engine {

class DOTween {
public:
    DOTween() = delete;

    /// The ease of tweens that set none (and of Ease::Unset).
    static inline Ease defaultEaseType = Ease::OutQuad;

    /// Tweens whatever the getter/setter pair reaches from its value at start to `endValue` over
    /// `duration` seconds. Bind the tween to the owning object with SetTarget so that it ends quietly
    /// when that object is destroyed.
    static std::shared_ptr<Tweener<float>> To(std::function<float()> getter,
                                              std::function<void(const float&)> setter, float endValue,
                                              float duration);
    static std::shared_ptr<Tweener<Vector2>> To(std::function<Vector2()> getter,
                                                std::function<void(const Vector2&)> setter, Vector2 endValue,
                                                float duration);
    static std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> getter,
                                                std::function<void(const Vector3&)> setter, Vector3 endValue,
                                                float duration);
    static std::shared_ptr<Tweener<Color>> To(std::function<Color()> getter,
                                              std::function<void(const Color&)> setter, Color endValue,
                                              float duration);

    /// An empty sequence, registered with the runner.
    static std::shared_ptr<engine::Sequence> Sequence();

    /// Kills the root tweens whose target is `target`; returns how many. With `complete` each first
    /// jumps to its end and runs OnComplete.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    /// Kills the root tweens with this id.
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const char* id, bool complete = false) {
        return Kill(std::string(id ? id : ""), complete);
    }
    /// Kills every tween.
    static int KillAll(bool complete = false);
    /// Completes the root tweens of `target`; returns how many.
    static int Complete(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    /// True when a live root tween of `target` exists (playing or paused).
    static bool IsTweening(const void* target);
    /// Root tweens not yet killed.
    static int TotalActiveTweens();

    /// Advances every root tween; the runner calls it once per frame. Seconds.
    static void Update(float scaledDt, float unscaledDt);
    /// Hands a new tween to the runner (the factories call it). Returns the tween.
    static TweenPtr Register(TweenPtr tween);
    /// Drops every tween without running callbacks (engine shutdown).
    static void Clear();
};

} // namespace engine
