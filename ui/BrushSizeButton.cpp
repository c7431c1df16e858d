/*
 * Links one size button to its record in the brush library and to the player's saved size. A press
 * only reports the size through the callback; the change itself happens in SetSelected, which
 * saves the size and then raises the shared event.
 */
#include "ui/BrushSizeButton.h"

#include "ui/MissingReferenceError.h"

#include "game/play/HapticManager.h"
#include "game/state/BrushLibrary.h"
#include "game/state/BrushSizeData.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Vantorra::UI {

void BrushSizeButton::Awake() {
    constexpr const char* owner = "BrushSizeButton";
    MissingReferenceError::Require(static_cast<bool>(buttonImage), "buttonImage", owner);
    MissingReferenceError::Require(selectedSprite != nullptr, "selectedSprite", owner);
    MissingReferenceError::Require(unselectedSprite != nullptr, "unselectedSprite", owner);
}

void BrushSizeButton::Load(std::function<void(Data::BrushSizeType)> callback) {
    auto* content = Data::ContentManager::Instance();
    Data::BrushLibrary* library = content != nullptr ? content->BrushLibrary() : nullptr;
    // Both are cleared first, so a repeated Load that finds no record leaves the button inert
    // instead of keeping old data.
    brushSizeData = nullptr;
    onBrushSizeChanged = nullptr;
    if (library != nullptr) {
        for (const auto& record : library->BrushSizeData()) {
            // Null records are skipped and the first match wins.
            if (record && record->brushSizeType == brushSizeType) {
                brushSizeData = record;
                break;
            }
        }
    }
    if (!brushSizeData) {
        engine::Log::Error("[BrushSizeButton]:: No brush size data was found.");
        return;
    }
    onBrushSizeChanged = std::move(callback);
    // Must be set before SetSelected, which sends both values with the event.
    radius = brushSizeData->radius;
    size = brushSizeData->size;
    auto* game = Game::GameManager::Instance();
    const Game::UserData* user = game != nullptr ? game->UserData() : nullptr;
    // For the saved size this also raises OnBrushSizeChange, so listeners get the radius and shape
    // at load without a press. With no user data the button starts unselected.
    SetSelected(user != nullptr && brushSizeData->Id() == user->SelectedBrushSizeId());
}

void BrushSizeButton::SetSelected(bool selected) {
    if (!brushSizeData) return;
    if (engine::Image* image = buttonImage.Get()) image->SetSprite(selected ? selectedSprite : unselectedSprite);
    // Deselecting changes just the sprite; the saved size is replaced by whichever button is
    // selected.
    if (!selected) return;
    if (auto* game = Game::GameManager::Instance())
        if (Game::UserData* user = game->UserData()) user->SetSelectedBrushSize(brushSizeData->Id());
    // Raised after saving, so a listener that reads the user data finds the new size there.
    OnBrushSizeChange.Raise(radius, size);
}

void BrushSizeButton::OnPressChangeBrushSize() {
    if (!brushSizeData || !onBrushSizeChanged) return;
    // The sprite is left alone here; it changes when SetSelected is called.
    onBrushSizeChanged(brushSizeData->brushSizeType);
    if (auto* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::LightImpact);
}

} // namespace Vantorra::UI
