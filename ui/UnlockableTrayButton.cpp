/*
 * Fills a tray button from one accessory record. Awake checks the four required references, and
 * Load then keeps the record pointer, sets the icon through ShowSprite and derives the icon, lock
 * and owned container states from one viewable flag. The optional button is left out of the Awake
 * check and is tested for null in Load instead.
 */
#include "ui/UnlockableTrayButton.h"

#include "ui/MissingReferenceError.h"

#include "game/state/AccessoryData.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vantorra::UI {

void UnlockableTrayButton::Awake() {
    constexpr const char* owner = "UnlockableTrayButton";
    MissingReferenceError::Require(static_cast<bool>(iconImage), "iconImage", owner);
    MissingReferenceError::Require(static_cast<bool>(lockIcon), "lockIcon", owner);
    MissingReferenceError::Require(static_cast<bool>(buttonCanvas), "buttonCanvas", owner);
    MissingReferenceError::Require(static_cast<bool>(ownedContainer), "ownedContainer", owner);
}

void UnlockableTrayButton::ShowSprite(engine::Image* image, const std::string& spritePath) {
    // An empty path returns without a warning, so the image keeps its current sprite.
    if (image == nullptr || spritePath.empty()) return;
    if (!engine::SpriteAssets::Exists(spritePath)) {
        engine::Log::Warning("[UnlockableTrayButton]:: no sprite '" + spritePath + "'");
        return;
    }
    image->SetSprite(engine::SpriteAssets::Load(spritePath));
}

void UnlockableTrayButton::Load(const Game::AccessoryData* data) {
    accessoryData = data;
    // A null record clears the stored pointer but leaves the visuals as they were.
    if (data == nullptr) return;
    ShowSprite(iconImage.Get(), data->icon);
    const bool viewable = data->IsViewable();
    if (engine::Image* icon = iconImage.Get()) icon->gameObject()->SetActive(viewable);
    if (engine::Image* lock = lockIcon.Get()) lock->gameObject()->SetActive(!viewable);
    if (engine::GameObject* owned = ownedContainer.Get()) owned->SetActive(viewable);
    if (engine::CanvasGroup* group = buttonCanvas.Get()) group->SetInteractable(true);
    if (engine::Button* press = button.Get()) press->SetInteractable(true);
}

} // namespace Vantorra::UI
