/*
 * Shows or hides the button and its badge, and forwards a press to the challenge manager together
 * with a pointer to this button.
 */
#include "ui/ChallengeButton.h"

#include "game/state/ChallengeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vantorra::UI {

void ChallengeButton::SetNotificationCount(int count) {
    if (engine::Transform* badge = notificationHolder.Get()) badge->gameObject()->SetActive(count > 0);
    if (engine::Text* number = notificationNumber.Get()) number->SetText(count > 0 ? std::to_string(count) : "");
}

void ChallengeButton::SetState(bool enabled) {
    // Only the holder's object is switched, and SetNotificationCount switches the badge's object
    // separately, so neither call overwrites the other's flag.
    if (engine::Transform* root = holder.Get()) root->gameObject()->SetActive(enabled);
}

void ChallengeButton::OnPress() {
    Game::ChallengeManager* manager = Game::ChallengeManager::Instance();
    if (manager == nullptr) return;
    // Any interval other than WeeklyChallenge takes the daily path.
    if (challengeType == Data::ChallengeInterval::WeeklyChallenge)
        manager->OnWeeklyChallengeButtonPressed(this);
    else
        manager->OnDailyChallengeButtonPressed(this);
}

} // namespace Vantorra::UI
