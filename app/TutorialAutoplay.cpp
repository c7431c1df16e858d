/*
 * Drives the tutorial hints during a scripted run and records which ones appeared. One shared
 * guide object serves both the registered per-frame driver and the report callback, so what the
 * frames note is what the report reads. Each frame looks at the active in-game and lace-up
 * screens, notes running hints, taps continue where a popup needs it, then claims or releases the
 * screen for the other drivers.
 */
#include "app/TutorialAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "ui/BoxingTutorialController.h"
#include "ui/CustomShoeTutorialController.h"
#include "ui/InGameScreen.h"
#include "ui/LaceUpScreen.h"
#include "ui/LacingTutorialController.h"
#include "ui/PaintingTutorialController.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace app {

namespace {

TutorialAutoplay& Guide() {
    // Built on the first call and kept until exit, so the frame callback and the report share one
    // seen list and one tap state.
    static TutorialAutoplay guide;
    return guide;
}

// The popup of a hint that waits for its continue button: its canvas is up and takes touches.
bool PopupShowing(const engine::CanvasGroup* popup) {
    // A popup at alpha 0.3 already counts if it is interactable; a null one, or one under an
    // inactive parent, does not.
    return popup != nullptr && popup->gameObject()->activeInHierarchy() && popup->alpha() > 0.0f &&
           popup->interactable();
}

} // namespace

void TutorialAutoplay::Install() {
    AutoplayDrivers::Register(DriverName, [](engine::Engine& engine) { Guide().RunFrame(engine); });
    ReportHooks::Register("tutorials", [] { return TutorialReport(); });
}

nlohmann::ordered_json TutorialAutoplay::TutorialReport() {
    nlohmann::ordered_json recorded = nlohmann::ordered_json::array();
    // Without a game manager or user data, recorded stays an empty array rather than null.
    if (auto* game = Vantorra::Game::GameManager::Instance())
        if (const Vantorra::Game::UserData* user = game->UserData())
            for (const std::string& id : user->CompletedTutorials()) recorded.push_back(id);
    return {{"seen", Guide().seen}, {"recorded", recorded}};
}

void TutorialAutoplay::Note(const std::string& id) {
    // Callers repeat this every frame a hint is active, so the search keeps one entry per id, in
    // first-seen order.
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) return;
    seen.push_back(id);
    engine::Log::Info("autoplay: the " + id + " hint is showing at " + std::to_string(engine::Time::time()) + " s");
}

void TutorialAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    // Returning here skips the claim and release at the end, so the previous frame's claim stands
    // while a tap is busy.
    if (input == nullptr || ui == nullptr || tap.Busy(*input)) return;

    // Recomputed from false each frame, so the claim ends on the first full pass that finds no
    // popup waiting.
    bool waiting = false;
    if (Vantorra::UI::InGameScreen* screen = ui->InGameScreen(); screen != nullptr && screen->isActiveAndEnabled()) {
        if (Vantorra::UI::PaintingTutorialController* painting = screen->paintingTutorial.Get()) {
            if (painting->IsActive()) Note(painting->TutorialId());
            // The hint can be active without its popup; the screen is then left free for painting.
            if (painting->IsActive() && PopupShowing(painting->popupCanvas.Get())) {
                waiting = true;
                tap.Button(*input, painting->continueButton.Get());
            }
        }
        if (Vantorra::UI::CustomShoeTutorialController* custom = screen->customShoeTutorial.Get()) {
            if (custom->IsActive()) {
                Note(Vantorra::UI::CustomShoeTutorialController::TUTORIAL_ID);
                // Set before the alpha test: at alpha 0.5 the screen is already claimed, but
                // nothing is tapped yet.
                waiting = true;
                // Like a player, only once the popup has faded in and could be read.
                if (const engine::CanvasGroup* popup = custom->popupCanvas.Get(); popup && popup->alpha() >= 0.99f)
                    tap.Button(*input, custom->continueButton.Get());
            }
        }
        // Only noted, leaving waiting untouched, because claiming the screen would hold back the
        // driver whose touches end this hint.
        if (Vantorra::UI::BoxingTutorialController* boxing = screen->boxingTutorial.Get(); boxing && boxing->IsActive())
            Note(Vantorra::UI::BoxingTutorialController::BoxingTutorialId);
    }
    if (Vantorra::LaceUpScreen* lacing = ui->LaceUpScreen(); lacing != nullptr && lacing->isActiveAndEnabled())
        if (Vantorra::UI::LacingTutorialController* hint = lacing->lacingTutorial.Get(); hint && hint->IsActive())
            Note(Vantorra::UI::LacingTutorialController::LacingTutorialId);

    // The painter and the others wait while a popup asks for its continue button.
    if (waiting)
        AutoplayDrivers::Claim(DriverName);
    else
        AutoplayDrivers::Release(DriverName);
}

} // namespace app
