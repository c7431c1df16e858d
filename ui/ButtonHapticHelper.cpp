/*
 * Ties one click listener to the component's life: Awake adds it and keeps its token, and
 * OnDestroy uses that token to remove it.
 */
#include "ui/ButtonHapticHelper.h"

#include "game/play/HapticManager.h"

namespace Vantorra::UI {

void ButtonHapticHelper::Awake() {
    button = GetComponent<engine::Button>();
    if (engine::Button* target = button.Get())
        clickToken = target->onClick.AddListener([this] { TriggerHaptic(); });
}

void ButtonHapticHelper::OnDestroy() {
    // The listener captures a raw this, so it must go before the component does.
    if (engine::Button* target = button.Get()) target->onClick.RemoveListener(clickToken);
}

void ButtonHapticHelper::TriggerHaptic() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(hapticType);
}

} // namespace Vantorra::UI
