/*
 * Runs the daily gift calendar: it settles what today's entry gives, fills the day cells and lets
 * the player claim the gift by watching a rewarded video. Load stores today's gift as either an
 * accessory or a shoe level; the icon of today's cell and both claim paths read those two fields,
 * so they are set before the cells are filled. Claiming goes through BeginClaim, which locks the
 * screen, and the video's callback then hands over the gift or offers the claim again. Declining
 * closes the calendar and moves the unlock flow on.
 */
#include "ui/DailyGiftScreen.h"

#include "framework/Save/SaveManager.h"
#include "ui/AccessoryUnlockedScreen.h"
#include "ui/DailyGiftGridItem.h"

#include "framework/Utils/EngineUtils.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/BrushLibrary.h"
#include "game/state/ContentManager.h"
#include "game/state/DailyGiftLibrary.h"
#include "game/state/DailyGiftLibraryData.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"
#include "game/state/VIPLevelData.h"
#include "ui/UIManager.h"

#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <exception>

namespace Vantorra::UI {

namespace {

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

Data::ContentManager* Catalogue() { return Data::ContentManager::Instance(); }

// A missing or broken picture leaves the cell without an icon rather than failing the calendar.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    try {
        if (!engine::SpriteAssets::Exists(path)) return nullptr;
        return engine::SpriteAssets::Load(path);
    } catch (const std::exception& error) {
        engine::Log::Error("DailyGiftScreen :: icon '" + path + "': " + error.what());
        return nullptr;
    }
}

// Null at any step gives no picture: no level, a level that is not a VIP one, or a VIP level
// without design data.
std::shared_ptr<engine::Sprite> VIPPicture(const Data::LevelData* level) {
    const auto* vip = dynamic_cast<const Data::VIPLevelData*>(level);
    const Data::DesignData* design = vip ? vip->VIPDesignData() : nullptr;
    return design ? LoadSprite(design->ReferenceImage()) : nullptr;
}

// A claimed id does not say what kind of item it names, so the accessories, the brushes and the
// VIP levels are searched in that order and the first match supplies the picture.
std::shared_ptr<engine::Sprite> ClaimedItemIcon(const std::string& id) {
    Data::ContentManager* content = Catalogue();
    if (content == nullptr) return nullptr;
    if (Data::AccessoriesLibrary* accessories = content->AccessoriesLibrary())
        if (const Game::AccessoryData* item = accessories->FindItemById(id)) return LoadSprite(item->icon);
    if (Data::BrushLibrary* brushes = content->BrushLibrary())
        if (const Game::AccessoryData* item = brushes->FindItemById(id)) return LoadSprite(item->icon);
    if (Data::LevelLibrary* levels = content->LevelLibrary())
        if (const Data::VIPLevelData* level = levels->FindVIPLevelById(id)) return VIPPicture(level);
    return nullptr;
}

void SetScale(engine::Button* button, float scale) {
    if (button != nullptr) button->transform()->SetLocalScale({scale, scale, scale});
}

} // namespace

