#pragma once
// Dresses the share card with the player's store decorations: while the share scene is shown it holds
// one decoration per unlocked decoration that no other unlocked one occludes, the same set the store
// shows, spawned from the environment pool as children of this component (no appear effect on a
// card).
//
// The card is a single still picture, not the store seen through the game camera, so it may set its
// own arrangement: `placements` moves a decoration's root (by its template) after it is spawned and
// loaded. Loading resets the root, so the store never sees the card's arrangement.
//
// The decorations are the share scene's own: hiding the scene returns exactly the objects this
// component spawned, so the store's environment manager, which spawns from the same pool, keeps its
// decorations out and its records true.

#include "game/state/EnvironmentManager.h"

#include "engine/core/Component.h"

#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Vantorra::Sharing {

class SharingEnvironmentManager : public engine::Behaviour {
public:
    /// Where the card puts one decoration: the local position of the root of a decoration spawned
    /// from `prefab` (in this component's space, world units of the decorations).
    struct Placement {
        std::string prefab;
        engine::Vector3 rootPosition;
    };
    /// Set by the layout before the scene is first shown; decorations without one stay where loading
    /// put them.
    std::vector<Placement> placements;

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
