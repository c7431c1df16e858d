/*
 * Presents an obtained item and passes control on when the pop-up closes. Load stores the screen
 * data, unlocks the item, prepares the icon at zero scale with the buttons disabled, then opens
 * the view; a coroutine waits for the opening to finish, grows the icon and enables the buttons.
 * The press handlers read the stored data, so they depend on Load having run first. The claim,
 * skip and rewarded video paths all go through ContinueFlow, where one flag stops a second advance
 * of the waiting chain.
 */
#include "ui/AccessoryUnlockedScreen.h"

#include "ui/AccessoriesScreen.h"
#include "ui/Header.h"
#include "ui/MissingReferenceError.h"
#include "ui/UIManager.h"

#include "framework/Generated/SoundClipNames.h"
#include "game/play/HapticManager.h"
#include "game/play/HapticTypes.h"
#include "game/play/SoundManager.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/AccessoryData.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <exception>

namespace Vantorra::UI {

namespace {

constexpr const char* kOwner = "AccessoryUnlockedScreen";

// Null while there is no GameManager instance, so callers must check the result.
Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

Ads::RewardedAdTrigger TriggerFor(Data::AccessoryType type) {
    switch (type) {
    case Data::AccessoryType::Laces: return Ads::RewardedAdTrigger::ClaimLacesAccessory;
    case Data::AccessoryType::ShoeBox: return Ads::RewardedAdTrigger::ClaimShoeboxAccessory;
    case Data::AccessoryType::PremiumPaint: return Ads::RewardedAdTrigger::ClaimPaintAccessory;
    case Data::AccessoryType::Brush: return Ads::RewardedAdTrigger::ClaimBrushAccessory;
    }
    // Each case above returns, so this is reached just by a value that has no case; the video is
    // then still requested, with the Unknown trigger.
    engine::Log::Error("AccessoryUnlockedScreen :: no video trigger for this accessory type");
    return Ads::RewardedAdTrigger::Unknown;
}

void OpenAccessoriesOn(const Game::AccessoryData* item) {
    UIManager* ui = UIManager::Instance();
    if (AccessoriesScreen* screen = ui ? ui->AccessoriesScreen() : nullptr)
        screen->Load(AccessoriesScreenData{false, item});
}

} // namespace

void AccessoryUnlockedScreen::Init() {
    // Load calls Init too, so the references are checked before Load uses them; this return keeps
    // the base setup from running twice.
    if (isInitialized) return;
    UIView::Init();
    MissingReferenceError::Require(static_cast<bool>(buttonsCanvas), "buttonsCanvas", kOwner);
    MissingReferenceError::Require(static_cast<bool>(accessoryNameLabel), "accessoryNameLabel", kOwner);
    MissingReferenceError::Require(static_cast<bool>(accessoryIcon), "accessoryIcon", kOwner);
    MissingReferenceError::Require(static_cast<bool>(collectButton), "collectButton", kOwner);
    MissingReferenceError::Require(static_cast<bool>(header), "header", kOwner);
}

std::string AccessoryUnlockedScreen::NameFor(const Game::AccessoryData& item) {
    const std::string name = Data::GameLibrary::GetLocalizedString(item.accessoryLocalizationKey);
    const std::string noun = Data::AccessoriesLibrary::GetCollectiveNounForType(item.AccessoryType());
    // Names that already end in the kind ("Gold laces", "Velvet box") are not followed by it again.
    const auto stem = [](const std::string& text) {
        // Takes the text after the last space, or the whole text when there is none: "Gold laces"
        // gives "laces".
        std::string word = text.substr(text.find_last_of(' ') == std::string::npos ? 0 : text.find_last_of(' ') + 1);
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values, which bytes of non-ASCII names can be.
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Plurals in "xes" or "ses" lose two letters, so "boxes" becomes "box"; other words lose
        // one final "s", so "laces" becomes "lace". The length checks keep very short words from
        // being cut down to nothing.
        if (word.size() > 3 && (word.ends_with("xes") || word.ends_with("ses"))) word.resize(word.size() - 2);
        else if (word.size() > 1 && word.ends_with('s')) word.pop_back();
        return word;
    };
    // Compares last words without case or plural ending: "Velvet box" against "Boxes" gives "box"
    // twice, so the name is returned alone, while "Gold" against "Laces" gives "Gold Laces". An
    // empty name falls through and shows just the noun.
    if (noun.empty() || (!name.empty() && stem(name) == stem(noun))) return name;
    return name.empty() ? noun : name + " " + noun;
}

void AccessoryUnlockedScreen::Load(AccessoryUnlockScreenData screenData, bool openOnTop) {
    Init();
    data = screenData;
    // Gives this opening its own single continuation; without the reset, a reused screen would
    // never advance the chain a second time.
    flowContinued = false;
    if (data.AccessoryData == nullptr) {
        engine::Log::Error("AccessoryUnlockedScreen :: opened without an item");
        // No view opens on this path, so no button could advance the chain later; it has to move
        // on here.
        if (data.ProgressGameFlow) ContinueFlow();
        return;
    }
    // Stays off until the icon has grown in, so the buttons cannot be pressed during the opening.
    if (engine::CanvasGroup* buttons = buttonsCanvas.Get()) buttons->SetInteractable(false);
    if (engine::Image* image = accessoryIcon.Get()) {
        // A grow tween left from an earlier opening would otherwise keep changing the scale that
        // is set to zero next.
        engine::DOTween::Kill(image->transform());
        image->transform()->SetLocalScale(engine::Vector3::zero());
        // Stays null when the path is empty, the asset does not exist or loading throws. It is
        // assigned all the same, so the icon of the previous item does not remain on screen.
        std::shared_ptr<engine::Sprite> sprite;
        try {
            const std::string& path = data.AccessoryData->icon;
            if (!path.empty() && engine::SpriteAssets::Exists(path)) sprite = engine::SpriteAssets::Load(path);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("AccessoryUnlockedScreen :: icon: ") + error.what());
        }
        image->SetSprite(sprite);
    }
    // Happens before the view opens, so ownership does not depend on which button the player
    // presses, or on any press at all.
    UnlockItem();
    if (engine::Text* label = accessoryNameLabel.Get()) label->SetText(NameFor(*data.AccessoryData));
    if (Header* top = header.Get()) top->ToggleHeader(false);

