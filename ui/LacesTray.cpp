/*
 * Fills a tool tray with the library's laces and guards each pick. An accepted pick goes to the
 * user data first and then to the base tray.
 */
#include "ui/LacesTray.h"

#include "game/play/LacesController.h"
#include "game/play/LevelManager.h"
#include "game/play/Shoe.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

namespace Vantorra::UI {

void LacesTray::Load() {
    ToolTray::Load();
    auto* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* library = content != nullptr ? content->AccessoriesLibrary() : nullptr;
    // With no content manager or library the tray is set up from an empty list.
    Setup(library != nullptr ? library->LacesAccessoryData() : DataList{}, true);
}

// A missing level, shoe or laces controller counts as a no.
bool LacesTray::CanChangeLaces() {
    Game::LevelManager* level = Game::LevelManager::Instance();
    Game::Shoe* shoe = level != nullptr ? level->CurrentShoe() : nullptr;
    LacesController* laces =
        shoe != nullptr ? shoe->gameObject()->GetComponentInChildren<LacesController>(true) : nullptr;
    return laces != nullptr && laces->CanChangeMaterial();
}

void LacesTray::ItemPicked(LacesTrayButton* button, const Game::LacesAccessoryData& data) {
    if (!CanChangeLaces()) return;
    // Without a game manager or user data the choice is not stored, but the base tray still
    // handles the pick.
    if (auto* game = Game::GameManager::Instance())
        if (Game::UserData* user = game->UserData()) user->SetSelectedLaces(data.Id());
    ToolTray::ItemPicked(button, data);
}

} // namespace Vantorra::UI
