/*
 * Matches the catalogue's normal levels to shelves, decides what each matched shelf shows, and
 * moves the store camera. Load chooses between a design load and a short load from three pieces of
 * shared state: editedLevelIds, isFirstLoad and the pulse condition. AddToEditedLevels therefore
 * has to run before the Load that should show the change. While the object is enabled, gesture
 * events feed Pan and EndPan, and Update carries the movement on from panInertia. SelectLevel
 * leads out of the store, into a guided design or the details screen.
 */
#include "game/state/StoreManager.h"

#include "engine/render/Camera.h" // CameraManager.h needs it complete
#include "game/play/CameraManager.h"
#include "game/play/ShoeGestureManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/ShoeShelf.h"
#include "game/state/UserData.h"
#include "ui/LevelDetailsScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace Vantorra::Game {

namespace {

const char* kLogPrefix = "StoreManager :: ";

// The static set lasts as long as the process, so a given text is logged once however often the
// step is skipped.
void LogSkipped(const std::string& what) {
    static std::set<std::string> logged;
    if (!logged.insert(what).second) return;
    engine::Log::Warning(std::string(kLogPrefix) + "skipped " + what + " (not part of this build)");
}

// The result points into the caller's vector, so it is good only until that vector changes. Null
// means the level has no record.
const UserLevelSaveData* FindRecord(const std::vector<UserLevelSaveData>& records,
                                    const std::string& levelId) {
    for (const UserLevelSaveData& record : records)
        if (record.LevelID == levelId) return &record;
    return nullptr;
}

} // namespace

void StoreManager::OnEnable() {
    panSubscription = engine::Subscription(Managers::ShoeGestureManager::OnPan,
                                           [this](engine::PanGestureRecognizer& gesture) { OnPan(gesture); });
    panCompleteSubscription =
        engine::Subscription(Managers::ShoeGestureManager::OnPanComplete,
                             [this](engine::PanGestureRecognizer& gesture) { OnPanComplete(gesture); });
}

void StoreManager::OnDisable() {
    panSubscription = engine::Subscription();
    panCompleteSubscription = engine::Subscription();
}

void StoreManager::OnPan(engine::PanGestureRecognizer& gesture) {
    Pan(gesture.DeltaXUnits(), engine::Time::deltaTime());
}

void StoreManager::OnPanComplete(engine::PanGestureRecognizer&) {
    EndPan();
}

void StoreManager::Pan(float deltaCentimetres, float deltaTime) {
    isPanning = true;
    // The minus moves the camera against the finger. With panSpeed 3, a move of 2 cm over 0.02 s
    // gives -(2 x 3 x 0.02) = -0.12; that amount is kept as inertia even when there is no camera
    // manager to move.
    const float amount = -(deltaCentimetres * panSpeed * deltaTime);
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
        cameras->PanStoreCamera(amount);
    panInertia = amount;
}

void StoreManager::EndPan() {
    isPanning = false;
}

float StoreManager::DecayInertia(float value, float falloff) {
    const float next = value * falloff;
    // Indistinguishable from zero by a relative test, or below the float's tiniest steps.
    const float magnitude = std::fabs(next);
    // Reaching exactly 0 matters because Update stops on an exact comparison with 0. A NaN fails
    // this test and is returned as it is, which is why Update checks for it separately.
    if (magnitude < std::max(0.000001f * magnitude, 8.0f * std::numeric_limits<float>::denorm_min()))
        return 0.0f;
    return next;
}

void StoreManager::Update() {
    if (isPanning || panInertia == 0.0f || std::isnan(panInertia)) return;
    // Applied before the decay, so the first frame after the lift repeats the full last pan step;
    // with a falloff of 0.95, -0.12 is then followed by -0.114.
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
        cameras->PanStoreCamera(panInertia);
    panInertia = DecayInertia(panInertia, panFalloff);
}

void StoreManager::CollectShelves() {
    // Runs once, from the first Load. Inactive shelves are left out, so one activated later does
    // not join the list.
    shelves.clear();
    for (ShoeShelf* shelf : gameObject()->GetComponentsInChildren<ShoeShelf>(false))
        shelves.emplace_back(shelf);
    shelvesCollected = true;
}

ShoeShelf* StoreManager::FindShelf(int position) {
    if (position < 1 || position > static_cast<int>(shelves.size())) return nullptr;
    return shelves[static_cast<std::size_t>(position - 1)].Get();
}

void StoreManager::AddToEditedLevels(const std::string& levelId) {
    if (std::find(editedLevelIds.begin(), editedLevelIds.end(), levelId) == editedLevelIds.end())
        editedLevelIds.push_back(levelId);
}

