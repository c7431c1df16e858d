#pragma once
// Dresses the share card with the player's store decorations: while the share scene is shown it holds
// one decoration per unlocked decoration that no other unlocked one occludes, the same set the store
// shows, spawned from the environment pool as children of this component (no appear effect on a
// card).
//
// The decorations are the share scene's own: hiding the scene returns exactly the objects this
// component spawned, so the store's environment manager, which spawns from the same pool, keeps its
// decorations out and its records true.

#include "game/state/EnvironmentManager.h"

#include "engine/core/Component.h"

#include <vector>

namespace Vantorra::Sharing {

class SharingEnvironmentManager : public engine::Behaviour {
public:
    /// Loads the decorations when the player state exists (the share scene was just shown).
    void OnEnable() override;
    /// The share scene was hidden: its decorations go back to the pool.
    void OnDisable() override;

    /// Spawns and returns decorations to match the unlocked, non-occluded set; `addVFX` plays the
    /// appear effect on those spawned now.
    void LoadUpgrades(bool addVFX);
    /// Returns this component's decorations to the environment pool and forgets them.
    void DespawnAllUnlockedEnvironments();

    /// The decorations on the card now, in spawn order.
    const std::vector<Game::EnvironmentManager::EnvironmentUpgradeData>& SpawnedUpgrades() const {
        return spawnedUpgrades;
    }

private:
    std::vector<Game::EnvironmentManager::EnvironmentUpgradeData> spawnedUpgrades;
};

} // namespace Vantorra::Sharing
