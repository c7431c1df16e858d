/*
 * Fills a screen with one finished design from the records it is handed, then lets the player put
 * it on display, replay it or share it. Load keeps raw pointers to the level record, the design
 * record and the catalogue level, and the button handlers work on them until the next Load, so
 * they must outlive that use. Choosing the display design writes its index straight into the level
 * record and then has the store load again. Sharing subscribes to the share-finished event, starts
 * the share and ends in OnItemShared, through that event or directly when ShareDesign returns
 * false.
 */
#include "ui/DesignDetailsScreen.h"

#include "ui/ShareScreenshotButton.h"
#include "services/sharing/ShareImage.h"
#include "services/sharing/SharingManager.h"
#include "ui/UIShoeSpawner.h"

#include "game/play/HapticManager.h"
#include "game/play/SavedShoeTexturePaths.h"
#include "game/play/SoundManager.h"
#include "game/play/UIGradient.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/AccessoryData.h"
#include "game/state/AnalyticsManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignerData.h"
#include "game/state/DisplayShoe.h"
#include "game/state/GameManager.h"
#include "game/state/NormalLevelData.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"

#include "framework/Generated/SoundClipNames.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <set>

namespace Vantorra::UI {

namespace {

using SFX = Kestrion::Generated::SoundClipNames::SFX;

// Logs each distinct text once per run: the static set remembers what was named, so repeated
// presses do not repeat the warning.
void LogSkipped(const std::string& what) {
    static std::set<std::string> named;
    if (!named.insert(what).second) return;
    engine::Log::Warning("DesignDetailsScreen :: skipped " + what + " (not part of this build)");
}

Game::AccessoryData* FindAccessory(const std::string& id) {
    if (id.empty()) return nullptr;
    auto* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr;
    return accessories ? accessories->GetAccessoryFromID(id) : nullptr;
}

} // namespace

// Compares ids, not addresses, so a copy of a design record is found too. With duplicate ids the
// first one wins.
int DesignDetailsScreen::IndexOfDesign(const Game::UserLevelSaveData& level,
                                       const Game::UserLevelDesignData& design) {
    for (std::size_t i = 0; i < level.Designs.size(); ++i)
        if (level.Designs[i].DesignID == design.DesignID) return static_cast<int>(i);
    return -1;
}

bool DesignDetailsScreen::IsDisplayedDesign(const Game::UserLevelSaveData& level,
                                            const Game::UserLevelDesignData& design) {
    const int index = IndexOfDesign(level, design);
    if (index < 0) return false;
    const int count = static_cast<int>(level.Designs.size());
    // With three designs and a stored index of 5 or -1, shown becomes 0, so the first design
    // counts as displayed. An empty list does not get this far, because the search above has
    // already given -1.
    const int shown =
        level.DisplayDesignIndex >= 0 && level.DisplayDesignIndex < count ? level.DisplayDesignIndex : 0;
    return index == shown;
}

void DesignDetailsScreen::Load(DesignDetailsScreenData screenData, bool openOnTop) {
    levelSaveData = screenData.UserLevelSaveData;
    levelDesignData = screenData.UserLevelDesignData;
    levelData = screenData.LevelData;
    onPressEditButton = screenData.OnPressEdit;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(true);

    std::string boxId;
    std::string lacesId;
    if (levelDesignData != nullptr) {
        boxId = levelDesignData->BoxId;
        lacesId = levelDesignData->LacesId;
    }
    // An unknown box, an empty icon path or a failed load leaves the image with the sprite it
    // already had. The load error is caught here so that a bad icon does not stop the screen from
    // opening.
    if (engine::Image* image = boxImage.Get()) {
        Game::AccessoryData* box = FindAccessory(boxId);
        if (box != nullptr && !box->icon.empty()) {
            try {
                image->SetSprite(engine::SpriteAssets::Load(box->icon));
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("DesignDetailsScreen :: ") + error.what());
            }
        }
    }
    const Data::DesignerData* designer = levelData ? levelData->designer.DesignerData() : nullptr;
    if (Game::UIGradient* gradient = backgroundGradient.Get(); gradient != nullptr && designer != nullptr)
        gradient->SetColours(designer->backgroundTopColour, designer->backgroundBottomColour);

    isSelected = levelSaveData != nullptr && levelDesignData != nullptr &&
                 IsDisplayedDesign(*levelSaveData, *levelDesignData);
    if (engine::GameObject* icon = isSelectedIcon.Get()) icon->SetActive(isSelected);

