#include "framework/Tally/TallyCounter.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrion::UI {

namespace {

constexpr float MaxTally = static_cast<float>(std::numeric_limits<int>::max());

float ClampTally(float value) {
    return std::clamp(value, 0.0f, MaxTally);
}

} // namespace

void TallyCounter::Awake() {
    rectTransform = gameObject()->GetComponent<engine::RectTransform>();
}

void TallyCounter::OnDisable() {
    if (updateCR) StopCoroutine(updateCR);
    updateCR = {};
}

bool TallyCounter::IsCounting() const {
    auto* runner = engine::RoutineRunner::Current();
    return updateCR && runner != nullptr && runner->IsRunning(updateCR);
}

void TallyCounter::SetTally(float value) {
    Show(value, "N0");
    currentValue = value;
    targetValue = value;
}

void TallyCounter::AddToTally() {
    targetValue += 1.0f;
    if (!IsCounting()) StartCount(CountByOne());
}

void TallyCounter::AddAmountToTally(float amount) {
    targetValue += amount;
    if (!IsCounting()) StartCount(CountOverTime());
}

void TallyCounter::DeductTally(float value) {
    if (targetValue <= 0.0f) return;
    targetValue -= value;
    if (!IsCounting()) StartCount(CountDown());
}

void TallyCounter::AddWithoutAnimation(float value) {
    currentValue += value;
    targetValue += value;
    ShowPlain(currentValue);
    Punch();
}

void TallyCounter::DeductTallyWithoutAnimation(float value) {
    currentValue = ClampTally(currentValue - value);
    targetValue -= value;
    ShowPlain(currentValue);
    Punch();
}

void TallyCounter::StartCount(engine::Routine routine) {
    // A routine can only run on an active, enabled counter; otherwise the values just wait.
    if (!isActiveAndEnabled()) return;
    updateCR = StartCoroutine(std::move(routine));
}

engine::Routine TallyCounter::CountByOne() {
    while (currentValue < targetValue) {
        currentValue += 1.0f;
        ShowPlain(currentValue);
        Punch();
        co_yield engine::Wait::Seconds(StepInterval);
    }
}

engine::Routine TallyCounter::CountOverTime() {
    // The step length is fixed at the start so that the whole count lasts about counterAnimationTime;
    // a target raised meanwhile is reached with the same step length.
    const float countValue = targetValue - currentValue;
    while (currentValue < targetValue) {
        const float stepSeconds = counterAnimationTime / countValue;
        const float perFrame = stepSeconds > 0.0f ? engine::Time::deltaTime() / stepSeconds : 1.0f;
        // nearbyint rounds halves to even under the default rounding mode.
        const float increment = std::nearbyint(std::max(1.0f, perFrame));
        currentValue += increment;
        Show(currentValue, "N0");
        Punch();
        co_yield engine::Wait::Seconds(stepSeconds);
    }
    Show(targetValue, "0.##");
}

engine::Routine TallyCounter::CountDown() {
    // The shown value never goes below 0, so a target below 0 is only counted down to 0: waiting for
    // the value to pass the target there would never end.
    while (currentValue > std::max(targetValue, 0.0f)) {
        currentValue = ClampTally(currentValue - 1.0f);
        ShowPlain(currentValue);
        Punch();
        co_yield engine::Wait::SecondsRealtime(StepInterval);
    }
}

void TallyCounter::ShowPlain(float value) {
    Show(value, "");
}

void TallyCounter::Show(float value, const char* format) {
    if (tallyLabel) tallyLabel->SetText(engine::ToString(value, format));
}

void TallyCounter::Punch() {
    engine::Transform* target =
        rectTransform ? static_cast<engine::Transform*>(rectTransform.Get()) : transform();
    if (target == nullptr) return;
    engine::DOTween::Kill(target, false);
    target->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    engine::DOPunchScale(target, engine::Vector3(0.1f, 0.1f, 0.1f), 0.08f, 10, 1.0f);
}

} // namespace Kestrion::UI
