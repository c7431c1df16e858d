// The game's named states for --stop-at. One table: add a state by adding a row. Each predicate reads
// the live game and holds while that state is on screen; the run loop stops the scripted input the
// first frame one holds, so the states that the scripted players would leave at once (the tally, an
// open box) stay on screen for the rest of the run.

#include "app/StopPoints.h"

#include "game/play/BoxingController.h"
#include "game/play/LevelManager.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeBox.h"
#include "ui/InGameScreen.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace app {

namespace {

using Vantorra::Game::LevelManager;
using GameState = LevelManager::GameState;

Kestrion::UI::UIView* TopView() {
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    Kestrion::UI::ScreenManager* stack = ui != nullptr ? ui->ScreenManager() : nullptr;
    return stack != nullptr ? stack->CurrentView() : nullptr;
}

bool TopIs(const std::string& name) {
    Kestrion::UI::UIView* top = TopView();
    return top != nullptr && top->HasFinishedOpening() && top->Name() == name;
}

LevelManager* LevelIn(GameState state) {
    LevelManager* level = LevelManager::Instance();
    return level != nullptr && level->IsActiveState(state) ? level : nullptr;
}

bool PaintedAbove(float ratio) {
    LevelManager* level = LevelIn(GameState::Painting);
    Vantorra::Game::Shoe* shoe = level != nullptr ? level->CurrentShoe() : nullptr;
    return shoe != nullptr && TopIs("InGameScreen") && shoe->GetPaintedRatio() > ratio;
}

Vantorra::Game::ShoeBox* StageBox() {
    LevelManager* level = LevelIn(GameState::Boxing);
    Vantorra::Game::BoxingController* boxing = level != nullptr ? level->boxingController.Get() : nullptr;
    return boxing != nullptr ? boxing->ShoeBox() : nullptr;
}

int ShoesBoxed() {
    LevelManager* level = LevelIn(GameState::Boxing);
    Vantorra::Game::BoxingController* boxing = level != nullptr ? level->boxingController.Get() : nullptr;
    return boxing != nullptr ? boxing->ShoesBoxed() : 0;
}

struct GamePoint {
    const char* name;
    bool (*holds)();
};

constexpr GamePoint Points[] = {
    // Painting: the HUD open with nothing painted, a shoe half painted (the finger still down, so the
    // brush shows over the paint), and enough painted for the done button.
    {"painting", [] { return LevelIn(GameState::Painting) != nullptr && TopIs("InGameScreen"); }},
    {"painting-half", [] { return PaintedAbove(0.5f); }},
    {"painting-done",
     [] {
         return PaintedAbove(0.9f);
     }},
    {"lacing", [] { return LevelIn(GameState::Lacing) != nullptr && TopIs("LaceUpScreen"); }},
    // Boxing: the closed box waiting for its long press, the lid fully open with no shoe in yet, the
    // lid closing over the pair, and the box shut (the confetti).
    {"boxing",
     [] {
         Vantorra::Game::ShoeBox* box = StageBox();
         return box != nullptr && box->IsClosed() && !box->HasLidMovement() && TopIs("InGameScreen");
     }},
    {"box-open",
     [] {
         Vantorra::Game::ShoeBox* box = StageBox();
         return box != nullptr && !box->IsClosed() && ShoesBoxed() == 0 &&
                std::abs(box->CurrentLidAngle() - Vantorra::Game::ShoeBox::OpenRotation) < 0.5f;
     }},
    {"box-closing",
     [] {
         Vantorra::Game::ShoeBox* box = StageBox();
         return box != nullptr && ShoesBoxed() >= 2 && !box->ClosedLidAngle().has_value();
     }},
    {"box-closed",
     [] {
         Vantorra::Game::ShoeBox* box = StageBox();
         return box != nullptr && box->ClosedLidAngle().has_value();
     }},
    // The run loop looks for a stop point only after the --tap script, so this one ends a run a set
    // time after its last tap (a flight, a closing animation).
    {"taps-done", [] { return true; }},
    {"level-complete-tallied",
     [] {
         Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
         Vantorra::UI::LevelCompleteScreen* screen = ui != nullptr ? ui->LevelCompleteScreen() : nullptr;
         return screen != nullptr && TopIs("LevelCompleteScreen") && screen->TallyFinished() && !screen->IsEnding();
     }},
};

} // namespace

void StopPoints::InstallGamePoints() {
    for (const GamePoint& point : Points)
        Register(point.name, point.holds);
    SetFallback([](const std::string& name) { return TopIs(name); });
}

} // namespace app
