#pragma once
// The store's bar toward the nearest locked special shoe: design progress (speed-up bonus included)
// out of that shoe's threshold; empty when no locked special shoe is left.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Vantorra::UI {

class ProgressBarView;

class SpecialUnlockProgressBar : public engine::Behaviour {
public:
    /// Set by the layout.
    engine::Ref<ProgressBarView> progressBar;

    /// Throws MissingReferenceError when the bar is missing.
    void Awake() override;
    /// The next value is shown at once; listens to progress speed-ups while enabled.
    void OnEnable() override;
    void OnDisable() override;

    /// Recomputes the target and sets the bar to progress out of it.
    void GetProgressToNextUnlock();
    /// After a progress speed-up: animates the bar to the new value.
    void OnProgressSpedUp();

    /// The smallest threshold of a locked, real, special normal level; 0 when none is left.
    static float NextSpecialUnlock();

private:
    engine::Subscription speedUpSubscription;
};

} // namespace Vantorra::UI
