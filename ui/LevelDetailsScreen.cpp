/*
 * Presents one catalogue level together with the player's progress on it. Load finds the level by
 * id, keeps the id in levelId and fills artwork, pips, description and earnings before it opens
 * the base screen; the design tiles come last. The kept id is what the other methods share: the
 * refresh methods look up the level or save record anew from it, so the sales and language events
 * followed between Enter and Exit need to carry no data. A tile press returns through GoToLevel,
 * which pairs that id with the tile's design.
 */
#include "ui/LevelDetailsScreen.h"
#include "ui/DebugMenuScreen.h"

#include "ui/Header.h"
#include "ui/LevelDetailsCompletedDesignElement.h"
#include "ui/MissingReferenceError.h"
#include "ui/ShoeDesignGridItem.h"

#include "game/play/UIGradient.h"
#include "game/state/DesignData.h"
#include "game/state/DesignerData.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/NormalLevelData.h"
#include "game/state/SalesManager.h"
#include "game/state/UserData.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorra::UI {

namespace {

const char* const Owner = "LevelDetailsScreen";

// Looked up on each call and null without a game manager, which the callers treat as a player with
// no progress.
Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

Data::NormalLevelData* FindLevel(const std::string& levelId) {
    Game::GameManager* game = Game::GameManager::Instance();
    Data::LevelLibrary* library = game ? game->LevelLibrary() : nullptr;
    return library ? library->FindNormalLevelById(levelId) : nullptr;
}

// A null image or empty path leaves the picture as it was. A failed load is caught and logged
// here, so one bad asset does not stop Load from filling the rest of the screen.
void ShowSprite(engine::Image* image, const std::string& path) {
    if (image == nullptr || path.empty()) return;
    try {
        image->SetSprite(engine::SpriteAssets::Load(path));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("LevelDetailsScreen :: ") + error.what());
    }
}

// Walks depth first and adds a node's item before those below it. The resulting order matters,
// because LoadDesignGridItems gives tile i the design at index i.
void CollectGridItems(engine::Transform* node, std::vector<engine::Ref<ShoeDesignGridItem>>& into) {
    for (int i = 0; i < node->childCount(); ++i) {
        engine::Transform* child = node->GetChild(i);
        if (ShoeDesignGridItem* item = child->gameObject()->GetComponent<ShoeDesignGridItem>())
            into.emplace_back(item);
        CollectGridItems(child, into);
    }
}

} // namespace

std::string LevelDetailsScreen::FormatCurrency(float value) {
    // 1234.5 becomes "$1,234.50" and 0 becomes "$0.00".
    return engine::Format("${0:n2}", value);
}

void LevelDetailsScreen::Init() {
    UIScreen::Init();
    // lifetimeValueText and the pips are not required here; the code that uses them skips empty
    // handles.
    MissingReferenceError::Require(designerBackground.Get() != nullptr, "designerBackground", Owner);
    MissingReferenceError::Require(shoeTitleImage.Get() != nullptr, "shoeTitleImage", Owner);
    MissingReferenceError::Require(descriptionText.Get() != nullptr, "descriptionText", Owner);
    MissingReferenceError::Require(backgroundGradient.Get() != nullptr, "backgroundGradient", Owner);
    MissingReferenceError::Require(header.Get() != nullptr, "header", Owner);
}

void LevelDetailsScreen::Enter() {
    // Exit does not reverse this; OnPressClose is where the store is switched on again.
    if (Game::GameManager* game = Game::GameManager::Instance()) game->ToggleStoreManager(false);
    UIScreen::Enter();
    // The handler captures this, so the subscription is kept in a member and dropped in Exit. The
    // event's ledger items are ignored because the total is summed afresh from the save data.
    salesSubscription =
        engine::Subscription(Game::SalesManager::OnSalesUpdated,
                             [this](const std::vector<Game::SalesLedgerItem>&) { RefreshLifetimeValue(); });
    // The settings screen switches the language through the localisation table, which raises this.
    languageSubscription = engine::Subscription(engine::LocalizationManager::OnLanguageChanged,
                                                [this] { RefreshDescription(); });
}

void LevelDetailsScreen::Exit() {
    UIScreen::Exit();
    salesSubscription = engine::Subscription();
    languageSubscription = engine::Subscription();
}

