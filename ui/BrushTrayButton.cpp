/*
 * Adds ownership to the base button's loading: the base stores the brush, then its id is looked up
 * in the player's unlocked ids to choose the sprites.
 */
#include "ui/BrushTrayButton.h"

#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include <algorithm>

namespace Vantorra::UI {

std::string BrushTrayButton::BrushId() const {
    const Game::BrushAccessoryData* brush = Value();
    return brush != nullptr ? brush->Id() : std::string();
}

void BrushTrayButton::Load(std::shared_ptr<Game::BrushAccessoryData> newValue, Callback callback,
                           const std::string& itemName, bool selected) {
    // The base call comes first because newValue is moved into it; from here on the brush is read
    // through Value().
    AccessoryTrayButton::Load(std::move(newValue), std::move(callback), itemName, selected);
    const Game::BrushAccessoryData* brush = Value();
    UnlockableTrayButton* display = unlockableTrayButton.Get();
    if (brush == nullptr || display == nullptr) return;
    auto* game = Game::GameManager::Instance();
    const Game::UserData* user = game != nullptr ? game->UserData() : nullptr;
    // Without a player the brush counts as not owned, so the main icon also gets the locked
    // sprite.
    bool owned = false;
    if (user != nullptr) {
        const auto& unlocked = user->GetUnlockedBrushIds();
        owned = std::find(unlocked.begin(), unlocked.end(), brush->Id()) != unlocked.end();
    }
    UnlockableTrayButton::ShowSprite(display->Icon(), owned ? brush->icon : brush->LockedIcon());
    UnlockableTrayButton::ShowSprite(display->LockedIcon(), brush->LockedIcon());
}

} // namespace Vantorra::UI
