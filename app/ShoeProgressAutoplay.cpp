#include "app/ShoeProgressAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "game/state/GameManager.h"
#include "ui/ShoeProgressScreen.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <memory>

namespace app {

namespace {

bool GrownIn(engine::Transform* button) {
    return button != nullptr && button->localScale().x > 0.99f;
}

} // namespace

void ShoeProgressAutoplay::Install() {
    auto player = std::make_shared<ShoeProgressAutoplay>();
    AutoplayDrivers::Register(DriverName, [player](engine::Engine& engine) { player->RunFrame(engine); });
}

void ShoeProgressAutoplay::RunFrame(engine::Engine&) {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    if (game == nullptr || ui == nullptr || ui->ScreenManager() == nullptr) return;
    if (!game->IsSceneSetToStore() || game->LevelInProgress()) return;
    Vantorra::UI::ShoeProgressScreen* screen = ui->ShoeProgressScreen();
    if (screen == nullptr || ui->ScreenManager()->CurrentView() != screen || !screen->HasFinishedOpening())
        return;
    if (cooldown > 0) {
        --cooldown;
        return;
    }
    if (screen->ScreenData().NewUnlockedLevel != nullptr) {
        if (!GrownIn(screen->claimButton.Get())) return;
        engine::Log::Info("autoplay: claiming the new shoe '" + screen->ScreenData().NextShoeLevelId + "'");
        screen->OnClickClaim();
    } else {
        if (!GrownIn(screen->continueButton.Get())) return;
        engine::Log::Info("autoplay: continuing past the shoe progress");
        screen->OnClickNextOrder();
    }
    cooldown = FramesBetweenActions;
}

} // namespace app