void DailyGiftScreen::Load(DailyGiftScreenData screenData, bool openOnTop) {
    const Data::DailyGiftLibraryData* today = nullptr;
    for (const Data::DailyGiftLibraryData* entry : screenData.DailyGifts) {
        if (entry != nullptr && entry->dayUnlocked == screenData.CurrentDay) {
            today = entry;
            break;
        }
    }
    // Leaves before the base Load, so the screen does not open and the gift stored by an earlier
    // load stays as it was.
    if (today == nullptr) {
        engine::Log::Error(engine::Format("No gift on day {0}. Not showing gift screen.", screenData.CurrentDay));
        return;
    }

    Game::UserData* user = Player();
    // Both are cleared first, because the screen object may be loaded again and a gift of the
    // other kind would otherwise remain; at most one of them is set afterwards.
    todaysAccessory = nullptr;
    todaysShoe = nullptr;
    if (today->giftType == Data::DailyGiftType::Shoe) {
        // The cast gives null for a level that is not a VIP one, which then counts as no gift.
        todaysShoe = dynamic_cast<Data::VIPLevelData*>(today->LevelData());
    } else {
        todaysAccessory = today->AccessoryData();
        unlockedIds = user ? user->GetAllUnlockedItemIds() : std::vector<std::string>{};
        // The scheduled accessory is already owned, so a random one the player lacks takes its
        // place. Without a gift library there is no replacement and the gift becomes null.
        if (todaysAccessory != nullptr &&
            std::find(unlockedIds.begin(), unlockedIds.end(), todaysAccessory->Id()) != unlockedIds.end()) {
            Data::ContentManager* content = Catalogue();
            Data::DailyGiftLibrary* gifts = content ? content->DailyGiftLibrary() : nullptr;
            todaysAccessory = gifts ? gifts->GetRandomUngiftedAccessory(unlockedIds) : nullptr;
        }
    }
    if (!HasGiftToClaim()) {
        // Nothing the player does not own is left to give (or the entry names nothing the catalogue
        // knows): the claim is not offered, so no video is watched for nothing.
        engine::Log::Warning(engine::Format("DailyGiftScreen :: nothing left to give on day {0}; the claim is skipped",
                                            screenData.CurrentDay));
    }

    // Static, so that the reference below has an empty list to bind to when there is no player.
    static const std::vector<std::string> noClaims;
    const std::vector<std::string>& claimed = user ? user->UnlockedGiftIds() : noClaims;
    for (std::size_t i = 0; i < dailyGiftItems.size(); ++i) {
        DailyGiftGridItem* cell = dailyGiftItems[i].Get();
        if (cell == nullptr) continue;
        // Cells and gifts are matched by position. With 7 cells and 5 gifts, the cells at index 5
        // and 6 get no entry and are hidden; gifts beyond the last cell are not shown.
        const Data::DailyGiftLibraryData* entry = i < screenData.DailyGifts.size() ? screenData.DailyGifts[i] : nullptr;
        if (entry == nullptr) {
            cell->gameObject()->SetActive(false);
            continue;
        }
        cell->gameObject()->SetActive(true);
        cell->Load(screenData.CurrentDay, entry->dayUnlocked, CellIcon(i, *entry, screenData.CurrentDay, claimed),
                   entry->isSpecial);
    }

    if (engine::Button* button = claimButton.Get()) {
        button->SetInteractable(HasGiftToClaim());
        button->gameObject()->SetActive(HasGiftToClaim());
    }
    if (engine::Button* button = noThanksButton.Get()) {
        // A grow animation from an earlier load could still be running and would undo the zero
        // scale that hides the button until its delay has passed.
        engine::DOTween::Kill(button->transform());
        button->SetInteractable(true);
        SetScale(button, 0.0f);
    }
    // A claim switches the whole canvas group off, so each load switches it on again.
    ToggleScreenInteractivity(true);

    // The data is moved away here, so everything that reads the gift list or the current day comes
    // before this call.
    UIScreen::Load(std::move(screenData), openOnTop);

    if (engine::Button* button = claimButton.Get()) {
        // The old pulse is killed and the scale put back to 1, so that a new pulse swings between
        // 1 and Claim_Scale and not from wherever the last one stopped.
        engine::DOTween::Kill(button->transform());
        SetScale(button, 1.0f);
        engine::DOScale(button->transform(), Claim_Scale, Claim_Scale_Speed)
            ->SetEase(engine::Ease::InOutSine)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    // A delay still pending from the previous load would make the button appear too early.
    if (noThanksRoutine) StopCoroutine(noThanksRoutine);
    // The delayed step holds a reference of its own and checks it again, since the button may be
    // gone when the wait ends.
    engine::Ref<engine::Button> button = noThanksButton;
    noThanksRoutine = StartCoroutine(Kestrion::Utils::EngineUtils::CR_Delay(this, No_Thanks_Wait_Time, [button] {
        if (engine::Button* b = button.Get())
            engine::DOScale(b->transform(), 1.0f, Button_Grow_Time)->SetEase(engine::Ease::OutBack);
    }));
}

std::shared_ptr<engine::Sprite> DailyGiftScreen::CellIcon(std::size_t index, const Data::DailyGiftLibraryData& entry,
                                                          int currentDay,
                                                          const std::vector<std::string>& claimedIds) const {
    // The claimed list is used because the gift handed out may have been a replacement for the
    // scheduled one. On day 3, with days 1 and 2 at index 0 and 1, those cells show the first and
    // second claimed ids.
    if (entry.dayUnlocked < currentDay) {
        // Past cells read the claimed list by position; a schedule out of day order (or a claimed
        // list shorter than the past days) must not read past its end.
        if (index >= claimedIds.size()) return nullptr;
        return ClaimedItemIcon(claimedIds[index]);
    }
    if (entry.dayUnlocked == currentDay) {
        // Shows the gift as settled by Load, including a replacement. If neither gift is set, the
        // shoe is null and the cell has no icon.
        if (todaysAccessory != nullptr) return LoadSprite(todaysAccessory->icon);
        return VIPPicture(todaysShoe);
    }
    if (entry.giftType == Data::DailyGiftType::Shoe) return VIPPicture(entry.LevelData());
    const Game::AccessoryData* item = entry.AccessoryData();
    return item ? LoadSprite(item->icon) : nullptr;
}

void DailyGiftScreen::OnPressClaim() {
    if (!HasGiftToClaim()) {
        engine::Log::Warning("DailyGiftScreen :: nothing to claim today");
        return;
    }
    // Load sets at most one of the two, so without an accessory the gift is the shoe.
    if (todaysAccessory != nullptr)
        ClaimAccessory();
    else
        ClaimShoe();
}

// Shared start of both claims: it locks the screen and the claim button so that a second press
// cannot request another video. If there is no game manager it undoes both locks and returns null,
// and the caller must stop there.
Game::GameManager* DailyGiftScreen::BeginClaim() {
    ToggleScreenInteractivity(false);
    if (engine::Button* button = claimButton.Get()) button->SetInteractable(false);
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error("DailyGiftScreen :: no game manager to show the video");
        if (engine::Button* button = claimButton.Get()) button->SetInteractable(true);
        ToggleScreenInteractivity(true);
    }
    return game;
}

