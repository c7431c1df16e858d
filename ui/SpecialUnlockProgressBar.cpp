/*
 * Measures design progress against the lowest threshold among special shoes still locked and
 * passes both to the bar. The target is searched anew on each refresh, so a newly unlocked shoe
 * drops out without any cached value to reset. Enabling turns the bar's animation off and
 * subscribes to the speed-up event, whose handler turns it on and refreshes.
 */
#include "ui/SpecialUnlockProgressBar.h"

#include "ui/MissingReferenceError.h"
#include "ui/ProgressBarView.h"
#include "ui/ShoeProgressScreen.h"

#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"

#include <algorithm>
#include <limits>

namespace Vantorra::UI {

void SpecialUnlockProgressBar::Awake() {
    MissingReferenceError::Require(static_cast<bool>(progressBar), "progressBar", "SpecialUnlockProgressBar");
}

void SpecialUnlockProgressBar::OnEnable() {
    if (ProgressBarView* bar = progressBar.Get()) bar->animate = false;
    speedUpSubscription = engine::Subscription(ShoeProgressScreen::OnProgressSpedUp, [this] { OnProgressSpedUp(); });
}

// Assigning an empty subscription releases the old one, so the handler that captured this is not
// called while disabled.
void SpecialUnlockProgressBar::OnDisable() { speedUpSubscription = engine::Subscription(); }

float SpecialUnlockProgressBar::NextSpecialUnlock() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::UserData* user = game ? game->UserData() : nullptr;
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::LevelLibrary* levels = content ? content->LevelLibrary() : nullptr;
    if (user == nullptr || levels == nullptr) return 0.0f;
    // The int maximum means no candidate yet; locked specials at 40 and 25 designs take best to
    // 40, then 25.
    int best = std::numeric_limits<int>::max();
    for (const auto& level : levels->NormalLevelData()) {
        if (!level || level->isFakeData || level->displayType != Data::DisplayType::Special) continue;
        if (user->HasUnlockedLevel(level->Id())) continue;
        best = std::min(best, level->designsToUnlock);
    }
    return best == std::numeric_limits<int>::max() ? 0.0f : static_cast<float>(best);
}

void SpecialUnlockProgressBar::GetProgressToNextUnlock() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::UserData* user = game ? game->UserData() : nullptr;
    const float progress = user ? user->GetDesignProgress() : 0.0f;
    if (ProgressBarView* bar = progressBar.Get()) bar->SetValue(progress, NextSpecialUnlock());
}

void SpecialUnlockProgressBar::OnProgressSpedUp() {
    // Set before the refresh so this change already animates; it stays on until the next OnEnable.
    if (ProgressBarView* bar = progressBar.Get()) bar->animate = true;
    GetProgressToNextUnlock();
}

} // namespace Vantorra::UI
