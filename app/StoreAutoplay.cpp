#include "app/StoreAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "game/state/GameManager.h"
#include "game/state/ShoeShelf.h"
#include "game/state/StoreManager.h"
#include "ui/DailyGiftScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/OfflineRewardScreen.h"
#include "ui/UIManager.h"
#include "ui/VIPLevelScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

#include <memory>

namespace app {

namespace {

// A button counts as pressable once it is interactable and has grown in.
bool Pressable(engine::Button* button) {
    return button != nullptr && button->gameObject()->activeInHierarchy() && button->interactable() &&
           button->transform()->localScale().x > 0.99f;
}

} // namespace

void StoreAutoplay::Install() {
    auto shopper = std::make_shared<StoreAutoplay>();
    AutoplayDrivers::Register(DriverName, [shopper](engine::Engine& engine) { shopper->RunFrame(engine); });
}

void StoreAutoplay::RunFrame(engine::Engine&) {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    if (game == nullptr || ui == nullptr || ui->ScreenManager() == nullptr) return;
    if (!game->IsSceneSetToStore() || game->LevelInProgress()) return;
    if (cooldown > 0) {
        --cooldown;
        return;
    }
    Kestrion::UI::UIView* top = ui->ScreenManager()->CurrentView();
    if (top == nullptr || !top->HasFinishedOpening()) return;

    // A pop-up still on top after its video was asked for got no reward (no ad to show); the shopper
    // then declines it instead of asking again forever.
    const bool videoFailed = top == lastVideoView;
    lastVideoView = nullptr;

    if (auto* offline = ui->OfflineRewardScreen(); offline != nullptr && top == offline) {
        if (videoFailed) {
            if (!Pressable(offline->noThanksButton.Get())) {
                lastVideoView = top;
                return;
            }
            offline->OnPressNoThanks();
            cooldown = FramesBetweenActions;
            return;
        }
        if (!Pressable(offline->claimButton.Get())) return;
        engine::Log::Info("autoplay: claiming the offline earnings");
        offline->OnPressClaim();
        lastVideoView = top;
        cooldown = FramesBetweenActions;
        return;
    }
    if (auto* gift = ui->DailyGiftScreen(); gift != nullptr && top == gift) {
        if (gift->HasGiftToClaim() && !videoFailed) {
            if (!gift->claimButton || !gift->claimButton->interactable()) return;
            engine::Log::Info("autoplay: claiming today's gift");
            gift->OnPressClaim();
            lastVideoView = top;
        } else {
            if (!Pressable(gift->noThanksButton.Get())) {
                lastVideoView = videoFailed ? top : nullptr;
                return;
            }
            gift->OnPressNoThanks();
        }
        cooldown = FramesBetweenActions;
        return;
    }
    if (auto* vip = ui->VIPLevelScreen(); vip != nullptr && top == vip) {
        if (videoFailed) {
            if (!Pressable(vip->noThanksButton.Get())) {
                lastVideoView = top;
                return;
            }
            vip->OnPressNoThanks();
            cooldown = FramesBetweenActions;
            return;
        }
        if (!Pressable(vip->acceptButton.Get())) return;
        engine::Log::Info("autoplay: accepting the VIP offer");
        vip->OnPressAccept();
        lastVideoView = top;
        cooldown = FramesBetweenActions;
        return;
    }
    auto* menu = ui->MainMenuScreen();
    if (menu == nullptr || top != menu || !menu->CanEditUnlockedShoe()) return;
    Vantorra::Game::StoreManager* store = Vantorra::Game::StoreManager::Instance();
    if (store == nullptr) return;
    for (const auto& shelf : store->Shelves()) {
        if (shelf && shelf->IsUnlocked() && !shelf->LevelId().empty()) {
            engine::Log::Info("autoplay: tapping the shelf of '" + shelf->LevelId() + "'");
            store->SelectLevel(shelf->LevelId());
            cooldown = FramesBetweenActions;
            return;
        }
    }
}

} // namespace app
