/*
 * Draws one accessory as a list row and handles the tap that selects it. The screen calls Load
 * with the item and its state, and because rows are reused, Load has to overwrite whatever the
 * previous item left behind. A tap goes the other way: SetSelected stores the choice in the user
 * data and asks the screen to refresh, which loads every row again from that data. The flag
 * shouldRefreshData separates the two directions and keeps them from calling each other forever.
 */
#include "ui/AccessoryListItem.h"

#include "ui/AccessoriesScreen.h"
#include "ui/MissingReferenceError.h"
#include "ui/RewardedVideoButton.h"
#include "ui/UIManager.h"

#include "game/state/AccessoryData.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <exception>

namespace Vantorra::UI {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* target = object.Get()) target->SetActive(visible);
}

} // namespace

void AccessoryListItem::Awake() {
    constexpr const char* owner = "AccessoryListItem";
    MissingReferenceError::Require(static_cast<bool>(lockedContainer), "lockedContainer", owner);
    MissingReferenceError::Require(static_cast<bool>(unlockedContainer), "unlockedContainer", owner);
    MissingReferenceError::Require(static_cast<bool>(icon), "icon", owner);
    MissingReferenceError::Require(static_cast<bool>(nameLabel), "nameLabel", owner);
    MissingReferenceError::Require(static_cast<bool>(selectedIcon), "selectedIcon", owner);
    MissingReferenceError::Require(static_cast<bool>(costLabel), "costLabel", owner);
    MissingReferenceError::Require(static_cast<bool>(ownedObject), "ownedObject", owner);
    MissingReferenceError::Require(static_cast<bool>(unlockTypeObject), "unlockTypeObject", owner);
    MissingReferenceError::Require(static_cast<bool>(rvIcon), "rvIcon", owner);
    MissingReferenceError::Require(static_cast<bool>(priceObject), "priceObject", owner);
    MissingReferenceError::Require(static_cast<bool>(unlockButton), "unlockButton", owner);
    MissingReferenceError::Require(static_cast<bool>(rvButton), "rvButton", owner);
}

// With null data the row forgets its item and returns early, leaving the visuals as they were.
// Otherwise each element is set in both directions, shown or hidden, so nothing carries over from
// an earlier item.
void AccessoryListItem::Load(const Game::AccessoryData* data, const Data::NormalLevelData* levelData, bool unlocked,
                             bool selected, bool isNewUnlock) {
    (void)levelData;
    (void)isNewUnlock;
    accessoryData = data;
    isUnlocked = unlocked;
    if (data == nullptr) return;
    isUnlockedViaRV = data->unlockType == Data::AccessoryUnlockType::RV;

    if (engine::Image* image = icon.Get()) {
        // Starts empty and is assigned whatever happens, so an item with no icon, or one that
        // fails to load, clears the old picture. The exception stops here so that one bad icon
        // does not prevent the rest of the list from loading.
        std::shared_ptr<engine::Sprite> sprite;
        try {
            if (!data->icon.empty() && engine::SpriteAssets::Exists(data->icon)) sprite = engine::SpriteAssets::Load(data->icon);
        } catch (const std::exception& error) {
            engine::Log::Error("AccessoryListItem :: icon '" + data->icon + "': " + error.what());
        }
        image->SetSprite(sprite);
    }
    RefreshName();

    // There are three cases. An owned item shows the unlocked container with its buttons off; a
    // viewable item not yet owned shows the same container with unlocking possible; anything else
    // shows the locked container.
    const bool viewable = data->IsViewable();
    Show(unlockedContainer, unlocked || viewable);
    Show(lockedContainer, !(unlocked || viewable));
    isUnlockable = viewable && !unlocked;

    Show(ownedObject, unlocked);
    Show(unlockTypeObject, !unlocked);
    Show(rvIcon, isUnlockedViaRV);
    Show(priceObject, !isUnlockedViaRV);
    if (engine::Text* cost = costLabel.Get()) cost->SetText(engine::Format("${0}", data->price));

    if (RewardedVideoButton* video = rvButton.Get()) {
        if (isUnlockedViaRV) {
            // An owned video item keeps the button enabled but not interactive, since isUnlockable
            // is false for it.
            video->SetEnabled(true);
            video->SetInteractivity(isUnlockable);
        } else {
            video->SetInteractivity(false);
            video->SetEnabled(false);
        }
    }
    if (engine::Button* button = unlockButton.Get()) button->SetInteractable(isUnlockable);
    // Comes after isUnlocked is set, because the mark depends on it. Passing false only draws the
    // mark: nothing is stored and no refresh is requested.
    SetSelected(selected, false);
}

void AccessoryListItem::RefreshName() {
    if (engine::Text* label = nameLabel.Get(); label != nullptr && accessoryData != nullptr)
        label->SetText(Data::GameLibrary::GetLocalizedString(accessoryData->accessoryLocalizationKey));
}

void AccessoryListItem::OnPressSetSelected() {
    // Taps on an item that is not owned are ignored, even when it is viewable. In the debug view
    // all rows load as owned and can be selected.
    if (isUnlocked) SetSelected(true, true);
}

void AccessoryListItem::SetSelected(bool selected, bool shouldRefreshData) {
    isSelected = selected;
    // The selected laces and box carry a mark, so the player sees what new designs use.
    Show(selectedIcon, selected && isUnlocked);
    // This return ends the cycle when the screen reloads the rows after a selection.
    if (!shouldRefreshData || accessoryData == nullptr) return;
    if (!isUnlocked && !accessoryData->IsViewable()) return;
    if (selected) {
        Game::GameManager* game = Game::GameManager::Instance();
        if (Game::UserData* user = game ? game->UserData() : nullptr) {
            // Only these two types have a stored selection; a premium paint stores nothing but
            // still triggers the refresh below.
            if (accessoryData->AccessoryType() == Data::AccessoryType::ShoeBox)
                user->SetSelectedShoeBox(accessoryData->Id());
            else if (accessoryData->AccessoryType() == Data::AccessoryType::Laces)
                user->SetSelectedLaces(accessoryData->Id());
        }
    }
    // Must follow the writes above, because the screen reads the selected ids back from the user
    // data to decide which rows carry the mark.
    UIManager* ui = UIManager::Instance();
    if (AccessoriesScreen* screen = ui ? ui->AccessoriesScreen() : nullptr) screen->SelectItem();
}

} // namespace Vantorra::UI
