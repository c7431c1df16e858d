/*
 * Drives one store shelf: its shoe, lock icon, design pips, unlock effect and sale label. One Load
 * overload shows a level without a saved design, as a silhouette if open or with no shoe if
 * locked; the other shows a saved design and falls back on the first when the record has none.
 * Both store the level id that the tap and sales handlers later compare or look up, and both reuse
 * the shoe already standing there. The handlers are subscribed only between OnEnable and
 * OnDisable.
 */
#include "game/state/ShoeShelf.h"

#include "game/play/HapticManager.h"
#include "game/play/ShoeGestureManager.h"
#include "game/play/SoundManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DisplayShoe.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/SalesManager.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"
#include "ui/DebugMenuScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/ShoeShelfCompletedDesignElement.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/Utils/EngineUtils.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::Game {

namespace {

const char* kLogPrefix = "ShoeShelf :: ";

// Gives nullptr while there is no game manager, so callers test the result before using it.
UserData* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

// Searches the raw normal list, so a fake level is found as well; HandleTap relies on this to read
// isFakeData.
Data::NormalLevelData* FindLevel(const std::string& levelId) {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::LevelLibrary* library = content ? content->LevelLibrary() : nullptr;
    return library ? library->FindNormalLevelById(levelId) : nullptr;
}

// Position and scale are local, so the shoe must already be a child of the shelf. Rotation stays
// as built, and the shelf's layer is copied to the whole shoe hierarchy.
void PlaceOnShelf(engine::GameObject* shoe, engine::GameObject* shelf) {
    engine::Transform* t = shoe->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalScale(engine::Vector3::one());
    Kestrion::Utils::EngineUtils::SetLayerRecursively(shoe, shelf->layer());
}

} // namespace

std::string ShoeShelf::PFXPrefabPool() const {
    if (Data::ContentManager* content = Data::ContentManager::Instance())
        if (Data::GameLibrary* game = content->GameLibrary()) return game->GetConstants().pfxPrefabPool;
    // Without a loaded library the name comes from default-constructed constants, so spawning and
    // returning effects still have a pool name to use.
    return Data::GameConstants{}.pfxPrefabPool;
}

void ShoeShelf::OnEnable() {
    // Drawn once per enabling, so that shelves hearing the same ledger do not all animate at the
    // same moment. The range stays within the one-second sales cycle.
    saleRandomDelay = engine::Random::Range(0.0f, 1.0f);
    // Effects left over from an earlier showing are cleared here, before a Load can spawn a new
    // one.
    ReturnUnlockPfx();
    // Both callbacks capture this, so the subscriptions must end before the shelf does; OnDisable
    // replaces them with empty ones.
    tapSubscription =
        engine::Subscription(Managers::ShoeGestureManager::OnColliderTapped,
                             [this](engine::Collider* collider) { OnColliderTapped(collider); });
    salesSubscription =
        engine::Subscription(SalesManager::OnSalesUpdated,
                             [this](const std::vector<SalesLedgerItem>& ledger) { OnSalesUpdated(ledger); });
}

void ShoeShelf::OnDisable() {
    tapSubscription = engine::Subscription();
    salesSubscription = engine::Subscription();
}

void ShoeShelf::ToggleLockIcon(bool isEnabled) {
    if (engine::GameObject* icon = lockedIcon.Get()) icon->SetActive(isEnabled);
}

void ShoeShelf::Load(const std::string& id, const std::string& prefab, bool unlocked) {
    // Set before anything else because ShowPips and the level lookup further down read the stored
    // id, not the parameter.
    levelId = id;
    storePrefab = prefab;
    isUnlocked = unlocked;
    // Hidden first and switched on again by ShowPips, which a locked shelf never reaches.
    if (engine::GameObject* pips = shoeElementsContainer.Get()) pips->SetActive(false);
    ToggleLockIcon(!unlocked);

    if (!unlocked) {
        DestroyCurrentShoe();
        return;
    }
    // A shoe already on the shelf is kept, so repeated loads do not stack copies.
    if (!currentShoe) {
        if (engine::GameObject* shoe = engine::Prefabs::Instantiate(storePrefab, transform())) {
            PlaceOnShelf(shoe, gameObject());
            currentShoe = shoe->GetComponent<DisplayShoe>();
            if (DisplayShoe* display = currentShoe.Get()) {
                display->LoadAsSilhouette(true);
            } else {
                engine::Log::Error(std::string(kLogPrefix) + "template '" + storePrefab +
                                   "' has no DisplayShoe; shelf '" + gameObject()->GetName() +
                                   "' shows it as built");
            }
        }
    } else if (UI::DebugMenuScreen::JustResetProgress()) {
        // Right after a progress reset the shoe on the shelf no longer stands for a finished design.
        if (DisplayShoe* display = currentShoe.Get()) display->LoadAsSilhouette(false);
    }

    ShowPips();

    UserData* user = Player();
    if (user == nullptr) return;
    const int completedDesigns = user->GetCompletedDesignCount();
    // A player without a single completed design gets the effect and the pulse on an open shelf,
    // whether or not its level was just unlocked.
    if (completedDesigns == 0) {
        SpawnUnlockPfx();
        if (DisplayShoe* display = currentShoe.Get()) display->PulseShoe(true);
    }

    const Data::NormalLevelData* level = FindLevel(levelId);
    GameManager* game = GameManager::Instance();
    if (level == nullptr || game == nullptr) return;
    const std::vector<std::string>& justUnlocked = game->JustUnlockedLevelIds();
    const bool justUnlockedHere =
        std::find(justUnlocked.begin(), justUnlocked.end(), levelId) != justUnlocked.end();
    // The effect plays only when progress stands exactly at the level's requirement. With 5
    // designs to unlock, 3 completed plus 2.0 added matches, while 3 plus 2.5 does not.
    if (justUnlockedHere && user->AddedProgressToNextLevel() + static_cast<float>(completedDesigns) ==
                                static_cast<float>(level->designsToUnlock)) {
        SpawnUnlockPfx();
        if (DisplayShoe* display = currentShoe.Get()) display->PulseShoe(true);
    }
}

