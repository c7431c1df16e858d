/*
 * Drives the drawer and passes a brush choice on. OpenTray and Close each set the open flag, the
 * animator bool and the arrow sprite together, and OnLongPress closes the drawer only when that
 * flag is set. A pick goes through the base tray first, then to the handle image, then to the
 * player's saved data; Load reads the saved id back to restore the selection. SetTrayInactive and
 * Load are a pair: the first disables and fades the canvas group, the second undoes both.
 */
#include "ui/BrushTray.h"

#include "ui/MissingReferenceError.h"
#include "ui/UICameraRect.h"

#include "game/play/ShoeGestureManager.h"
#include "game/state/BrushLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/animation/Animator.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vantorra::UI {

namespace {

void MediumHaptic() {
    if (auto* haptics = Managers::HapticManager::Instance()) haptics->TriggerFeedback(Managers::HapticTypes::MediumImpact);
}

} // namespace

void BrushTray::Awake() {
    constexpr const char* owner = "BrushTray";
    MissingReferenceError::Require(static_cast<bool>(trayAnimator), "trayAnimator", owner);
    MissingReferenceError::Require(static_cast<bool>(trayCanvas), "trayCanvas", owner);
    MissingReferenceError::Require(static_cast<bool>(rect), "rect", owner);
}

void BrushTray::OnEnable() {
    longPress = engine::Subscription(Managers::ShoeGestureManager::OnLongPress,
                                     [this](engine::Vector2 position) { OnLongPress(position); });
}

// Assigning an empty subscription drops the previous one. The handler captures a raw this, so it
// must not outlive the enabled tray.
void BrushTray::OnDisable() { longPress = engine::Subscription(); }

void BrushTray::Load() {
    if (engine::CanvasGroup* group = trayCanvas.Get()) {
        // A fade begun by SetTrayInactive may still be running. It has to be killed before alpha
        // is set, or it would go on pulling the tray back towards 0.
        engine::DOTween::Kill(group);
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
    }
    ToolTray::Load();
    // The size buttons' callbacks hold a Ref and resolve it on each call, so a press that arrives
    // after the tray is destroyed does nothing.
    engine::Ref<BrushTray> self(this);
    for (auto& ref : brushSizeButtons) {
        if (BrushSizeButton* sizeButton = ref.Get())
            sizeButton->Load([self](Data::BrushSizeType type) {
                if (BrushTray* tray = self.Get()) tray->SetBrushSize(type);
            });
    }
    isOpen = false;
    auto* content = Data::ContentManager::Instance();
    Data::BrushLibrary* library = content != nullptr ? content->BrushLibrary() : nullptr;
    // A missing content manager or library gives an empty list, so Setup still runs, with no
    // brushes.
    Setup(library != nullptr ? library->Content() : DataList{}, false);

    auto* game = Game::GameManager::Instance();
    const Game::UserData* user = game != nullptr ? game->UserData() : nullptr;
    // Index 0 stands when there is no player or no brush matches. With brushes a, b, c and c saved
    // the loop gives 2; with an unknown id it stays 0.
    int index = 0;
    if (user != nullptr) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] && items[i]->BrushId() == user->SelectedBrushTypeId()) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // The selection has to come first, because ShowCurrentBrush is given whatever SelectedValue
    // returns after it. A null value leaves the handle's image as it was.
    SelectAtIndex(index);
    ShowCurrentBrush(SelectedValue());
    ToolTray::Open(false);
}

void BrushTray::ItemPicked(BrushTrayButton* button, const Game::BrushAccessoryData& data) {
    ToolTray::ItemPicked(button, data);
    ShowCurrentBrush(&data);
    if (auto* game = Game::GameManager::Instance())
        if (Game::UserData* user = game->UserData()) user->SetSelectedBrush(data.Id());
}

void BrushTray::ShowCurrentBrush(const Game::BrushAccessoryData* brush) {
    engine::Image* image = currentBrushImage.Get();
    if (image == nullptr || brush == nullptr) return;
    UnlockableTrayButton::ShowSprite(image, brush->brushSelectedTrayIcon);
}

// The argument is ignored. Nothing here checks for an already closed drawer, so a repeated call
// plays the haptic again; the callers in this class test isOpen first.
void BrushTray::Close(bool) {
    isOpen = false;
    if (engine::Animator* animator = trayAnimator.Get()) animator->SetBool(Bool_IsOpen, false);
    if (engine::Image* arrow = arrowImage.Get(); arrow != nullptr && closedArrow) arrow->SetSprite(closedArrow);
    MediumHaptic();
}

void BrushTray::OpenTray() {
    isOpen = true;
    if (engine::Animator* animator = trayAnimator.Get()) animator->SetBool(Bool_IsOpen, true);
    if (engine::Image* arrow = arrowImage.Get(); arrow != nullptr && openArrow) arrow->SetSprite(openArrow);
    MediumHaptic();
}

void BrushTray::OnLongPress(engine::Vector2 position) {
    engine::RectTransform* area = rect.Get();
    if (!isOpen || area == nullptr) return;
    if (!UICameraRect::Contains(*area, position)) Close(false);
}

void BrushTray::SetTrayInactive() {
    longPress = engine::Subscription();
    if (isOpen) Close(false);
    if (engine::CanvasGroup* group = trayCanvas.Get()) {
        // Touches are refused at once, not after the half-second fade. Killing earlier tweens on
        // the group keeps two fades from working on the same alpha.
        group->SetInteractable(false);
        engine::DOTween::Kill(group);
        engine::DOFade(group, 0.0f, Tween_Time);
    }
}

void BrushTray::SetBrushSize(Data::BrushSizeType brushSize) {
    for (auto& ref : brushSizeButtons)
        if (BrushSizeButton* sizeButton = ref.Get()) sizeButton->SetSelected(sizeButton->BrushSizeType() == brushSize);
}

} // namespace Vantorra::UI
