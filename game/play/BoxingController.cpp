/*
 * Drives the boxing stage as a chain of callbacks: StartBoxing resets the state and asks the box
 * to load, the load callback spawns the pair, and the shoes' reports are counted until the second
 * one closes the box. StartBoxing also stores the level, design paths and lace material that the
 * playable and display pairs both use, so it has to run before SpawnShoes and LevelComplete. The
 * box, shoes and spawn points are held through handles and checked at use, and a missing HUD or
 * camera manager just skips its step.
 */
#include "game/play/BoxingController.h"

#include "game/play/CameraManager.h"
#include "game/play/LevelManager.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeBox.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LacesAccessoryData.h"
#include "game/state/LevelData.h"
#include "game/state/ShoeBoxAccessoryData.h"
#include "ui/BoxTray.h"
#include "ui/InGameScreen.h"
#include "ui/UIManager.h"

#include "engine/assets/MaterialAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Vantorra::Game {

namespace {

// The level HUD, when the scene has one (tests build boxing without it).
UI::InGameScreen* HudScreen() {
    UI::UIManager* ui = UI::UIManager::Instance();
    return ui ? ui->InGameScreen() : nullptr;
}

// Scans the catalogue for a laces record with this id; the cast skips other accessory kinds, so
// one of those sharing the id cannot match. A missing catalogue gives null silently, while an
// unknown id or a failed load is logged first.
std::shared_ptr<engine::Material> LaceMaterialOf(const std::string& laceId) {
    auto* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr;
    if (accessories == nullptr) return nullptr;
    for (AccessoryData* item : accessories->GetAllAccessoryData()) {
        auto* laces = dynamic_cast<LacesAccessoryData*>(item);
        if (laces == nullptr || laces->Id() != laceId) continue;
        try {
            return engine::MaterialAssets::Load(laces->laceMaterial);
        } catch (const engine::AssetError& error) {
            engine::Log::Error(std::string("BoxingController :: ") + error.what());
            return nullptr;
        }
    }
    engine::Log::Warning("BoxingController :: no laces record '" + laceId + "'; the shoes keep their own laces");
    return nullptr;
}

void DestroyChildren(engine::Transform* parent) {
    if (parent == nullptr) return;
    for (engine::Transform* child : parent->Children())
        if (child != nullptr) engine::Object::Destroy(child->gameObject());
}

} // namespace

void BoxingController::Awake() {
    // These events are static and can outlive this component, and the handlers capture `this`, so
    // the subscriptions are kept for OnDestroy to clear.
    subscriptions.emplace_back(Shoe::OnShoeBoxed, [this](Shoe* shoe) { OnShoeBoxed(shoe); });
    subscriptions.emplace_back(UI::BoxTray::SelectionChanged,
                               [this](const ShoeBoxAccessoryData& box) { BoxChanged(&box); });
    // The box stands in front of the painting camera, so it is shown only for boxing: while painting
    // or lacing its lid would catch the rays aimed at the shoe.
    subscriptions.emplace_back(LevelManager::OnStartPainting, [this] { ShowBox(false); });
    subscriptions.emplace_back(LevelManager::OnStartLacing,
                               [this](Data::LevelData*, Data::DesignData*) { ShowBox(false); });
}

void BoxingController::ShowBox(bool shown) {
    if (Game::ShoeBox* box = shoeBox.Get()) box->gameObject()->SetActive(shown);
}

void BoxingController::OnDestroy() { subscriptions.clear(); }

Game::ShoeBoxUI* BoxingController::ShoeBoxUI() const {
    Game::ShoeBox* box = shoeBox.Get();
    return box ? box->UI() : nullptr;
}

void BoxingController::StartBoxing(Data::LevelData* level, const SavedShoeTexturePaths& paths,
                                   const std::string& laceId) {
    levelData = level;
    designPaths = paths;
    // Resolved once, so both playable shoes and the later display pair share one material.
    laceMaterial = LaceMaterialOf(laceId);
    DestroyChildren(rightShoeSpawn.Get());
    DestroyChildren(leftShoeSpawn.Get());
    rShoe = nullptr;
    lShoe = nullptr;
    // Leftover entries would break the count: with two from the last level, the next report would
    // be the third, and the test for exactly two would never close the box.
    boxedShoes.clear();
    ShowBox(true);
    if (Game::ShoeBox* box = shoeBox.Get()) {
        // The load callback can run after this controller is destroyed, so it goes through a
        // checked handle.
        engine::Ref<BoxingController> self(this);
        box->Load([self] {
            if (self) self->SpawnShoes();
        });
        // Applied directly, without the CanChangeMaterial test that BoxChanged makes.
        if (selectedBox) box->OnBoxChanged(&*selectedBox);
    } else {
        engine::Log::Error("BoxingController :: no shoe box to load");
    }
    if (UI::InGameScreen* screen = HudScreen()) screen->StartBoxing();
}

