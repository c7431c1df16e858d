/*
 * Decides what one design tile shows and what a press on it does. Load keeps the ids and the start
 * callback, derives the completed state from the player's progress, switches the panels, fills in
 * price and box, and spawns the shoes. OnPressDesign works from what the last Load left in the
 * members. The level and completed design are held as plain pointers that this class does not
 * free, so their owners must outlive the tile's use of them.
 */
#include "ui/ShoeDesignGridItem.h"

#include "ui/DesignDetailsScreen.h"
#include "ui/MissingReferenceError.h"
#include "ui/UIManager.h"
#include "ui/UIShoeSpawner.h"

#include "game/play/HapticManager.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/AccessoryData.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignData.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/NormalLevelData.h"
#include "game/state/UserData.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

namespace {

const char* const Owner = "ShoeDesignGridItem";

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

// Switches the whole object that carries the component, and skips an unset reference. The
// free-style panel is referenced as a game object, not a component, so Load switches it directly.
template <typename T> void Show(const engine::Ref<T>& ref, bool visible) {
    if (T* target = ref.Get()) target->gameObject()->SetActive(visible);
}

} // namespace

void ShoeDesignGridItem::Awake() {
    MissingReferenceError::Require(designLabel.Get() != nullptr, "designLabel", Owner);
    MissingReferenceError::Require(guidedReadyContent.Get() != nullptr, "guidedReadyContent", Owner);
    MissingReferenceError::Require(completeContent.Get() != nullptr, "completeContent", Owner);
    MissingReferenceError::Require(lockedContent.Get() != nullptr, "lockedContent", Owner);
    MissingReferenceError::Require(priceLabel.Get() != nullptr, "priceLabel", Owner);
    MissingReferenceError::Require(shoePairSpawner.Get() != nullptr, "shoePairSpawner", Owner);
    MissingReferenceError::Require(boxIcon.Get() != nullptr, "boxIcon", Owner);
    MissingReferenceError::Require(freeStyleReadyContent.Get() != nullptr, "freeStyleReadyContent", Owner);
}

void ShoeDesignGridItem::Load(const Data::DesignData* designData, const std::string& level,
                              StartGameCallback onStart, bool locked) {
    // A null design leaves the tile exactly as the previous Load set it, shoes included.
    if (designData == nullptr) return;
    startGamePressed = std::move(onStart);
    designId = designData->Id();
    levelId = level;
    isLocked = locked;
    // Done ahead of the early returns below, so a tile reused for a level without a shoe template
    // does not keep the previous design's shoes.
    DespawnAllShoes();
    Game::GameManager* game = Game::GameManager::Instance();
    Data::LevelLibrary* library = game ? game->LevelLibrary() : nullptr;
    levelData = library ? library->FindNormalLevelById(levelId) : nullptr;

    Game::UserData* user = Player();
    const bool hasCompleted = user != nullptr && user->HasCompletedDesign(levelId, designId);
    // The lock wins over completion for the panels, the price and the press. The unmasked
    // hasCompleted is kept because the choice of shoes at the end uses it instead.
    isCompleted = hasCompleted && !isLocked;
    const bool guided = designData->designType == Data::DesignType::Guided;

    // Exactly one of the four panels is shown: locked comes first, then completed, and otherwise
    // the design type picks between the guided and free-style ready panels.
    Show(guidedReadyContent, !isLocked && !isCompleted && guided);
    if (engine::GameObject* content = freeStyleReadyContent.Get())
        content->SetActive(!isLocked && !isCompleted && !guided);
    Show(completeContent, isCompleted);
    Show(lockedContent, isLocked);

    if (engine::Text* label = designLabel.Get())
        label->SetText(Data::GameLibrary::GetLocalizedString(guided ? "LevelDetailsScreen/LabelShopDesign"
                                                                    : "LevelDetailsScreen/LabelYourDesign"));

    // Reset before the completed branch so that a reused tile does not report the price or hand
    // over the design of its previous content.
    levelDesignData = nullptr;
    price = 0.0f;
    if (isCompleted) {
        // The player pointer is not null here, because isCompleted can be true only if
        // hasCompleted found a player.
        levelDesignData = user->GetCompletedDesign(levelId, designId);
        price = levelDesignData ? levelDesignData->Price : 0.0f;
        if (engine::Text* label = priceLabel.Get()) label->SetText(engine::Format("${0:n2}", price));
        if (engine::Image* icon = boxIcon.Get()) {
            const std::string boxId = levelDesignData ? levelDesignData->BoxId : std::string{};
            Game::AccessoryData* box = nullptr;
            if (!boxId.empty()) {
                auto* content = Data::ContentManager::Instance();
                Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr;
                box = accessories ? accessories->GetAccessoryFromID(boxId) : nullptr;
            }
            // The icon is hidden when the design names no box, when a library is missing or when
            // the id is unknown. A box without an icon name still shows the object, with the
            // sprite it already had.
            icon->gameObject()->SetActive(box != nullptr);
            if (box != nullptr && !box->icon.empty()) {
                // A sprite that fails to load is logged and goes no further, so the shoes below
                // are still spawned.
                try {
                    icon->SetSprite(engine::SpriteAssets::Load(box->icon));
                } catch (const std::exception& error) {
                    engine::Log::Error(std::string("ShoeDesignGridItem :: ") + error.what());
                }
            }
        }
    }

    UIShoeSpawner* spawner = shoePairSpawner.Get();
    // Panels and labels are already set by now; a missing spawner, level or template only leaves
    // the tile without shoes. An unlocked free-style design that is not completed also gets none,
    // as neither branch below applies to it.
    if (spawner == nullptr || levelData == nullptr) return;
    const std::string& shoeTemplate = levelData->ShopPrefab();
    if (shoeTemplate.empty()) return;
    // A completed design shows even where a stale lock says otherwise: the pair is the player's own work.
    if (hasCompleted)
        spawner->SpawnPairOfShoes(shoeTemplate, levelId, designId);
    else if (!isLocked && guided)
        spawner->SpawnShoeAsUnpainted(shoeTemplate);
}

void ShoeDesignGridItem::DespawnAllShoes() {
    if (UIShoeSpawner* spawner = shoePairSpawner.Get()) spawner->DespawnAllShoes();
}

void ShoeDesignGridItem::OnPressDesign() {
    // For a tile that is not completed, the press only forwards the design id to the callback
    // given to Load; an empty callback makes it do nothing.
    if (!isCompleted) {
        // The locked panel covers the tile's button; a press that still arrives must not start a
        // design the player has not unlocked.
        if (isLocked) return;
        if (startGamePressed) startGamePressed(designId);
        return;
    }
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::MediumImpact);
    UIManager* ui = UIManager::Instance();
    DesignDetailsScreen* details = ui ? ui->DesignDetailsScreen() : nullptr;
    if (details == nullptr) {
        engine::Log::Warning("ShoeDesignGridItem :: no design details screen to open");
        return;
    }
    DesignDetailsScreenData data;
    // The callback and id are copied into the lambda rather than reached through this, so the edit
    // button still starts the right design after the tile has been reloaded or destroyed.
    StartGameCallback start = startGamePressed;
    std::string id = designId;
    data.OnPressEdit = [start, id] {
        if (start) start(id);
    };
    data.UserLevelDesignData = levelDesignData;
    Game::UserData* user = Player();
    // Without a player state the details screen receives a null level save.
    data.UserLevelSaveData = user ? user->GetCompletedLevel(levelId) : nullptr;
    data.LevelData = levelData;
    details->Load(std::move(data), true);
}

} // namespace Vantorra::UI
