/*
 * Displays what its owner passes in and decides nothing about the mission itself. Init fills the
 * labels and bar and stores the callback, while the claim text and the button state are set by
 * separate calls, so an owner reusing a row has to make all three.
 */
#include "ui/ChallengeRow.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::UI {

void ChallengeRow::Init(const std::string& titleText, const std::string& progressLabel, const std::string& rewardText,
                        float progress, std::function<void(ChallengeRow*)> onPress) {
    if (engine::Text* label = title.Get()) label->SetText(titleText);
    if (engine::Text* label = progressText.Get()) label->SetText(progressLabel);
    if (engine::Text* label = rewardAmount.Get()) label->SetText(rewardText);
    // NaN is tested first because clamp would let it through: both of its comparisons are false
    // for NaN. A progress of 1.4 becomes 1.
    fill = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(fill);
    onPressClaim = std::move(onPress);
}

void ChallengeRow::SetClaimed(bool claimed) {
    if (engine::Text* label = claimButtonText.Get()) label->SetText(claimed ? ClaimedText : ClaimText);
}

void ChallengeRow::SetButtonInteractable(bool interactable) {
    engine::Button* button = claimButton.Get();
    // When the state already matches, the animator is left untouched as well.
    if (button == nullptr || button->interactable() == interactable) return;
    button->SetInteractable(interactable);
    if (engine::Animator* animator = claimButtonAnimator.Get()) animator->SetEnabled(interactable);
}

void ChallengeRow::OnPressClaim() {
    // Calling an empty std::function throws, so a press before Init is ignored.
    if (onPressClaim) onPressClaim(this);
}

} // namespace Vantorra::UI