void DailyGiftScreen::ClaimAccessory() {
    Game::GameManager* game = BeginClaim();
    if (game == nullptr) return;
    // The video ends later, when the calendar may no longer exist, so the callback holds a
    // reference and tests it instead of capturing this.
    engine::Ref<DailyGiftScreen> self = this;
    game->ShowRewardedVideo(
        [self](bool rewardClaimed) {
            DailyGiftScreen* screen = self.Get();
            if (screen == nullptr) return;
            Game::AccessoryData* gift = screen->todaysAccessory;
            if (rewardClaimed && gift != nullptr) {
                // The id is copied once, as the event and the direct unlock both need it.
                const std::string id = gift->Id();
                OnGiftClaimed.Raise(id);
                screen->StopTweens();
                screen->CloseSelf();
                // The pop-up unlocks and presents the gift, and its buttons continue the chain.
                UIManager* ui = UIManager::Instance();
                if (AccessoryUnlockedScreen* unlocked = ui ? ui->AccessoryUnlockedScreen() : nullptr) {
                    unlocked->Load(AccessoryUnlockScreenData{gift, true, true});
                } else {
                    engine::Log::Warning("DailyGiftScreen :: no accessory-unlocked pop-up; the gift is unlocked directly");
                    if (Game::UserData* user = Player()) {
                        // A brush is only unlocked, whereas any other accessory is also set as the
                        // one in use.
                        if (gift->AccessoryType() == Data::AccessoryType::Brush)
                            user->UnlockBrush(id);
                        else
                            user->UnlockAndSetAccessory(id);
                    }
                    // The pop-up's buttons would have continued the flow; without them it has to
                    // be moved on here.
                    if (Game::GameManager* manager = Game::GameManager::Instance()) manager->ProgressUnlockFlow();
                }
                // A claimed gift is saved at once (the pop-up unlocked it as it opened): a crash
                // must not take it back.
                if (SaveManager* save = SaveManager::Instance()) save->Save();
            } else if (engine::Button* button = screen->claimButton.Get()) {
                // The video gave no reward or there is no gift, so the button locked by BeginClaim
                // is usable again.
                button->SetInteractable(true);
            }
            // Runs after both outcomes, to match the lock made in BeginClaim.
            screen->ToggleScreenInteractivity(true);
        },
        Ads::RewardedAdTrigger::DailyGift);
}

void DailyGiftScreen::ClaimShoe() {
    Game::GameManager* game = BeginClaim();
    if (game == nullptr) return;
    engine::Ref<DailyGiftScreen> self = this;
    game->ShowRewardedVideo(
        [self](bool rewardClaimed) {
            DailyGiftScreen* screen = self.Get();
            if (screen == nullptr) return;
            Data::VIPLevelData* shoe = screen->todaysShoe;
            if (rewardClaimed && shoe != nullptr) {
                // Raised before the save, so that whatever the handlers change in the player's
                // state by then can be written with it. The level is loaded only after that.
                OnGiftClaimed.Raise(shoe->Id());
                if (SaveManager* save = SaveManager::Instance()) save->Save();
                screen->StopTweens();
                if (Game::GameManager* manager = Game::GameManager::Instance())
                    manager->LoadLevel(shoe, shoe->VIPDesignData());
            } else if (engine::Button* button = screen->claimButton.Get()) {
                button->SetInteractable(true);
            }
            screen->ToggleScreenInteractivity(true);
        },
        Ads::RewardedAdTrigger::DailyGift);
}

// Nothing is claimed or saved here; the unlock flow goes on as it does after a claimed accessory.
void DailyGiftScreen::OnPressNoThanks() {
    StopTweens();
    CloseSelf();
    if (Game::GameManager* game = Game::GameManager::Instance()) game->ProgressUnlockFlow();
}

void DailyGiftScreen::ToggleScreenInteractivity(bool isInteractive) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(isInteractive);
}

// The claim button's pulse loops forever; it is stopped when the calendar goes away.
void DailyGiftScreen::StopTweens() {
    // Killing the tween leaves the button at its current scale, which the next Load resets.
    if (engine::Button* button = claimButton.Get()) engine::DOTween::Kill(button->transform());
}

} // namespace Vantorra::UI