void LevelDetailsScreen::Load(LevelDetailsScreenData screenData, bool openOnTop) {
    // The lookup comes before any change, so an unknown id leaves levelId and the shown content
    // untouched.
    Data::NormalLevelData* level = FindLevel(screenData.LevelId);
    if (level == nullptr) {
        engine::Log::Error("LevelDetailsScreen :: no normal level with id '" + screenData.LevelId + "'");
        return;
    }
    // Must be set before the refresh methods and the tile loading below, which read levelId and
    // not screenData.
    levelId = screenData.LevelId;

    Game::UserData* user = Player();
    const auto completedIds = user ? user->GetCompletedDesignIds(levelId) : std::nullopt;
    const std::size_t completedCount = completedIds ? completedIds->size() : 0;
    // The pips show how many designs are completed, not which ones: with 2 completed and 4 pips,
    // pips 0 and 1 are filled and 2 and 3 are hollow.
    for (std::size_t i = 0; i < shoeElements.size(); ++i)
        if (LevelDetailsCompletedDesignElement* pip = shoeElements[i].Get()) pip->Load(i < completedCount);

    const Data::DesignerData* designer = level->designer.DesignerData();
    if (designer != nullptr) ShowSprite(designerBackground.Get(), designer->designerBackground);
    if (engine::Image* title = shoeTitleImage.Get()) {
        ShowSprite(title, level->shoeNameSprite);
        // Only the height comes from the level; the width set by the layout is kept.
        if (auto* rect = title->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({rect->sizeDelta().x, level->shoeNameHeight});
    }
    RefreshDescription();
    if (Game::UIGradient* gradient = backgroundGradient.Get(); gradient != nullptr && designer != nullptr)
        gradient->SetColours(designer->backgroundTopColour, designer->backgroundBottomColour);
    RefreshLifetimeValue();
    if (Header* top = header.Get()) top->ToggleHeader(DebugMenuScreen::HideHeader());

    // screenData is moved from here, so nothing after this line may read it.
    UIScreen::Load(std::move(screenData), openOnTop);
    LoadDesignGridItems(*level);
}

void LevelDetailsScreen::LoadDesignGridItems(const Data::NormalLevelData& level) {
    // The tree is searched once and the tiles are reused by later loads. A flag is used instead of
    // an emptiness test, so a layout without tiles is not searched again.
    if (!gridItemsCollected) {
        gridItemsCollected = true;
        CollectGridItems(transform(), designGridItems);
    }
    // The first guided design is the key to the free-style ones; null entries are passed over.
    auto key = std::find_if(level.designs.begin(), level.designs.end(), [](const auto& design) {
        return design && design->designType == Data::DesignType::Guided;
    });
    Game::UserData* user = Player();
    // False as well when the level has no guided design or there is no player, which keeps
    // free-style tiles locked.
    const bool keyCompleted =
        key != level.designs.end() && user != nullptr && user->HasCompletedDesign(levelId, (*key)->Id());
    engine::Ref<LevelDetailsScreen> self = this;
    for (std::size_t i = 0; i < designGridItems.size(); ++i) {
        ShoeDesignGridItem* item = designGridItems[i].Get();
        if (item == nullptr) continue;
        // A tile without a design is logged and keeps its earlier content, and the loop goes on to
        // the next one. Designs beyond the last tile are not shown.
        if (i >= level.designs.size() || !level.designs[i]) {
            engine::Log::Error("Level " + levelId + " is missing one of the expected 4 designs");
            continue;
        }
        const Data::DesignData* design = level.designs[i].get();
        // Only free-style designs can be locked; other types stay open whatever the progress.
        const bool locked = design->designType == Data::DesignType::FreeStyle && !keyCompleted;
        item->Load(
            design, levelId,
            [self](const std::string& designId) {
                // The handle is resolved when the tile is pressed, and an empty one makes the
                // press do nothing.
                if (LevelDetailsScreen* screen = self.Get()) screen->GoToLevel(designId);
            },
            locked);
    }
}

void LevelDetailsScreen::GoToLevel(const std::string& designId) {
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error("LevelDetailsScreen :: no game manager to start '" + levelId + "' with");
        return;
    }
    game->LoadLevel(levelId, designId);
}

void LevelDetailsScreen::OnPressClose() {
    if (Game::GameManager* game = Game::GameManager::Instance()) game->ToggleStoreManager(true);
    for (const auto& item : designGridItems)
        if (ShoeDesignGridItem* tile = item.Get()) tile->DespawnAllShoes();
    CloseSelf();
}

void LevelDetailsScreen::RefreshLifetimeValue() {
    engine::Text* text = lifetimeValueText.Get();
    if (text == nullptr) return;
    Game::UserData* user = Player();
    // A level with no save record is not an error: the sum stays 0 and the text reads "$0.00".
    const Game::UserLevelSaveData* record = user ? user->GetCompletedLevel(levelId) : nullptr;
    float total = 0.0f;
    if (record != nullptr)
        for (const Game::UserLevelDesignData& design : record->Designs)
            total += design.LifetimeValue;
    text->SetText(FormatCurrency(total));
}

void LevelDetailsScreen::RefreshDescription() {
    engine::Text* text = descriptionText.Get();
    Data::NormalLevelData* level = FindLevel(levelId);
    if (text == nullptr || level == nullptr) return;
    // The text is resolved from its key on each call, which is why rerunning this method is enough
    // after a language change.
    text->SetText(Data::GameLibrary::GetLocalizedString(level->descriptionLocalizationKey));
}

} // namespace Vantorra::UI