void ShoeShelf::Load(const std::string& id, const std::string& prefab, const UserLevelSaveData& saveData,
                     bool pulseShoe) {
    if (saveData.Designs.empty()) {
        // A record without a design has nothing to show; the shelf stays open as a silhouette.
        engine::Log::Error(std::string(kLogPrefix) + "completed level '" + id +
                           "' has no design; the shelf shows it without one");
        // The three-argument overload does not call back into this one, so the fallback cannot
        // loop.
        Load(id, prefab, true);
        return;
    }
    levelId = id;
    storePrefab = prefab;
    isUnlocked = true;
    if (engine::Collider* collider = tapCollider.Get()) collider->SetEnabled(true);
    ToggleLockIcon(false);
    ShowPips();

    const int designCount = static_cast<int>(saveData.Designs.size());
    int index = saveData.DisplayDesignIndex;
    if (index < 0 || index >= designCount) {
        engine::Log::Error(
            engine::Format("DisplayDesignIndex is out of range - Index:{0} Design Count:{1}. Resetting to 0.",
                           index, designCount));
        index = 0;
        // saveData is const, so the correction goes into the player's own record, if there is one.
        // The local index is already 0, so this load goes on correctly either way.
        if (UserData* user = Player())
            if (UserLevelSaveData* own = user->GetCompletedLevel(levelId)) own->DisplayDesignIndex = 0;
    }
    const UserLevelDesignData& design = saveData.Designs[static_cast<std::size_t>(index)];

    // An existing shoe only gets the design's textures and laces loaded onto it; a new object is
    // spawned only when the shelf is empty.
    if (DisplayShoe* display = currentShoe.Get()) {
        SavedShoeTexturePaths paths;
        paths.AlbedoFilePath = design.SavedTexturePath;
        paths.MetallicFilePath = design.SavedMetallicTexturePath;
        paths.NormalFilePath = design.SavedNormalTexturePath;
        display->Load(paths, DisplayShoe::LaceMaterialOf(design.LacesId), true);
    } else if (GameManager* game = GameManager::Instance()) {
        // An exception from spawning is logged and ends here, so one design that fails leaves its
        // shelf without a shoe and does not stop the caller.
        try {
            if (engine::GameObject* shoe =
                    game->SpawnShoeWithDesign(storePrefab, transform(), levelId, design.DesignID, true)) {
                PlaceOnShelf(shoe, gameObject());
                currentShoe = shoe->GetComponent<DisplayShoe>();
            }
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(kLogPrefix) + error.what());
        }
    }
    // currentShoe is read afresh because the branch above may just have set it, or failed to.
    if (pulseShoe)
        if (DisplayShoe* display = currentShoe.Get()) display->PulseShoe(true);
}

// Lights the pips from the left of the list: with 2 completed designs and 3 pips, the first two
// are loaded as done and the third as open. Without a player or an entry for the level the count
// stays 0, and designs beyond the number of pips change nothing.
void ShoeShelf::ShowPips() {
    if (engine::GameObject* pips = shoeElementsContainer.Get()) pips->SetActive(true);
    int completed = 0;
    if (UserData* user = Player())
        if (auto ids = user->GetCompletedDesignIds(levelId)) completed = static_cast<int>(ids->size());
    for (std::size_t i = 0; i < shoeElements.size(); ++i)
        if (UI::ShoeShelfCompletedDesignElement* pip = shoeElements[i].Get())
            pip->Load(static_cast<int>(i) < completed);
}