    // The box, colours and mark are set before the base class opens the screen. screenData is
    // moved from here, so the code below uses only the members and the local lacesId.
    UIScreen::Load(std::move(screenData), openOnTop);

    UIShoeSpawner* spawner = shoeSpawner.Get();
    if (spawner != nullptr && levelData != nullptr && levelDesignData != nullptr &&
        !levelData->ShopPrefab().empty()) {
        Game::SavedShoeTexturePaths paths;
        paths.AlbedoFilePath = levelDesignData->SavedTexturePath;
        paths.MetallicFilePath = levelDesignData->SavedMetallicTexturePath;
        paths.NormalFilePath = levelDesignData->SavedNormalTexturePath;
        engine::GameObject* shoe = spawner->SpawnSingleShoe(levelData->ShopPrefab(), paths,
                                                            Game::DisplayShoe::LaceMaterialOf(lacesId));
        if (shoe != nullptr) {
            // The component may sit on the spawned object or on one below it, so the root is tried
            // first. A shoe without one stays, but no spin is started.
            Game::DisplayShoe* display = shoe->GetComponent<Game::DisplayShoe>();
            if (display == nullptr) display = shoe->GetComponentInChildren<Game::DisplayShoe>(true);
            if (display != nullptr) display->SpinShoe(true);
        }
    }
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
        sound->PlaySound(std::string(SFX::Show_Shoe_Details));
}

void DesignDetailsScreen::OnPressDisplay() {
    if (isSelected || levelSaveData == nullptr || levelDesignData == nullptr) return;
    const int index = IndexOfDesign(*levelSaveData, *levelDesignData);
    // Returning before isSelected is set leaves the record and the mark as they were, so a later
    // press tries again.
    if (index < 0) {
        engine::Log::Error("DesignDetailsScreen :: design '" + levelDesignData->DesignID +
                           "' is not among the completed designs of '" + levelSaveData->LevelID + "'");
        return;
    }
    isSelected = true;
    // The index must be written before the store calls below, because the store loads from the
    // user's completed levels and has to find the new choice there.
    levelSaveData->DisplayDesignIndex = index;
    if (engine::GameObject* icon = isSelectedIcon.Get()) icon->SetActive(true);
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::LightImpact);
    Game::StoreManager* store = Game::StoreManager::Instance();
    Game::GameManager* game = Game::GameManager::Instance();
    Game::UserData* user = game ? game->UserData() : nullptr;
    // The record and the mark have already changed by now; only the refresh of the store is left
    // out.
    if (store == nullptr || user == nullptr) {
        engine::Log::Warning("DesignDetailsScreen :: no store to show the new display design on");
        return;
    }
    store->AddToEditedLevels(levelSaveData->LevelID);
    store->Load(user->GetCompletedLevels());
}

void DesignDetailsScreen::OnPressEdit() {
    if (onPressEditButton) onPressEditButton();
}

void DesignDetailsScreen::OnPressShare() {
    if (ShareScreenshotButton* button = shareScreenshotButton.Get()) button->SetLoadingState(true);
    engine::Ref<DesignDetailsScreen> self = this;
    // Subscribed before the share starts, so an end reported during the ShareDesign call itself is
    // still heard. The Ref covers a screen that is gone by then.
    shareWait = engine::Subscription(Sharing::SharingManager::OnItemShared, [self] {
        if (DesignDetailsScreen* screen = self.Get()) screen->OnItemShared();
    });
    const std::string designId = levelDesignData ? levelDesignData->DesignID : std::string{};
    const std::string boxId = levelDesignData ? levelDesignData->BoxId : std::string{};
    if (!ShareImage::ShareDesign(levelData, designId, boxId)) {
        // No share card in this scene: end the wait at once so the screen stays usable.
        LogSkipped("ShareImage.SetDataAndShare");
        OnItemShared();
    }
}

void DesignDetailsScreen::OnItemShared() {
    // Dropping the subscription first makes the wait one-shot: a share finished later from
    // somewhere else does not run this again.
    shareWait.Reset();
    if (ShareScreenshotButton* button = shareScreenshotButton.Get()) button->SetLoadingState(false);
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(true);
    if (Analytics::AnalyticsManager* analytics = Analytics::AnalyticsManager::Instance())
        analytics->OnUserShare(levelData, nullptr);
}

void DesignDetailsScreen::OnDisable() {
    // The event belongs to the SharingManager class, not to this screen, so the wait has to be
    // ended here.
    shareWait.Reset();
}

void DesignDetailsScreen::OnPressBack() {
    CloseSelf();
}

} // namespace Vantorra::UI