    UIScreen::Load(screenData, openOnTop);
    StartCoroutine(CR_WaitTillOpen());
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
        sound->PlaySound(std::string(Kestrion::Generated::SoundClipNames::SFX::Accessory_Unlocked));
}

engine::Routine AccessoryUnlockedScreen::CR_WaitTillOpen() {
    while (!HasFinishedOpening()) co_yield nullptr;
    engine::Image* image = accessoryIcon.Get();
    engine::Ref<engine::CanvasGroup> buttons = buttonsCanvas;
    // With no icon there is no tween whose completion could enable the buttons, so they are
    // enabled directly.
    if (image == nullptr) {
        if (buttons) buttons->SetInteractable(true);
        co_return;
    }
    // The callback holds a reference to the canvas group instead of the screen, and looks it up
    // again when the tween ends.
    engine::DOScale(image->transform(), 1.0f, Scale_Speed)->OnComplete([buttons] {
        if (engine::CanvasGroup* group = buttons.Get()) group->SetInteractable(true);
    });
}

void AccessoryUnlockedScreen::UnlockItem() {
    Game::UserData* user = Player();
    const Game::AccessoryData* item = data.AccessoryData;
    if (user == nullptr || item == nullptr) return;
    // Brushes have their own unlock call; every other type goes through the one that also sets the
    // accessory. Load runs this, and a rewarded video runs it again.
    if (item->AccessoryType() == Data::AccessoryType::Brush)
        user->UnlockBrush(item->Id());
    else
        user->UnlockAndSetAccessory(item->Id());
}

void AccessoryUnlockedScreen::ContinueFlow() {
    if (!data.ProgressGameFlow || flowContinued) return;
    // Set before the call on purpose: if the chain reopens this same screen during
    // ProgressUnlockFlow, Load clears the flag, and setting it afterwards would mark the new
    // opening as already continued.
    flowContinued = true;
    if (Game::GameManager* game = Game::GameManager::Instance()) game->ProgressUnlockFlow();
}

void AccessoryUnlockedScreen::OnPressClaim() {
    // A press that arrives when this is not the active view is dropped, so it neither closes
    // anything nor advances the chain.
    if (!IsActiveView()) return;
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::Success);
    CloseSelf();
    ContinueFlow();
    if (!data.UnlockedInGame) OpenAccessoriesOn(data.AccessoryData);
}

void AccessoryUnlockedScreen::OnPressSkip() {
    if (!IsActiveView()) return;
    CloseSelf();
    ContinueFlow();
}

void AccessoryUnlockedScreen::OnPressWatchAd() {
    const Game::AccessoryData* item = data.AccessoryData;
    Game::GameManager* game = Game::GameManager::Instance();
    // Checked before the buttons are disabled; returning later would leave them off with no
    // callback to turn them on again.
    if (item == nullptr || game == nullptr) return;
    if (engine::CanvasGroup* buttons = buttonsCanvas.Get()) buttons->SetInteractable(false);
    engine::Ref<AccessoryUnlockedScreen> self = this;
    game->ShowRewardedVideo(
        [self](bool rewarded) {
            // The video may outlast the screen, so the callback looks it up again and does nothing
            // once it is gone.
            AccessoryUnlockedScreen* screen = self.Get();
            if (screen == nullptr) return;
            if (rewarded) {
                if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
                    haptics->TriggerFeedback(Managers::HapticTypes::Success);
                screen->UnlockItem();
                screen->CloseSelf();
                // A waiting chain goes on instead: the list would open under the next pop-up.
                if (screen->data.ProgressGameFlow)
                    screen->ContinueFlow();
                else
                    OpenAccessoriesOn(screen->data.AccessoryData);
            }
            // Runs with or without the reward. After an unrewarded video the pop-up is still open,
            // and its buttons must work again so the player can collect or skip.
            if (engine::CanvasGroup* buttons = screen->buttonsCanvas.Get()) buttons->SetInteractable(true);
        },
        TriggerFor(item->AccessoryType()));
}

} // namespace Vantorra::UI
