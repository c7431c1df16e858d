/*
 * Fills the share card and starts its capture. ShareDesign is the static way in: it finds the card
 * through the game manager, looks up the box icon and calls SetDataAndShare, which starts the
 * capture and then sets the name plate, box, wall, gradient and shoes. A part that the layout left
 * unset is skipped. The shoes are put away when OnItemShared is raised, which the card listens to
 * only while enabled.
 */
#include "services/sharing/ShareImage.h"

#include "game/play/UIGradient.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/AccessoryData.h"
#include "game/state/ContentManager.h"
#include "game/state/ShoeBoxAccessoryData.h"
#include "game/state/DesignerData.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/UserData.h"
#include "services/sharing/SharingManager.h"
#include "ui/UIShoeSpawner.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <exception>

namespace Vantorra::UI {

std::shared_ptr<engine::Sprite> ShareImage::ShoeBoxIcon(const std::string& boxId) {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr;
    if (accessories == nullptr) return nullptr;
    for (const auto& box : accessories->ShoeBoxAccessoryData()) {
        // Null entries are passed over, and the first box with this id decides: if its icon is
        // unnamed or not found, the result is null and the search ends.
        if (!box || box->Id() != boxId) continue;
        if (box->icon.empty() || !engine::SpriteAssets::Exists(box->icon)) return nullptr;
        return engine::SpriteAssets::Load(box->icon);
    }
    return nullptr;
}

bool ShareImage::ShareDesign(const Data::LevelData* levelData, const std::string& designId, const std::string& boxId) {
    Game::GameManager* game = Game::GameManager::Instance();
    ShareImage* card = game ? game->ShareImage() : nullptr;
    // Both are checked before the card is touched, so false means that nothing was changed or
    // started.
    if (card == nullptr || Sharing::SharingManager::Instance() == nullptr) return false;
    card->SetDataAndShare(levelData, designId, ShoeBoxIcon(boxId));
    return true;
}

void ShareImage::Awake() {
    if (UIShoeSpawner* spawner = shoeSpawner.Get()) spawner->DespawnAllShoes();
}

void ShareImage::OnEnable() {
    // The event is static and not tied to this card's life, so the handler holds a Ref and checks
    // it before use.
    engine::Ref<ShareImage> self = this;
    shared = engine::Subscription(Sharing::SharingManager::OnItemShared, [self] {
        if (ShareImage* card = self.Get())
            if (UIShoeSpawner* spawner = card->shoeSpawner.Get()) spawner->DespawnAllShoes();
    });
}

void ShareImage::OnDisable() {
    shared.Reset();
}

void ShareImage::SetDataAndShare(const Data::LevelData* levelData, const std::string& design,
                                 std::shared_ptr<engine::Sprite> shoeBoxSprite) {
    Sharing::SharingManager* sharing = Sharing::SharingManager::Instance();
    if (levelData == nullptr || sharing == nullptr) {
        engine::Log::Error("ShareImage: nothing to share (no level or no sharing manager)");
        // Without a manager no capture can run, so listeners waiting for the share to end are told
        // here.
        if (sharing == nullptr) Sharing::SharingManager::OnItemShared.Raise();
        return;
    }
    // Both ids are set before the capture starts, so code that reads them from then on gets this
    // design and not the one shared before.
    designId = design;
    levelId = levelData->Id();
    sharing->ShareImage();

    if (engine::Image* plate = shoeName.Get()) {
        const bool hasName = !levelData->shoeNameSprite.empty() && engine::SpriteAssets::Exists(levelData->shoeNameSprite);
        // Hides the plate when there is no sprite for it; otherwise a reused card could show the
        // previous shoe's name.
        plate->gameObject()->SetActive(hasName);
        if (hasName) plate->SetSprite(engine::SpriteAssets::Load(levelData->shoeNameSprite));
    }
    if (engine::Image* box = shoeBoxImage.Get()) {
        // The null test must come before the move on the next line, which may leave shoeBoxSprite
        // empty.
        box->gameObject()->SetActive(shoeBoxSprite != nullptr);
        box->SetSprite(std::move(shoeBoxSprite));
    }
    if (engine::CanvasGroup* wall = gradientCanvasGroup.Get()) {
        Game::GameManager* game = Game::GameManager::Instance();
        Game::UserData* user = game ? game->UserData() : nullptr;
        Data::ContentManager* content = Data::ContentManager::Instance();
        Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
        // Falls back to 0.66 when the content manager or its library is not there.
        const float opacity = library ? library->GetConstants().wallOpacity : 0.66f;
        bool hasWall = false;
        if (user != nullptr) {
            const auto& ids = user->UnlockedEnvironmentIds();
            hasWall = std::find(ids.begin(), ids.end(), Wall_Id) != ids.end();
        }
        // A player who owns the wall upgrade sees it through the gradient, at 0.66 for example.
        // Without it, or without user data, the gradient is opaque.
        wall->SetAlpha(hasWall ? opacity : 1.0f);
    }
    if (Game::UIGradient* gradient = backgroundGradient.Get()) {
        // A level without designer data leaves the gradient's colours as they were; the refresh
        // runs either way.
        if (const Data::DesignerData* designer = levelData->designer.DesignerData())
            gradient->SetColours(designer->backgroundTopColour, designer->backgroundBottomColour);
        gradient->Refresh();
    }
    if (UIShoeSpawner* spawner = shoeSpawner.Get()) {
        // The capture is already under way: a design that cannot be spawned leaves the card without
        // shoes rather than the share without an end.
        try {
            spawner->SpawnPairOfShoesForSharing(levelData->PaintingPrefab(), levelId, designId);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ShareImage: ") + e.what());
        }
    }
}

engine::Color ShareImage::TopColour() const {
    const Game::UIGradient* gradient = backgroundGradient.Get();
    // The fixed colour stands in when the layout set no gradient, so callers need no null check.
    return gradient ? gradient->color1 : engine::Color(0.3f, 0.3f, 0.4f, 1);
}

engine::Color ShareImage::BottomColour() const {
    const Game::UIGradient* gradient = backgroundGradient.Get();
    return gradient ? gradient->color2 : engine::Color(0.1f, 0.1f, 0.15f, 1);
}

float ShareImage::WallAlpha() const {
    const engine::CanvasGroup* wall = gradientCanvasGroup.Get();
    // No wall group reads as 1, the same value as a wall that is not see-through.
    return wall ? wall->alpha() : 1.0f;
}

} // namespace Vantorra::UI
