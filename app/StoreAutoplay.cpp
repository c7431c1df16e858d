#include "app/StoreAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"
#include "game/state/ShoeShelf.h"
#include "game/state/StoreManager.h"
#include "ui/DailyGiftScreen.h"
#include "ui/GameCompleteScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/RewardedAdAvailability.h"
#include "ui/OfflineRewardScreen.h"
#include "ui/UIManager.h"
#include "ui/VIPLevelScreen.h"

#include "game/play/CameraManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

namespace {

// Where a shelf's tap collider shows on screen, when a camera sees it.
std::optional<engine::Vector2> ShelfOnScreen(const Vantorra::Game::ShoeShelf& shelf) {
    const engine::Collider* collider = shelf.tapCollider.Get();
    auto* cameras = Vantorra::Managers::CameraManager::Instance();
    engine::Camera* camera = cameras != nullptr ? cameras->CurrentMainCamera() : engine::Camera::main();
    if (collider == nullptr || camera == nullptr) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(collider->bounds().center);
    if (screen.z <= 0.0f) return std::nullopt;
    return engine::Vector2(screen.x, screen.y);
}

} // namespace

void StoreAutoplay::Install() {
    auto shopper = std::make_shared<StoreAutoplay>();
    AutoplayDrivers::Register(DriverName, [shopper](engine::Engine& engine) { shopper->RunFrame(engine); });
    ReportHooks::Register("allLevelsComplete", [] { return nlohmann::ordered_json(AllNormalLevelsComplete()); });
}

void StoreAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr || tap.Busy(*input)) return;
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    if (game == nullptr || ui == nullptr || ui->ScreenManager() == nullptr) return;
    if (!game->IsSceneSetToStore() || game->LevelInProgress()) return;
    Kestrion::UI::UIView* top = ui->ScreenManager()->CurrentView();
    if (top == nullptr || !top->HasFinishedOpening()) return;

    // A pop-up still on top after its video was asked for got no reward (no ad to show); the shopper
    // then declines it instead of asking again forever. Without an ad watcher no video is asked for.
    bool videoFailed = top == lastVideoView || !AutoplayDrivers::IsRegistered(AutoplayDrivers::AdWatcherName);
    lastVideoView = nullptr;
    // A video asked for before the first ad has loaded fails at once (the store's pop-ups open right
    // at start-up): the shopper waits for one, for a while, as a player waits for the ad button.
    const bool offersVideo =
        top == ui->OfflineRewardScreen() || top == ui->DailyGiftScreen() || top == ui->VIPLevelScreen();
    if (!offersVideo || videoFailed || Vantorra::UI::RewardedAdAvailability::IsRewardedAdLoaded()) {
        adWaitFrames = 0;
    } else if (++adWaitFrames < AdWaitFrames) {
        return;
    } else {
        engine::Log::Warning("autoplay: no rewarded ad loaded; declining the pop-up's video");
        videoFailed = true;
    }

    if (auto* offline = ui->OfflineRewardScreen(); offline != nullptr && top == offline) {
        if (videoFailed) {
            if (!tap.Button(*input, offline->noThanksButton.Get())) lastVideoView = top;
            return;
        }
        if (!tap.Button(*input, offline->claimButton.Get())) return;
        engine::Log::Info("autoplay: claiming the offline earnings");
        lastVideoView = top;
        return;
    }
    if (auto* gift = ui->DailyGiftScreen(); gift != nullptr && top == gift) {
        if (gift->HasGiftToClaim() && !videoFailed) {
            if (!tap.Button(*input, gift->claimButton.Get())) return;
            engine::Log::Info("autoplay: claiming today's gift");
            lastVideoView = top;
        } else if (!tap.Button(*input, gift->noThanksButton.Get())) {
            lastVideoView = videoFailed ? top : nullptr;
        }
        return;
    }
    if (auto* vip = ui->VIPLevelScreen(); vip != nullptr && top == vip) {
        if (videoFailed) {
            if (!tap.Button(*input, vip->noThanksButton.Get())) lastVideoView = top;
            return;
        }
        if (!tap.Button(*input, vip->acceptButton.Get())) return;
        engine::Log::Info("autoplay: accepting the VIP offer");
        lastVideoView = top;
        return;
    }
    // Every shoe made: the thank-you pop-up is closed, so the menu (and the end of the run) follows.
    if (auto* done = ui->GameCompleteScreen(); done != nullptr && top == done) {
        if (tap.Button(*input, AutoplayTap::Find(done->transform(), "Card/CloseButton")))
            engine::Log::Info("autoplay: closing the game-complete screen");
        return;
    }
    auto* menu = ui->MainMenuScreen();
    if (menu == nullptr || top != menu || !menu->CanEditUnlockedShoe()) return;
    Vantorra::Game::StoreManager* store = Vantorra::Game::StoreManager::Instance();
    if (store == nullptr) return;
    // Shelves in store order: the first unlocked shoe with a design still to make is played next;
    // its details screen (or, for a new shoe, its first guided design) takes over from there.
    for (const auto& shelf : store->Shelves()) {
        if (!shelf || !shelf->IsUnlocked() || shelf->LevelId().empty()) continue;
        if (!HasDesignLeft(shelf->LevelId())) continue;
        const std::optional<engine::Vector2> point = ShelfOnScreen(*shelf);
        if (!point) continue;
        engine::Log::Info("autoplay: tapping the shelf of '" + shelf->LevelId() + "'");
        tap.At(*input, *point);
        return;
    }
    if (!finished && AllNormalLevelsComplete()) {
        finished = true;
        engine::Log::Info("autoplay: every level is complete");
        // The whole game is played: end the run (saving, as any quit does) after the store has
        // been on screen for a moment.
        quitCountdown = QuitAfterFrames;
        return;
    }
    if (quitCountdown > 0 && --quitCountdown == 0) engine::Application::Quit();
}

bool StoreAutoplay::HasDesignLeft(const std::string& levelId) {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Vantorra::Data::LevelLibrary* levels = game != nullptr ? game->LevelLibrary() : nullptr;
    Vantorra::Game::UserData* user = game != nullptr ? game->UserData() : nullptr;
    const Vantorra::Data::LevelData* level = levels != nullptr ? levels->GetLevelFromId(levelId) : nullptr;
    if (level == nullptr || user == nullptr) return false;
    const std::optional<std::vector<std::string>> done = user->GetCompletedDesignIds(levelId);
    for (const auto& design : level->designs) {
        if (!design) continue;
        if (!done || std::find(done->begin(), done->end(), design->Id()) == done->end()) return true;
    }
    return false;
}

bool StoreAutoplay::AllNormalLevelsComplete() {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Vantorra::Data::LevelLibrary* levels = game != nullptr ? game->LevelLibrary() : nullptr;
    if (levels == nullptr) return false;
    for (const auto& level : levels->NormalLevelData())
        if (level && !level->isFakeData && HasDesignLeft(level->Id())) return false;
    return true;
}

} // namespace app
