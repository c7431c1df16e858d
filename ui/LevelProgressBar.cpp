/*
 * Counts made and available designs from the player's save and the catalogue, and shows them as a
 * fill and a caption. OnEnable and ReloadLevelProgression go through a routine that waits for both
 * managers, while a direct ShowLevelProgression uses what exists and falls back to zero. No count
 * is cached, so each showing is up to date.
 */
#include "ui/LevelProgressBar.h"

#include "ui/MissingReferenceError.h"
#include "ui/ScriptLocalization.h"

#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

void LevelProgressBar::Awake() {
    MissingReferenceError::Require(static_cast<bool>(levelProgressImage), "levelProgressImage", "LevelProgressBar");
    MissingReferenceError::Require(static_cast<bool>(levelLabel), "levelLabel", "LevelProgressBar");
}

void LevelProgressBar::OnEnable() {
    if (showOnEnable) StartCoroutine(CR_WaitForManagers());
}

engine::Routine LevelProgressBar::CR_WaitForManagers() {
    // Both managers are tested again on each resume, since either may appear first.
    while (Game::GameManager::Instance() == nullptr || Data::ContentManager::Instance() == nullptr)
        co_yield nullptr;
    ShowLevelProgression();
}

void LevelProgressBar::ReloadLevelProgression() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(CR_WaitForManagers());
}

int LevelProgressBar::DesignsMade() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::UserData* user = game ? game->UserData() : nullptr;
    if (user == nullptr) return 0;
    int made = 0;
    // Adds up designs, not levels: two levels with 3 and 1 designs give 4.
    for (const Game::UserLevelSaveData& level : user->GetCompletedLevels()) made += static_cast<int>(level.Designs.size());
    return made;
}

int LevelProgressBar::DesignsTotal() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::LevelLibrary* levels = content ? content->LevelLibrary() : nullptr;
    if (levels == nullptr) return 0;
    int real = 0;
    // Null entries and placeholder levels are left out, so they do not inflate the total.
    for (const auto& level : levels->NormalLevelData())
        if (level && !level->isFakeData) ++real;
    // Uses the catalogue's constant rather than each level's own list: 5 real levels at 4 designs
    // give 20.
    return real * levels->GetConstants().levelDesignCount;
}

void LevelProgressBar::ShowLevelProgression() {
    const int made = DesignsMade();
    const float total = static_cast<float>(DesignsTotal());
    // total is a float so that the division keeps its fraction: 3 of 20 fills 0.15, where integers
    // would give 0. The test avoids dividing by zero.
    if (engine::Image* image = levelProgressImage.Get()) image->SetFillAmount(total > 0.0f ? made / total : 0.0f);
    if (engine::Text* label = levelLabel.Get())
        label->SetText(engine::Format(ScriptLocalization::AccessoryLabels::LabelShoeDesignProgress(), made, total));
}

} // namespace Vantorra::UI
