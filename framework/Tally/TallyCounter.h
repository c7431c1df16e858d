#pragma once
// A number label that counts towards a target, punching its scale at every visible step. One counting
// routine runs at a time: adds and deducts made while it runs only move the target.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrion::UI {

class TallyCounter : public engine::Behaviour {
public:
    /// Seconds between the steps of a count by one (up or down).
    static constexpr float StepInterval = 0.08f;

    /// The label the value is written to; may be null (the count still runs).
    engine::Text* TallyLabel() const { return tallyLabel.Get(); }
    /// Sets the label; the counter does not own it.
    void SetTallyLabel(engine::Text* label) { tallyLabel = label; }

    /// Seconds an AddAmountToTally count takes, whatever the amount (default 0.5).
    float counterAnimationTime = 0.5f;

    /// Shows `value` as a grouped whole number and makes it both current and target; no animation.
    void SetTally(float value);
    /// Raises the target by one; counts up one step every 0.08 s of game time unless a count runs.
    void AddToTally();
    /// Raises the target by `amount`; counts up over about counterAnimationTime unless a count runs.
    void AddAmountToTally(float amount);
    /// Lowers the target by `value` while the target is above 0; counts down one step every 0.08 s of
    /// real time unless a count runs. The count never goes below 0.
    void DeductTally(float value);
    /// Adds `value` to current and target at once and punches.
    void AddWithoutAnimation(float value);
    /// Takes `value` from current (kept at 0 or above) and target at once and punches.
    void DeductTallyWithoutAnimation(float value);

    /// The value shown.
    float CurrentValue() const { return currentValue; }
    /// The value counted towards.
    float TargetValue() const { return targetValue; }
    /// True while a counting routine runs.
    bool IsCounting() const;

    void Awake() override;
    /// Stops the running count where it is; the next add starts a new one from there.
    void OnDisable() override;

private:
    engine::Routine CountByOne();
    engine::Routine CountOverTime();
    engine::Routine CountDown();
    void StartCount(engine::Routine routine);
    void ShowPlain(float value);
    void Show(float value, const char* format);
    void Punch();

    engine::Ref<engine::Text> tallyLabel;
    engine::Ref<engine::RectTransform> rectTransform;
    float currentValue = 0.0f;
    float targetValue = 0.0f;
    engine::RoutineHandle updateCR;
};

} // namespace Kestrion::UI
