/*
 * Turns the level's stage events into two outputs, an animator bool and the active flag of one
 * object. Init ties each handler to its event, and the handlers reach the scene through two
 * private setters that skip an unset reference. The subscriptions are kept in a member vector, so
 * clearing it is what ends the listening.
 */
#include "game/play/LightManager.h"

#include "game/play/LevelManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Vantorra::Managers {

void LightManager::Init() {
    using Game::LevelManager;
    // Dropping earlier handlers first keeps a repeated Init from running each one twice per event.
    stageSubscriptions.clear();
    stageSubscriptions.emplace_back(LevelManager::OnStartPainting, [this] { OnStartPainting(); });
    stageSubscriptions.emplace_back(LevelManager::OnStartBoxing, [this] { OnStartBoxing(); });
    stageSubscriptions.emplace_back(LevelManager::OnFinishBoxing,
                                    [this](Data::LevelData*, Data::DesignData*) { OnFinishBoxing(); });
    stageSubscriptions.emplace_back(LevelManager::OnBoxComplete, [this] { OnBoxComplete(); });
    SetBoxingLight(false);
}

void LightManager::OnDestroy() {
    stageSubscriptions.clear();
}

void LightManager::SetLightingToStore() {
    SetLevelComplete(false);
}

void LightManager::OnStartPainting() {
    SetLevelComplete(false);
}

void LightManager::OnStartBoxing() {
    SetBoxingLight(true);
}

void LightManager::OnFinishBoxing() {
    SetLevelComplete(true);
}

void LightManager::OnBoxComplete() {
    SetBoxingLight(false);
}

void LightManager::SetLevelComplete(bool complete) {
    if (engine::Animator* animator = lightAnimator.Get()) animator->SetBool(Bool_LevelComplete, complete);
}

void LightManager::SetBoxingLight(bool on) {
    if (engine::GameObject* light = boxingLight.Get()) light->SetActive(on);
}

} // namespace Vantorra::Managers
