#pragma once
// The store decorations around the level's shoe: keeps one spawned decoration per unlocked
// decoration that no later unlock hides (occludes), rebuilding the set at every level start and after
// every unlock. Decorations come from the environment pool (GameConstants.environmentPrefabPool) as
// children of the manager's transform; each template places itself relative to the manager.
//
// Only differences are applied: a decoration already out stays untouched, so only a newly unlocked
// one plays its appear effect. An unlocked id the catalogue does not know, or a decoration whose
// template is not registered, is logged and skipped.

#include "framework/Utils/MonoSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class SpawnPool;
class Transform;
} // namespace engine

namespace Vantorra::Data {
class EnvironmentData;
class EnvironmentLibrary;
} // namespace Vantorra::Data

namespace Vantorra::Game {

class UserData;

class EnvironmentManager : public Kestrion::Utils::MonoSingleton<EnvironmentManager> {
public:
    /// One decoration that is out: its catalogue id and its object (owned by the pool).
    struct EnvironmentUpgradeData {
        std::string Id;
        engine::Ref<engine::GameObject> SpawnedObject;
    };

    /// The catalogue's decorations, or nullptr.
    Data::EnvironmentLibrary* EnvironmentLibrary() const;
    /// The player's unlocked decoration ids (empty without a player state).
    const std::vector<std::string>& UnlockedEnvironmentIds() const;
    /// The pool's name (GameConstants.environmentPrefabPool, "EnvironmentPrefabs" without a catalogue).
    static std::string EnvironmentPool();

    void OnEnable() override;
    void OnDisable() override;

    /// Spawns and returns decorations to match the unlocked, non-occluded set; `addVFX` plays the
    /// appear effect on those spawned now.
    void LoadUpgrades(bool addVFX);
    /// After a currency payment or a granted video: records the unlock (charging its cost) and
    /// rebuilds with effects.
    void UnlockUpgrade(const Data::EnvironmentData* environmentData);
    /// Debug: unlock or remove without payment, rebuilt without effects.
    void DebugUnlockUpgrade(const Data::EnvironmentData* environmentData);
    void DebugRemoveUpgrade(const Data::EnvironmentData* environmentData);
    void UnlockAllUpgrades();
    /// The first decoration in unlock order not unlocked yet; nullptr when all are.
    Data::EnvironmentData* GetNextShopUpgrade() const;
    /// Returns every decoration to the pool.
    void DespawnAllUnlockedEnvironments();

    /// The decorations out now, in spawn order.
    const std::vector<EnvironmentUpgradeData>& SpawnedUpgrades() const { return spawnedUpgrades; }

    /// The unlocked ids minus those another unlocked decoration occludes, in unlock order; ids the
    /// catalogue does not know are logged and left out. Shared with the share scene's twin manager.
    static std::vector<std::string> ViewableUpgradeIds(const Data::EnvironmentLibrary* library,
                                                       const std::vector<std::string>& unlocked);
    /// Spawns `data`'s template from `pool` under `parent` and loads it (`addVFX`: appear effect);
    /// nullptr (logged) when the template is not registered.
    static engine::GameObject* SpawnUpgrade(engine::SpawnPool& pool, const Data::EnvironmentData& data,
                                            engine::Transform* parent, bool addVFX);

private:
    UserData* Player() const;

    std::vector<EnvironmentUpgradeData> spawnedUpgrades;
    engine::Subscription levelStarted;
};

} // namespace Vantorra::Game
