/*
 * Plays a decaying sine around a start value. Startup captures that value, then each Evaluate
 * writes start plus the punch scaled by Offset, so nothing accumulates between frames. The
 * constructor turns the swing rate into a fixed count.
 */
#include "engine/tween/PunchTweener.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <utility>

namespace engine {

PunchTweener::PunchTweener(Getter getterFn, Setter setterFn, Vector3 punchValue, float durationSeconds,
                           int vibratoCount, float elasticityValue)
    : Tween(durationSeconds), getter(std::move(getterFn)), setter(std::move(setterFn)), punch(punchValue),
      vibrato(SwingCount(vibratoCount, durationSeconds)), elasticity(Mathf::Clamp01(elasticityValue)) {
    // The decay is built into the shape, so the motion itself runs at constant speed.
    UseEase(Ease::Linear);
}

// Truncates, then applies the minimum: 10 over 0.5 s gives 5, while 10 over 0.15 s gives 1 and is
// raised to 2.
int PunchTweener::SwingCount(int vibrato, float duration) {
    const int swings = static_cast<int>(static_cast<float>(vibrato) * duration);
    return swings < 2 ? 2 : swings;
}

float PunchTweener::Offset(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float swing = std::sin(t * Mathf::PI * static_cast<float>(vibrato < 1 ? 1 : vibrato));
    const float reach = 1.0f - t;
    return reach * (swing >= 0.0f ? swing : swing * Mathf::Clamp01(elasticity));
}

void PunchTweener::Startup() {
    if (getter) start = getter();
}

void PunchTweener::Evaluate(float easedT, int incrementalCycles) {
    (void)incrementalCycles;
    if (setter) setter(start + punch * Offset(easedT, vibrato, elasticity));
}

} // namespace engine
