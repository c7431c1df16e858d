/*
 * Keeps the spawned decorations in step with the ids the player has unlocked. Level starts,
 * unlocks and removals all end in LoadUpgrades, which works out the visible ids, returns objects
 * that no longer belong and spawns those without a record. spawnedUpgrades is the shared state: it
 * tells which ids are out, while the pool owns the objects. A change to the player's unlocks must
 * come before LoadUpgrades, because it reads them afresh on each call.
 */
#include "game/state/EnvironmentManager.h"

#include "game/state/ContentManager.h"
#include "game/state/EnvironmentData.h"
#include "game/state/EnvironmentLibrary.h"
#include "game/state/EnvironmentUpgrade.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

#include <algorithm>

namespace Vantorra::Game {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

UserData* EnvironmentManager::Player() const {
    GameManager* game = GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

Data::EnvironmentLibrary* EnvironmentManager::EnvironmentLibrary() const {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content ? content->EnvironmentLibrary() : nullptr;
}

const std::vector<std::string>& EnvironmentManager::UnlockedEnvironmentIds() const {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const std::vector<std::string> none;
    UserData* user = Player();
    return user ? user->UnlockedEnvironmentIds() : none;
}

std::string EnvironmentManager::EnvironmentPool() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    return library ? library->GetConstants().environmentPrefabPool : std::string("EnvironmentPrefabs");
}

void EnvironmentManager::OnEnable() {
    // The handler captures this, so the subscription is held in a member and ended in OnDisable.
    // Level starts pass false, so decorations the player already owns come out without the appear
    // effect.
    levelStarted = engine::Subscription(GameManager::OnLevelStarted,
                                        [this](Data::LevelData*, Data::DesignData*) { LoadUpgrades(false); });
}

void EnvironmentManager::OnDisable() { levelStarted.Reset(); }

// Starts from a copy of the unlocked ids and strikes out what each one hides. An id still hides
// others when it is hidden itself: with a, b and c unlocked, b hiding a and c hiding b, only c is
// left. With a null library every id counts as unknown and the result is empty.
std::vector<std::string> EnvironmentManager::ViewableUpgradeIds(const Data::EnvironmentLibrary* library,
                                                                const std::vector<std::string>& unlocked) {
    std::vector<std::string> viewableUpgradeIds = unlocked;
    // Walks the original list, because the copy shrinks during the loop.
    for (const std::string& id : unlocked) {
        const Data::EnvironmentData* data = library ? library->FindItemById(id) : nullptr;
        if (data == nullptr) {
            engine::Log::Warning("EnvironmentManager :: unlocked decoration '" + id +
                                 "' is not in the catalogue; skipped");
            viewableUpgradeIds.erase(std::remove(viewableUpgradeIds.begin(), viewableUpgradeIds.end(), id),
                                     viewableUpgradeIds.end());
            continue;
        }
        for (const Data::EnvironmentSelector& occluded : data->occludedUpgrades)
            viewableUpgradeIds.erase(
                std::remove(viewableUpgradeIds.begin(), viewableUpgradeIds.end(), occluded.environmentId),
                viewableUpgradeIds.end());
    }
    return viewableUpgradeIds;
}

engine::GameObject* EnvironmentManager::SpawnUpgrade(engine::SpawnPool& pool, const Data::EnvironmentData& data,
                                                     engine::Transform* parent, bool addVFX) {
    engine::GameObject* object = pool.Spawn(data.prefab, parent);
    if (object == nullptr) {
        engine::Log::Warning("EnvironmentManager :: decoration '" + data.Id() + "' has no template '" + data.prefab +
                             "'; skipped");
        return nullptr;
    }
    // An object without the component is still returned, so the caller records it and can give it
    // back to the pool later.
    if (EnvironmentUpgrade* upgrade = object->GetComponent<EnvironmentUpgrade>())
        upgrade->Load(addVFX);
    else
        engine::Log::Warning("EnvironmentManager :: template '" + data.prefab + "' has no EnvironmentUpgrade");
    return object;
}

void EnvironmentManager::LoadUpgrades(bool addVFX) {
    Data::EnvironmentLibrary* library = EnvironmentLibrary();
    const std::vector<std::string> viewableUpgradeIds = ViewableUpgradeIds(library, UnlockedEnvironmentIds());

    engine::SpawnPool& pool = engine::PoolManager::GetPool(EnvironmentPool());
    // A record whose object is gone is dropped even when its id is still visible, so the loop
    // below can spawn a replacement.
    for (auto record = spawnedUpgrades.begin(); record != spawnedUpgrades.end();) {
        if (Contains(viewableUpgradeIds, record->Id) && record->SpawnedObject) {
            ++record;
            continue;
        }
        if (engine::GameObject* object = record->SpawnedObject.Get()) pool.Despawn(object);
        record = spawnedUpgrades.erase(record);
    }

    for (const std::string& id : viewableUpgradeIds) {
        // Records added by this same loop count too, so an id listed twice is spawned once. A
        // failed spawn leaves no record and is tried again on the next call.
        if (std::any_of(spawnedUpgrades.begin(), spawnedUpgrades.end(),
                        [&id](const EnvironmentUpgradeData& record) { return record.Id == id; }))
            continue;
        // The library and the item are non-null here, because ViewableUpgradeIds keeps just the
        // ids it found in this library.
        if (engine::GameObject* object = SpawnUpgrade(pool, *library->FindItemById(id), transform(), addVFX))
            spawnedUpgrades.push_back({id, object});
    }
}

void EnvironmentManager::UnlockUpgrade(const Data::EnvironmentData* environmentData) {
    UserData* user = Player();
    if (user == nullptr || environmentData == nullptr) return;
    // The flag is false for a paid unlock, which charges the cost, and true in the debug paths,
    // which do not.
    user->UnlockNewUpgrade(environmentData, false);
    LoadUpgrades(true);
}

void EnvironmentManager::DebugUnlockUpgrade(const Data::EnvironmentData* environmentData) {
    UserData* user = Player();
    if (user == nullptr || environmentData == nullptr) return;
    user->UnlockNewUpgrade(environmentData, true);
    LoadUpgrades(false);
}

void EnvironmentManager::DebugRemoveUpgrade(const Data::EnvironmentData* environmentData) {
    UserData* user = Player();
    if (user == nullptr || environmentData == nullptr) return;
    user->RemoveUnlockedUpgrade(environmentData);
    LoadUpgrades(false);
}

void EnvironmentManager::UnlockAllUpgrades() {
    UserData* user = Player();
    Data::EnvironmentLibrary* library = EnvironmentLibrary();
    if (user == nullptr || library == nullptr) return;
    for (Data::EnvironmentData* data : library->SoretedEnvironmentData())
        if (data != nullptr) user->UnlockNewUpgrade(data, true);
    // One rebuild after the loop, so a decoration that another unlock hides is not spawned in
    // between.
    LoadUpgrades(false);
}

Data::EnvironmentData* EnvironmentManager::GetNextShopUpgrade() const {
    Data::EnvironmentLibrary* library = EnvironmentLibrary();
    if (library == nullptr) return nullptr;
    const std::vector<std::string>& unlocked = UnlockedEnvironmentIds();
    // Gaps are filled first: with unlock orders 1, 2 and 3 and the first and third unlocked, the
    // second is returned.
    for (Data::EnvironmentData* data : library->SoretedEnvironmentData())
        if (data != nullptr && !Contains(unlocked, data->Id())) return data;
    return nullptr;
}

void EnvironmentManager::DespawnAllUnlockedEnvironments() {
    if (engine::SpawnPool* pool = engine::PoolManager::FindPool(EnvironmentPool())) pool->DespawnAll();
    // The records must go together with the objects: one kept here could make the next
    // LoadUpgrades treat a returned decoration as still out.
    spawnedUpgrades.clear();
}

} // namespace Vantorra::Game
