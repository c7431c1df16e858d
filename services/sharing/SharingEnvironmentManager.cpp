/*
 * Keeps the decorations under this object in step with the player's unlocked upgrades.
 * LoadUpgrades compares the viewable ids with spawnedUpgrades, the record of what this object took
 * from the pool: it first gives back what no longer belongs, then spawns what is missing, so a
 * repeated call adds no duplicates. Enabling loads without effects, and disabling gives everything
 * back.
 */
#include "services/sharing/SharingEnvironmentManager.h"

#include "game/state/ContentManager.h"
#include "game/state/EnvironmentData.h"
#include "game/state/EnvironmentLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

#include <algorithm>
#include <string>

namespace Vantorra::Sharing {

namespace {

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

} // namespace

void SharingEnvironmentManager::OnEnable() {
    if (Player() != nullptr) LoadUpgrades(false);
}

void SharingEnvironmentManager::OnDisable() { DespawnAllUnlockedEnvironments(); }

void SharingEnvironmentManager::LoadUpgrades(bool addVFX) {
    Game::UserData* user = Player();
    if (user == nullptr) return;
    Data::ContentManager* content = Data::ContentManager::Instance();
    const Data::EnvironmentLibrary* library = content ? content->EnvironmentLibrary() : nullptr;
    const std::vector<std::string> viewable =
        Game::EnvironmentManager::ViewableUpgradeIds(library, user->UnlockedEnvironmentIds());

    engine::SpawnPool& pool = engine::PoolManager::GetPool(Game::EnvironmentManager::EnvironmentPool());
    for (auto record = spawnedUpgrades.begin(); record != spawnedUpgrades.end();) {
        // A record stays only if its object still exists and its id is viewable. With A alive, B's
        // object gone and A, B and C viewable, A is kept, B's record is erased, and the second
        // loop spawns B and C.
        if (record->SpawnedObject && std::find(viewable.begin(), viewable.end(), record->Id) != viewable.end()) {
            ++record;
            continue;
        }
        if (engine::GameObject* object = record->SpawnedObject.Get()) pool.Despawn(object);
        // Erasing returns the next record, so the loop must not step forward itself.
        record = spawnedUpgrades.erase(record);
    }
    for (const std::string& id : viewable) {
        const bool out = std::any_of(spawnedUpgrades.begin(), spawnedUpgrades.end(),
                                     [&id](const auto& record) { return record.Id == id; });
        if (out) continue;
        const Data::EnvironmentData& data = *library->FindItemById(id);
        engine::GameObject* object = Game::EnvironmentManager::SpawnUpgrade(pool, data, transform(), addVFX);
        // A failed spawn leaves no record, so the next LoadUpgrades tries this id again.
        if (object == nullptr) continue;
        const auto placement = std::find_if(placements.begin(), placements.end(),
                                            [&data](const Placement& place) { return place.prefab == data.prefab; });
        // Placements are matched by prefab, not by id; without a match the object stays where
        // SpawnUpgrade put it.
        if (placement != placements.end()) object->transform()->SetLocalPosition(placement->rootPosition);
        spawnedUpgrades.push_back({id, object});
    }
}

void SharingEnvironmentManager::DespawnAllUnlockedEnvironments() {
    // Only our own objects: the pool is shared with the store, whose decorations must stay out.
    if (engine::SpawnPool* pool = engine::PoolManager::FindPool(Game::EnvironmentManager::EnvironmentPool())) {
        for (const auto& record : spawnedUpgrades)
            if (engine::GameObject* object = record.SpawnedObject.Get()) pool->Despawn(object);
    }
    // Cleared even when no pool was found, so the next LoadUpgrades starts from nothing and spawns
    // the whole set.
    spawnedUpgrades.clear();
}

} // namespace Vantorra::Sharing
