#pragma once
// Shows on a button whether a rewarded ad can be watched: interactable with a shine when an ad is
// ready and the owning screen allows it, a loading indicator while the screen allows it but no ad is
// ready yet. It never starts the ad: the screen's own click handler asks the game manager for it.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace Vantorra::UI {

class RewardedVideoButton : public engine::Behaviour {
public:
    /// Animator bool of the shine.
    static constexpr const char* Shine_Bool = "Shine";

    engine::Ref<engine::Button> button;
    /// The loading indicator.
    engine::Ref<engine::GameObject> loadingObject;
    /// Optional.
    engine::Ref<engine::Animator> shineAnimator;

    /// True while waiting for an ad to load.
    bool IsLoading() const { return isLoading; }
    /// Whether the owning screen allows the button.
    bool IsInteractable() const { return isInteractable; }
    /// True when the ads layer reports a rewarded ad loaded.
    bool IsAdReady() const;

    /// Starts hearing the ads layer's availability changes.
    void Start() override;
    /// Checks for an ad and starts hearing the button's clicks.
    void OnEnable() override;
    /// Stops the wait and the click listener.
    void OnDisable() override;
    void OnDestroy() override;

    /// Called by the owning screen to allow or forbid the button; leaves any wait running.
    void SetInteractivity(bool isInteractive);
    /// Shows the ready state at once when an ad is ready; otherwise shows loading and waits (checked
    /// each frame) until one is.
    void CheckForAd();
    /// Handler of the ads layer's availability event.
    void OnRewardedAdAvailabilityChanged(bool rewardedAdAvailability);
    /// Runs on every click of the button: restarts the check.
    void OnButtonClick();

private:
    engine::Routine CR_WaitForAd();
    void HandleLoadStart();
    void HandleLoadComplete();
    void StopWaiting();
    void SetShine(bool value);
    void AddClickListener();
    void RemoveClickListener();

    engine::RoutineHandle waitRoutine;
    bool isLoading = false;
    bool isInteractable = true;
    engine::EventToken availabilityToken = 0;
    bool hearsAvailability = false;
    engine::EventToken clickToken = 0;
    engine::Ref<engine::Button> clickListenedButton;
};

} // namespace Vantorra::UI
