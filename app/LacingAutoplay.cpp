/*
 * Moves one finger through a small state machine, a step per frame: lifted, waiting for the
 * markers to settle, pressing, then dragging. One static lacer holds that state along with the
 * run's statistics, because the driver, the report and the finish event must see the same
 * counters. RunFrame updates the statistics before its early returns and then injects at most one
 * touch event, so down, moves and up fall in separate frames.
 */
#include "app/LacingAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "game/play/EyeletIndicator.h"
#include "game/play/LacesController.h"
#include "game/play/LevelManager.h"
#include "ui/LaceUpScreen.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int FingerId = 0;

LacingAutoplay& Lacer() {
    static LacingAutoplay lacer;
    return lacer;
}

Vantorra::LaceUpScreen* OpenLacingScreen() {
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    Vantorra::LaceUpScreen* screen = ui != nullptr ? ui->LaceUpScreen() : nullptr;
    return screen != nullptr && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
}

} // namespace

void LacingAutoplay::Install() {
    AutoplayDrivers::Register(DriverName, [](engine::Engine& engine) { Lacer().RunFrame(engine); });
    ReportHooks::Register("lacing", [] { return LacingReport(); });
    // Installed once per process; the level's event lives as long.
    Vantorra::Game::LevelManager::OnFinishLacing.Add([](auto*, auto*) { ++Lacer().finished; });
}

nlohmann::ordered_json LacingAutoplay::LacingReport() {
    const LacingAutoplay& lacer = Lacer();
    return {
        {"eyeletsReached", lacer.furthestStep}, {"lacedUp", lacer.sawLacedUp}, {"finished", lacer.finished}};
}

// Sends nothing when no finger is down, so callers need not check first. The up goes out at the
// last injected place.
void LacingAutoplay::Lift(engine::InputSystem& input) {
    if (fingerDown) input.InjectTouchUp(FingerId, fingerX, fingerY);
    fingerDown = false;
}

void LacingAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr) return;
    using GameState = Vantorra::Game::LevelManager::GameState;
    Vantorra::Game::LevelManager* level = Vantorra::Game::LevelManager::Instance();
    Vantorra::LaceUpScreen* screen = OpenLacingScreen();
    const bool lacing = level != nullptr && level->IsActiveState(GameState::Lacing) && screen != nullptr;
    if (lacing && screen->GetLacesController() != nullptr) {
        // The maximum keeps the best step if a later lace starts counting from a lower one, and
        // sawLacedUp stays true once set.
        furthestStep = std::max(furthestStep, screen->GetLacesController()->CurrentEyeletOrder());
        sawLacedUp = sawLacedUp || screen->GetLacesController()->HasLacedUp();
    }
    if (!lacing || screen->IsCompleting()) {
        // Ends the touch and clears the progress, so the next lacing waits out the full settling
        // time and starts its step timer afresh.
        Lift(*input);
        settle = 0;
        lastStep = -1;
        return;
    }
    Vantorra::EyeletIndicator* current = screen->CurrentIndicator();
    Vantorra::EyeletIndicator* next = screen->NextIndicator();
    Vantorra::LacesController* laces = screen->GetLacesController();
    if (current == nullptr || next == nullptr || laces == nullptr || !current->IsSpawned ||
        !next->IsSpawned) {
        // The finger is not lifted here: if the markers go away during a drag, only the wait
        // restarts, and the drag then continues from the same place.
        settle = 0;
        return;
    }
    if (settle < SettleFrames) {
        ++settle;
        return;
    }

    const int step = laces->CurrentEyeletOrder();
    if (step != lastStep) {
        lastStep = step;
        stepTime = 0.0f;
    }
    // Counts game time on the current step only, since frames spent settling return before this
    // line.
    stepTime += engine::Time::deltaTime();
    if (stepTime > SecondsPerEyelet) {
        // The drag did not arrive (a marker missed the finger): start this eyelet's drag again.
        engine::Log::Warning("Autoplay :: eyelet " + std::to_string(step + 1) +
                             " not reached; dragging again");
        Lift(*input);
        stepTime = 0.0f;
        return;
    }

    if (!fingerDown) {
        // Press the current marker on its side away from the next one: eyelets close together give
        // overlapping markers, and a finger that starts inside the next marker never enters it.
        engine::Vector2 start = screen->RectToScreen(current->TargetPos);
        const engine::Vector2 towards = screen->RectToScreen(next->TargetPos);
        float radius = 0.0f;
        if (engine::RectTransform* rect = current->RectTransform())
            radius = 0.5f * std::min(engine::RectTransformUtility::GetScreenRect(*rect, nullptr).width,
                                     engine::RectTransformUtility::GetScreenRect(*rect, nullptr).height);
        const float ax = start.x - towards.x;
        const float ay = start.y - towards.y;
        const float apart = std::sqrt(ax * ax + ay * ay);
        // Shifts the press by 0.7 of the radius, which stays inside a round marker. With the
        // marker at (100, 100), the next at (100, 200) and radius 40, the press lands at (100,
        // 72). Markers at the same place have no direction to shift in, and the check avoids
        // dividing by zero.
        if (apart > 1e-3f && radius > 0.0f) {
            start.x += ax / apart * radius * 0.7f;
            start.y += ay / apart * radius * 0.7f;
        }
        fingerX = start.x;
        fingerY = start.y;
        input->InjectTouchDown(FingerId, fingerX, fingerY);
        fingerDown = true;
        return;
    }
    const engine::Vector2 target = screen->RectToScreen(next->TargetPos);
    const float dx = target.x - fingerX;
    const float dy = target.y - fingerY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Scales the offset to a 24 pixel step: with dx 60 and dy 80 the distance is 100, so the
    // finger moves by (14.4, 19.2). At 24 pixels or less it lands exactly on the target, which
    // prevents overshoot and a division by zero.
    if (distance > PixelsPerFrame) {
        fingerX += dx * PixelsPerFrame / distance;
        fingerY += dy * PixelsPerFrame / distance;
    } else {
        fingerX = target.x;
        fingerY = target.y;
    }
    input->InjectTouchMove(FingerId, fingerX, fingerY);
}

} // namespace app