// Stores the choice before any early return, so one made without a box or with the lid open still
// counts at the next StartBoxing. A null setup keeps the stored choice.
void BoxingController::BoxChanged(const ShoeBoxAccessoryData* newBoxSetup) {
    // The tray announces its load-time default when the level loads, while the previous level's box
    // is still open; the choice is kept so the box wears it once it is loaded for this level.
    if (newBoxSetup != nullptr) selectedBox = *newBoxSetup;
    Game::ShoeBox* box = shoeBox.Get();
    // Once the lid is open the player is past choosing.
    if (box == nullptr || !box->CanChangeMaterial()) return;
    box->OnBoxChanged(newBoxSetup);
}

// Builds one shoe of the pair from the level's painting prefab. A missing spawn point or level
// returns null silently; a prefab that yields no Shoe logs an error as well.
Shoe* BoxingController::SpawnShoe(engine::Transform* spawn) {
    if (spawn == nullptr || levelData == nullptr) return nullptr;
    const std::string& prefab = levelData->PaintingPrefab();
    engine::GameObject* object = nullptr;
    if (GameManager* game = GameManager::Instance()) {
        object = game->SpawnShoeWithDesign(prefab, spawn, designPaths, laceMaterial, false);
    } else {
        engine::Log::Warning("BoxingController :: no game manager; the shoe is spawned without its design");
        object = engine::Prefabs::Instantiate(prefab, spawn);
    }
    Shoe* shoe = object ? object->GetComponent<Shoe>() : nullptr;
    if (shoe == nullptr) {
        engine::Log::Error("BoxingController :: the painting template '" + prefab + "' gave no shoe to box");
        return nullptr;
    }
    shoe->LoadForBoxing();
    engine::Transform* t = object->transform();
    // Clears whatever local pose and scale the prefab carried, so the shoe takes those of its
    // spawn point.
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    return shoe;
}

void BoxingController::SpawnShoes() {
    rShoe = SpawnShoe(rightShoeSpawn.Get());
    lShoe = SpawnShoe(leftShoeSpawn.Get());
    if (UI::InGameScreen* screen = HudScreen()) {
        // The HUD needs the left shoe's world position, so this waits until the shoe is spawned.
        // Without a left shoe the tutorial still advances.
        if (Shoe* left = lShoe.Get()) screen->SetShoePosition(left->transform()->position());
        screen->NextBoxingTutorialStep();
    }
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->TriggerBoxOpened();
}

void BoxingController::OnShoeBoxed(Shoe* shoe) {
    // Checked first because null would equal an empty rShoe or lShoe in the pair test below and be
    // counted as a shoe.
    if (shoe == nullptr) {
        engine::Log::Warning("BoxingController :: a boxed report without its shoe cannot be counted");
        return;
    }
    // Only this stage's pair counts, and each shoe once: one shoe settling twice (a drop after a
    // kill-box report) must not close the box on the other shoe.
    if (shoe != rShoe.Get() && shoe != lShoe.Get()) return;
    if (std::find(boxedShoes.begin(), boxedShoes.end(), shoe) != boxedShoes.end()) return;
    boxedShoes.push_back(shoe);
    // Repeats return above, so the list grows only with a new shoe: reports of right, right, left
    // give sizes 1, 1, 2. The closing steps below therefore run once per stage.
    if (boxedShoes.size() != 2) return;
    if (Game::ShoeBox* box = shoeBox.Get()) box->CloseBox();
    if (UI::InGameScreen* screen = HudScreen()) screen->NextBoxingTutorialStep();
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->TriggerBoxClosed();
}

void BoxingController::LevelComplete() {
    for (Shoe* shoe : {rShoe.Get(), lShoe.Get()})
        if (shoe != nullptr) shoe->Despawn(false);
    // The display pair comes from the shop prefab instead of the painting one, but gets the same
    // design files and laces.
    if (Game::ShoeBox* box = shoeBox.Get(); box != nullptr && levelData != nullptr)
        box->SpawnLevelCompleteShoes(levelData->ShopPrefab(), designPaths, laceMaterial);
}

void BoxingController::LevelExited() {
    if (Game::ShoeBox* box = shoeBox.Get()) box->ClearLevelCompleteShoes();
}

} // namespace Vantorra::Game
