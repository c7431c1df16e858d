#pragma once
// A punch: the value springs from its start towards start + punch and back, with a linearly
// shrinking reach, and ends exactly on the start value. `vibrato` is swings per second: a punch makes
// vibrato x duration half-swings (at least 2: out, then back past the start by `elasticity`).

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class PunchTweener : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    /// `vibrato`: half-swings per second; `elasticity` in [0, 1]: how far the value
    /// swings past the start on the way back (0 never, 1 as far as the punch itself).
    PunchTweener(Getter getter, Setter setter, Vector3 punch, float durationSeconds, int vibrato,
                 float elasticity);

    /// The punch offset (a fraction of `punch`) at progress `t` in [0, 1] for `swings` half-swings.
    static float Offset(float t, int swings, float elasticity);
    /// Half-swings of a punch of `vibrato` over `duration` seconds (at least 2).
    static int SwingCount(int vibrato, float duration);

protected:
    void Startup() override;
    void Evaluate(float easedT, int incrementalCycles) override;

private:
    Getter getter;
    Setter setter;
    Vector3 punch;
    Vector3 start;
    int vibrato;
    float elasticity;
};

} // namespace engine