void StoreManager::Load(const std::vector<UserLevelSaveData>& completedLevels) {
    if (!shelvesCollected) CollectShelves();
    GameManager* game = GameManager::Instance();
    UserData* user = game ? game->UserData() : nullptr;
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::LevelLibrary* library = content ? content->LevelLibrary() : nullptr;
    // Returning here leaves isFirstLoad set, so the next Load that gets through still shows every
    // finished design.
    if (user == nullptr || library == nullptr) {
        engine::Log::Error(std::string(kLogPrefix) + "Load needs the player state and the level library");
        return;
    }

    // The second case is three completed levels with three designs between them; a fourth design
    // ends it.
    const bool pulseShoe =
        completedLevels.empty() || (completedLevels.size() == 3 && user->GetCompletedDesignCount() == 3);
    Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
    const bool subsRework = ab != nullptr && ab->SubsRework();

    // Filled only under SubsRework, where Normal shelves are handed out by their own counter
    // instead of by catalogue position.
    std::vector<ShoeShelf*> normalShelves;
    if (subsRework)
        for (const auto& shelf : shelves)
            if (ShoeShelf* s = shelf.Get(); s != nullptr && s->DisplayType() == Data::DisplayType::Normal)
                normalShelves.push_back(s);
    std::size_t normalIndex = 0;
    std::size_t specialIndex = 0;

    // Consumes the edit mark, while wantsDesign below only looks at it. A mark for a level without
    // a record is thus kept for a later Load.
    auto takeEdit = [this](const std::string& id) {
        auto it = std::find(editedLevelIds.begin(), editedLevelIds.end(), id);
        const bool edited = it != editedLevelIds.end();
        if (edited) editedLevelIds.erase(it);
        return edited;
    };
    auto wantsDesign = [&](const std::string& id) {
        const bool edited =
            std::find(editedLevelIds.begin(), editedLevelIds.end(), id) != editedLevelIds.end();
        return edited || isFirstLoad || pulseShoe;
    };

    const auto& levels = library->NormalLevelData();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Data::NormalLevelData* level = levels[i].get();
        if (level == nullptr) continue;
        const std::string& id = level->Id();
        const UserLevelSaveData* record = FindRecord(completedLevels, id);

        // Once the special shelves run out, a Special level falls through to the normal shelves
        // below. An empty special slot still uses up its index, and its level is not shown.
        if (subsRework && level->displayType == Data::DisplayType::Special &&
            specialIndex < specialShelves.size()) {
            ShoeShelf* shelf = specialShelves[specialIndex++].Get();
            if (shelf == nullptr) continue;
            shelf->gameObject()->SetName(level->name);
            if (record != nullptr && wantsDesign(id)) {
                takeEdit(id);
                shelf->Load(id, level->ShopPrefab(), *record, pulseShoe);
            } else if (level->specialShelfLevel) {
                // Special-shelf levels are open from the start: the store unlocks them itself.
                if (!user->HasUnlockedLevel(id)) {
                    // Both marks are set before the shelf loads, so the shelf already finds the
                    // level open and just unlocked.
                    game->JustUnlockedLevelIds().push_back(id);
                    user->SetLevelUnlocked(id);
                }
                shelf->Load(id, level->ShopPrefab(), true);
            } else {
                shelf->Load(id, level->ShopPrefab(), user->HasUnlockedLevel(id));
            }
            continue;
        }

        ShoeShelf* shelf = nullptr;
        // Under SubsRework, levels on special shelves leave no gap: if the second of three levels
        // takes one, the first and third get normal shelves 0 and 1. Otherwise index i maps to
        // position i + 1, so a null catalogue entry leaves its shelf untouched.
        if (subsRework) {
            if (normalIndex < normalShelves.size()) shelf = normalShelves[normalIndex];
        } else {
            shelf = FindShelf(static_cast<int>(i) + 1);
        }
        if (shelf == nullptr) continue;
        if (record != nullptr && wantsDesign(id)) {
            takeEdit(id);
            shelf->Load(id, level->ShopPrefab(), *record, pulseShoe);
        } else {
            shelf->Load(id, level->ShopPrefab(), user->HasUnlockedLevel(id));
        }
        ++normalIndex;
    }
    isFirstLoad = false;
}

void StoreManager::SelectLevel(const std::string& levelId) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    if (game->FtueScreens()) {
        Data::LevelLibrary* library = game->LevelLibrary();
        UserData* user = game->UserData();
        Data::LevelData* level = library ? library->GetLevelFromId(levelId) : nullptr;
        // No record and a record without designs are treated alike. A level without a guided
        // design goes on to the details screen.
        const auto completed = user ? user->GetCompletedDesignIds(levelId) : std::nullopt;
        if (level != nullptr && (!completed || completed->empty())) {
            auto guided = std::find_if(level->designs.begin(), level->designs.end(), [](const auto& design) {
                return design && design->designType == Data::DesignType::Guided;
            });
            if (guided != level->designs.end()) {
                game->LoadLevel(levelId, (*guided)->Id());
                return;
            }
        }
    }
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::LevelDetailsScreen* details = ui ? ui->LevelDetailsScreen() : nullptr;
    if (details == nullptr) {
        LogSkipped("UIManager.LevelDetailsScreen.Load");
        return;
    }
    UI::LevelDetailsScreenData data;
    data.LevelId = levelId;
    details->Load(std::move(data));
}

} // namespace Vantorra::Game
