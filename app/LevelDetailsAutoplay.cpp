/*
 * Looks at the top screen each frame and makes at most one tap that fits it: back on a design's
 * details, or a tile or the close button on the level's details. No progress is stored here; the
 * tiles' own state decides what comes next, so the choice is worked out again each time.
 */
#include "app/LevelDetailsAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "game/state/GameManager.h"
#include "ui/DesignDetailsScreen.h"
#include "ui/LevelDetailsScreen.h"
#include "ui/ShoeDesignGridItem.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

#include <memory>

namespace app {

void LevelDetailsAutoplay::Install() {
    // The registered callback shares ownership of the player, which keeps its tap state alive
    // between frames.
    auto player = std::make_shared<LevelDetailsAutoplay>();
    AutoplayDrivers::Register(DriverName, [player](engine::Engine& engine) { player->RunFrame(engine); });
}

void LevelDetailsAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr || tap.Busy(*input)) return;
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    if (game == nullptr || ui == nullptr || ui->ScreenManager() == nullptr || game->LevelInProgress()) return;
    Kestrion::UI::UIView* top = ui->ScreenManager()->CurrentView();
    if (top == nullptr || !top->HasFinishedOpening()) return;

    if (Vantorra::UI::DesignDetailsScreen* design = ui->DesignDetailsScreen(); design != nullptr && top == design) {
        tap.Button(*input, AutoplayTap::Find(design->transform(), "BackButton"));
        return;
    }
    Vantorra::UI::LevelDetailsScreen* details = ui->LevelDetailsScreen();
    if (details == nullptr || top != details) return;
    for (const auto& tile : details->DesignGridItems()) {
        // With tiles made, locked and open, in that order, the third is chosen.
        if (!tile || tile->IsCompleted() || tile->IsLocked() || tile->DesignId().empty()) continue;
        auto* button = tile->gameObject()->GetComponent<engine::Button>();
        // A refused tap ends the frame, so the same tile is tried again next time instead of
        // skipping ahead or closing the screen.
        if (!tap.Button(*input, button)) return;
        engine::Log::Info("autoplay: starting design '" + tile->DesignId() + "' of '" + details->LevelId() + "'");
        return;
    }
    if (tap.Button(*input, AutoplayTap::Find(details->transform(), "CloseButton")))
        engine::Log::Info("autoplay: nothing left to make on '" + details->LevelId() + "'; closing its details");
}

} // namespace app