void ShoeShelf::SpawnUnlockPfx() {
    engine::Transform* container = unlockPfxContainer.Get();
    if (container == nullptr || unlockPfx.empty()) return;
    engine::GameObject* effect = engine::PoolManager::GetPool(PFXPrefabPool()).Spawn(unlockPfx, container);
    if (effect == nullptr) return;
    // A pooled object can come back with the transform of its last use, so position, rotation and
    // scale are all reset.
    engine::Transform* t = effect->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
}

void ShoeShelf::ReturnUnlockPfx() {
    engine::Transform* container = unlockPfxContainer.Get();
    if (container == nullptr) return;
    engine::SpawnPool* pool = engine::PoolManager::FindPool(PFXPrefabPool());
    // Works on a copy of the child list, since despawning or destroying a child can change the
    // container's own list during the loop.
    const std::vector<engine::Transform*> children = container->Children();
    for (engine::Transform* child : children) {
        engine::GameObject* effect = child->gameObject();
        // Only objects this pool has handed out may go back to it. Other children, or all of them
        // when the pool does not exist, are destroyed.
        if (pool != nullptr && pool->IsSpawned(effect)) {
            pool->Despawn(effect);
        } else {
            engine::Object::Destroy(effect);
        }
    }
}

void ShoeShelf::DestroyCurrentShoe() {
    if (DisplayShoe* display = currentShoe.Get()) engine::Object::Destroy(display->gameObject());
    // Cleared at once so that the next Load builds a new shoe, whenever the engine actually
    // removes the old object.
    currentShoe = nullptr;
}

void ShoeShelf::OnColliderTapped(engine::Collider* collider) {
    // The tap event reports colliders of other objects too, so each shelf picks out its own. The
    // null test comes first because a shelf without a tap collider would otherwise match a null
    // one.
    if (collider == nullptr || collider != tapCollider.Get()) return;
    // The main menu decides when shelf taps count: only while it is the active view, and a moment
    // after it was shown or uncovered.
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::MainMenuScreen* menu = ui ? ui->MainMenuScreen() : nullptr;
    Kestrion::UI::ScreenManager* screens = ui ? ui->ScreenManager() : nullptr;
    if (menu == nullptr || screens == nullptr || !screens->IsActiveView(menu) || !menu->CanEditUnlockedShoe()) return;
    HandleTap();
}

void ShoeShelf::HandleTap() {
    GameManager* game = GameManager::Instance();
    if (isUnlocked) {
        // The game, sound, haptic and store managers are each optional: a missing one is skipped
        // and the remaining steps still run.
        if (game != nullptr) game->RemoveUnlockedLevel(levelId);
        if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySound(TapSound);
        if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
            haptics->TriggerFeedback(Managers::HapticTypes::MediumImpact);
        if (StoreManager* store = StoreManager::Instance()) store->SelectLevel(levelId);
        return;
    }
    const Data::NormalLevelData* level = FindLevel(levelId);
    UserData* user = Player();
    if (level == nullptr || user == nullptr) return;
    const float progress = user->AddedProgressToNextLevel() + static_cast<float>(user->GetCompletedDesignCount());
    // Part of a design does not count until it is whole. With 10 designs to unlock, 4 completed
    // and 2.7 added, progress is 6.7, the floor is 6 and 4 remain.
    const int remaining = level->designsToUnlock - static_cast<int>(std::floor(progress));
    UI::UIManager* ui = UI::UIManager::Instance();
    if (UI::MainMenuScreen* menu = ui ? ui->MainMenuScreen() : nullptr) {
        // The first argument is false for a fake level, which has no real shoe to unlock.
        menu->ShowLockedShoeContainer(!level->isFakeData, remaining);
    } else {
        engine::Log::Info(std::string(kLogPrefix) + "'" + levelId + "' is locked: " + std::to_string(remaining) +
                          " more designs to unlock (no main menu to show it)");
    }
}

// The ledger has one entry per design, so a level with several designs appears several times and
// its sales are summed: 0.05 and 0.10 show as 0.15.
void ShoeShelf::OnSalesUpdated(const std::vector<SalesLedgerItem>& ledger) {
    float total = 0.0f;
    bool any = false;
    for (const SalesLedgerItem& item : ledger) {
        if (item.LevelId != levelId) continue;
        total += item.SaleAmount;
        any = true;
    }
    // Tests the flag and not the total, because a held design may sell for 0 and the shelf still
    // plays its sale.
    if (!any) return;
    if (engine::Text* label = saleValue.Get()) label->SetText(engine::ToString(total, "n2"));
    // The label changes at once; only the animation waits for this shelf's delay.
    StartCoroutine(CR_PlaySale(saleRandomDelay));
}

engine::Routine ShoeShelf::CR_PlaySale(float delay) {
    co_yield engine::Wait::Seconds(delay);
    // The animator is looked up after the wait, since it may have gone in the meantime.
    if (engine::Animator* animator = shelfAnimator.Get()) animator->SetTrigger(TrigSale);
}

} // namespace Vantorra::Game
