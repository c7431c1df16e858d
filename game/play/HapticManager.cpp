#include "game/play/HapticManager.h"

#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/platform/Haptics.h"

namespace Vantorra::Managers {
namespace {

engine::HapticStyle ToStyle(HapticTypes type) {
    // The values match one to one; None never gets here.
    return static_cast<engine::HapticStyle>(static_cast<int>(type));
}

} // namespace

bool HapticManager::IsVibrationEnabled() {
    const Game::GameManager* game = Game::GameManager::Instance();
    const Game::UserData* user = game != nullptr ? game->UserData() : nullptr;
    return user != nullptr && user->EnableVibration();
}

void HapticManager::TriggerFeedback(HapticTypes hapticType) {
    if (!IsVibrationEnabled()) return;
    if (hapticType == HapticTypes::None) return;
    engine::Haptics::Play(ToStyle(hapticType), false);
}

void HapticManager::TriggerFeedback() {
    if (!IsVibrationEnabled()) return;
    engine::Haptics::Vibrate();
}

void HapticManager::Init() {
    initialised = true;
    StartHapticsEngine();
}

void HapticManager::OnEnable() {
    // Init starts the engine when the instance wakes; this brings it back after a disable released it.
    if (initialised) StartHapticsEngine();
}

void HapticManager::HandleDisable() {
    if (!engineStarted) return;
    engine::Haptics::Backend().ReleaseEngine();
    engineStarted = false;
}

void HapticManager::StartHapticsEngine() {
    if (engineStarted) return;
    engine::HapticsBackend& backend = engine::Haptics::Backend();
    if (!backend.UsesHapticsEngine()) return;
    backend.InitializeEngine();
    engineStarted = true;
}

} // namespace Vantorra::Managers
