/*
 * Each frame checks that the store is showing with no level in progress and that the pop-up is the
 * open top view, then waits out settle and presses one of two buttons. The tap member spaces the
 * presses; settle only delays the first one after an opening.
 */
#include "app/ShoeProgressAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "game/state/GameManager.h"
#include "ui/ShoeProgressScreen.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

#include <memory>

namespace app {

namespace {

engine::Button* ButtonOn(engine::Transform* node) {
    return node != nullptr ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
}

} // namespace

void ShoeProgressAutoplay::Install() {
    // The callback shares ownership of the driver, so its tap state and countdown last from frame
    // to frame.
    auto player = std::make_shared<ShoeProgressAutoplay>();
    AutoplayDrivers::Register(DriverName, [player](engine::Engine& engine) { player->RunFrame(engine); });
}

void ShoeProgressAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr || tap.Busy(*input)) return;
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    if (game == nullptr || ui == nullptr || ui->ScreenManager() == nullptr) return;
    if (!game->IsSceneSetToStore() || game->LevelInProgress()) return;
    Vantorra::UI::ShoeProgressScreen* screen = ui->ShoeProgressScreen();
    if (screen == nullptr || ui->ScreenManager()->CurrentView() != screen || !screen->HasFinishedOpening()) {
        // Rearmed on each frame the pop-up is absent or still opening, so every opening gets the
        // full wait: 30 frames count down and the 31st may press.
        settle = FramesBetweenActions;
        return;
    }
    if (settle > 0) {
        --settle;
        return;
    }
    // A newly unlocked level selects the claim button; a press that is not accepted is simply
    // tried again next frame.
    if (screen->ScreenData().NewUnlockedLevel != nullptr) {
        if (tap.Button(*input, ButtonOn(screen->claimButton.Get())))
            engine::Log::Info("autoplay: claiming the new shoe '" + screen->ScreenData().NextShoeLevelId +
                              "'");
    } else if (tap.Button(*input, ButtonOn(screen->continueButton.Get()))) {
        engine::Log::Info("autoplay: continuing past the shoe progress");
    }
}

} // namespace app
