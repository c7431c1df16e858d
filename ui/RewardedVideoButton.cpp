/*
 * Moves a button between loading and ready states. Enabling, a click and the availability event
 * all lead to CheckForAd, which shows ready at once or starts a routine that waits for the ad.
 * isInteractable, set by the screen, limits what both states show. The click listener lasts from
 * enable to disable, but the availability listener lasts from Start to OnDestroy, so it can fire
 * while the button is disabled.
 */
#include "ui/RewardedVideoButton.h"

#include "ui/RewardedAdAvailability.h"

namespace Vantorra::UI {

bool RewardedVideoButton::IsAdReady() const {
    return RewardedAdAvailability::IsRewardedAdLoaded();
}

void RewardedVideoButton::Start() {
    // A second Start would otherwise add another listener and overwrite the only token that can
    // remove the first.
    if (hearsAvailability) return;
    availabilityToken = RewardedAdAvailability::OnRewardedAdAvailabilityChanged.Add(
        [this](bool available) { OnRewardedAdAvailabilityChanged(available); });
    hearsAvailability = true;
}

void RewardedVideoButton::OnEnable() {
    CheckForAd();
    AddClickListener();
}

void RewardedVideoButton::OnDisable() {
    StopWaiting();
    RemoveClickListener();
}

void RewardedVideoButton::OnDestroy() {
    RemoveClickListener();
    if (hearsAvailability) {
        RewardedAdAvailability::OnRewardedAdAvailabilityChanged.Remove(availabilityToken);
        hearsAvailability = false;
    }
}

void RewardedVideoButton::SetInteractivity(bool isInteractive) {
    isInteractable = isInteractive;
    // Asked once, so button and loading indicator agree: allowed with no ad gives a disabled
    // button and a visible indicator; forbidden turns both off.
    const bool ready = IsAdReady();
    if (engine::Button* target = button.Get()) target->SetInteractable(isInteractive && ready);
    if (engine::GameObject* loading = loadingObject.Get()) loading->SetActive(isInteractive && !ready);
    if (engine::Button* target = button.Get()) SetShine(target->interactable());
}

void RewardedVideoButton::CheckForAd() {
    if (IsAdReady()) {
        StopWaiting();
        HandleLoadComplete();
        return;
    }
    // Ends any earlier wait, so repeated checks do not stack routines.
    StopWaiting();
    // An inactive button cannot run the wait; it shows loading now and checks again when enabled.
    if (!gameObject()->activeInHierarchy()) {
        HandleLoadStart();
        return;
    }
    waitRoutine = StartCoroutine(CR_WaitForAd());
}

void RewardedVideoButton::OnRewardedAdAvailabilityChanged(bool rewardedAdAvailability) {
    (void)rewardedAdAvailability;
    // The event's argument is ignored and the query asked again, so the query alone decides the
    // state.
    CheckForAd();
}

void RewardedVideoButton::OnButtonClick() {
    StopWaiting();
    CheckForAd();
}

engine::Routine RewardedVideoButton::CR_WaitForAd() {
    HandleLoadStart();
    co_yield engine::Wait::Until([] { return RewardedAdAvailability::IsRewardedAdLoaded(); });
    HandleLoadComplete();
}

void RewardedVideoButton::HandleLoadStart() {
    isLoading = true;
    if (engine::Button* target = button.Get()) target->SetInteractable(false);
    // A button the screen forbids shows no indicator, even while the wait goes on.
    if (engine::GameObject* loading = loadingObject.Get()) loading->SetActive(isInteractable);
    SetShine(false);
}

void RewardedVideoButton::HandleLoadComplete() {
    isLoading = false;
    if (engine::GameObject* loading = loadingObject.Get()) loading->SetActive(false);
    if (engine::Button* target = button.Get()) target->SetInteractable(isInteractable);
    SetShine(isInteractable);
}

void RewardedVideoButton::StopWaiting() {
    if (waitRoutine) StopCoroutine(waitRoutine);
    waitRoutine = {};
}

void RewardedVideoButton::SetShine(bool value) {
    if (engine::Animator* animator = shineAnimator.Get()) animator->SetBool(Shine_Bool, value);
}

void RewardedVideoButton::AddClickListener() {
    engine::Button* target = button.Get();
    if (target == nullptr || clickListenedButton) return;
    clickToken = target->onClick.AddListener([this] { OnButtonClick(); });
    clickListenedButton = target;
}

void RewardedVideoButton::RemoveClickListener() {
    // Removes from the button that was actually listened to, which stays right even if `button`
    // has been reassigned since.
    if (engine::Button* target = clickListenedButton.Get()) target->onClick.RemoveListener(clickToken);
    clickListenedButton = nullptr;
}

} // namespace Vantorra::UI
