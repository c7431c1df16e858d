/*
 * Mirrors one decoration's unlock state: Load stores the record and state, and a press flips that
 * state, tells the environment manager and updates the mark. Load must come first, since a press
 * without a record does nothing.
 */
#include "ui/DebugEnvironmentButton.h"

#include "game/state/EnvironmentData.h"
#include "game/state/EnvironmentManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

void DebugEnvironmentButton::Load(const Data::EnvironmentData* data, bool unlocked) {
    environmentData = data;
    isUnlocked = unlocked;
    if (engine::Text* label = buttonLabel.Get()) label->SetText(data ? data->displayName : std::string{});
    if (engine::GameObject* icon = selectedIcon.Get()) icon->SetActive(isUnlocked);
}

void DebugEnvironmentButton::OnPressButton() {
    if (environmentData == nullptr) return;
    Game::EnvironmentManager* environments = Game::EnvironmentManager::Instance();
    if (environments == nullptr) {
        engine::Log::Warning("DebugEnvironmentButton: no environment manager; decoration unchanged");
        return;
    }
    // The old state picks the call while the field already holds the new one: a locked decoration
    // turns true and goes to DebugUnlockUpgrade.
    const bool wasUnlocked = isUnlocked;
    isUnlocked = !isUnlocked;
    if (wasUnlocked)
        environments->DebugRemoveUpgrade(environmentData);
    else
        environments->DebugUnlockUpgrade(environmentData);
    if (engine::GameObject* icon = selectedIcon.Get()) icon->SetActive(isUnlocked);
}

} // namespace Vantorra::UI
