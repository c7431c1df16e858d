/*
 * Fills the tray from the shoe boxes in the accessories library and filters picks by the state of
 * the level's box. An accepted pick is saved to the user data first and then handled by the shared
 * tray code.
 */
#include "ui/BoxTray.h"

#include "game/play/BoxingController.h"
#include "game/play/LevelManager.h"
#include "game/play/ShoeBox.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

namespace Vantorra::UI {

void BoxTray::Load() {
    ToolTray::Load();
    auto* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* library = content != nullptr ? content->AccessoriesLibrary() : nullptr;
    // Without a library the tray is set up with an empty list, so it has no boxes to offer.
    Setup(library != nullptr ? library->ShoeBoxAccessoryData() : DataList{}, true);
}

bool BoxTray::CanChangeBox() {
    // A missing level, boxing controller or box counts as "cannot change", so picks are refused
    // until all three exist.
    Game::LevelManager* level = Game::LevelManager::Instance();
    Game::BoxingController* boxing = level != nullptr ? level->boxingController.Get() : nullptr;
    Game::ShoeBox* box = boxing != nullptr ? boxing->ShoeBox() : nullptr;
    return box != nullptr && box->CanChangeMaterial();
}

void BoxTray::ItemPicked(BoxTrayButton* button, const Game::ShoeBoxAccessoryData& data) {
    // Must come first: a refused pick may touch neither the saved box nor the tray's selection.
    if (!CanChangeBox()) return;
    if (auto* game = Game::GameManager::Instance())
        if (Game::UserData* user = game->UserData()) user->SetSelectedShoeBox(data.Id());
    ToolTray::ItemPicked(button, data);
}

} // namespace Vantorra::UI
