/*
 * Makes one share of a finished design and one visit to the settings screen, and opens screens by
 * name for the scripted taps. Each frame lifts a pressed finger first, then runs the share step;
 * the settings step gets only the frames that the share leaves free and in which no pause is
 * running. Both steps keep their progress in members and claim AutoplayDrivers while they work, so
 * each path that marks one of them done also releases the claim.
 */
#include "app/SystemAutoplay.h"

#include "services/publisher/PLGDPR.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "app/ScriptedTaps.h"
#include "content/ui/ResultScreensLayout.h"
#include "game/state/LevelLibrary.h"
#include "services/sharing/ShareImage.h"
#include "ui/ConsentScreen.h"
#include "ui/DebugMenuScreen.h"
#include "ui/GameCompleteScreen.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "services/sharing/SharingManager.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/SettingsButtonElement.h"
#include "ui/SettingsScreen.h"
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

namespace UI = Vantorra::UI;

Vantorra::Game::UserData* Player() {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

} // namespace

void SystemAutoplay::Install() {
    auto visitor = std::make_shared<SystemAutoplay>();
    // These counters are static because the report callback captures nothing; zeroing them here
    // makes the report start afresh with each install.
    settingsOpened = 0;
    soundToggles = 0;
    AutoplayDrivers::Register(DriverName, [visitor](engine::Engine& engine) { visitor->RunFrame(engine); });
    ScriptedTaps::Opener = OpenForTour;
    ReportHooks::Register("settings", []() -> nlohmann::ordered_json {
        Vantorra::Game::UserData* user = Player();
        nlohmann::ordered_json out;
        out["opened"] = settingsOpened;
        out["soundToggles"] = soundToggles;
        // Null rather than false when there is no user data, which keeps an unknown setting apart
        // from one that is switched off.
        out["sfxEnabled"] = user ? nlohmann::ordered_json(user->EnableSFX()) : nlohmann::ordered_json(nullptr);
        out["vibrationEnabled"] = user ? nlohmann::ordered_json(user->EnableVibration()) : nlohmann::ordered_json(nullptr);
        return out;
    });
    ReportHooks::Register("shared", []() -> nlohmann::ordered_json {
        Vantorra::Sharing::SharingManager* sharing = Vantorra::Sharing::SharingManager::Instance();
        // The entry is null until a share has been counted, so a report without a share names no
        // file or picture.
        if (sharing == nullptr || sharing->ShareCount() == 0) return nullptr;
        nlohmann::ordered_json out;
        out["file"] = Vantorra::Sharing::SharingManager::SharedImagePath();
        out["picture"] = sharing->LastSharedPicture();
        out["count"] = sharing->ShareCount();
        return out;
    });
}

bool SystemAutoplay::OpenForTour(const std::string& name) {
    UI::UIManager* ui = UI::UIManager::Instance();
    Kestrion::UI::UIView* top = ui && ui->ScreenManager() ? ui->ScreenManager()->CurrentView() : nullptr;
    // Requires the fully opened main menu on top. False is not final: ScriptedTaps asks again
    // every frame, so an entry listed early waits here until the menu is back.
    if (top == nullptr || top != ui->MainMenuScreen() || !top->HasFinishedOpening()) return false;
    if (name == "ConsentScreen" && ui->ConsentScreen()) {
        ui->ConsentScreen()->Load();
    } else if (name == "GameCompleteScreen" && ui->GameCompleteScreen()) {
        ui->GameCompleteScreen()->Load();
    } else if (name == "PrivacyPanel") {
        // The publisher's privacy panel, as a player where the privacy rules apply first sees it.
        Pellora::PLGDPR* panel = engine::FindObjectOfType<Pellora::PLGDPR>();
        if (panel == nullptr) return false;
        panel->ShowGDPR();
    } else if (name == "DebugMenuScreen" && ui->DebugMenuScreen()) {
        ui->DebugMenuScreen()->Load();
    } else if (name == "share") {
        // The first completed design, on its share card (held on screen by the tour's stop point).
        Vantorra::Game::UserData* user = Player();
        Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
        // The emptiness checks here and on Designs must precede the front() calls, which are
        // undefined on an empty container.
        if (user == nullptr || game == nullptr || user->GetCompletedLevels().empty()) return false;
        const auto& level = user->GetCompletedLevels().front();
        if (level.Designs.empty()) return false;
        const auto* data = game->LevelLibrary() ? game->LevelLibrary()->GetLevelFromId(level.LevelID) : nullptr;
        // The result of the share itself is returned, so the script moves on only once the share
        // was accepted.
        return UI::ShareImage::ShareDesign(data, level.Designs.front().DesignID, level.Designs.front().BoxId);
    } else {
        return false;
    }
    return true;
}

void SystemAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    // Lifting comes before the share step, which returns early while it waits and would otherwise
    // leave the finger down.
    if (input == nullptr || tap.Lift(*input)) return;
    // The share watches (and holds the level-complete screen) through the pause after a tap.
    if (RunShare(*input) || tap.Busy(*input)) return;
    RunSettings(*input);
}

// True means the share owns this frame and the settings step must not run; false lets the frame go
// on, either because it is not yet time to share or because the share is over.
bool SystemAutoplay::RunShare(engine::InputSystem& input) {
    if (shareDone) return false;
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::LevelCompleteScreen* complete = ui ? ui->LevelCompleteScreen() : nullptr;
    Kestrion::UI::UIView* top = ui && ui->ScreenManager() ? ui->ScreenManager()->CurrentView() : nullptr;
    Vantorra::Sharing::SharingManager* sharing = Vantorra::Sharing::SharingManager::Instance();
    if (complete == nullptr || sharing == nullptr) return false;
    if (!sharePressed) {
        if (top != complete || !complete->IsActiveView() || !complete->TallyFinished() || complete->IsEnding())
            return false;
        // The bonus video goes first (the share would switch its button off meanwhile): share once it
        // was collected, or when no video is offered at all.
        engine::Transform* bonus = complete->transform()->Find(Vantorra::Content::ResultScreensLayout::ClaimBonusPath);
        const bool bonusOffered = bonus != nullptr && bonus->gameObject()->activeInHierarchy();
        if (bonusOffered && !complete->BonusCollected()) return false;
        // Tested before claiming, so the other drivers are not held back for a button that cannot
        // be pressed yet.
        if (!AutoplayTap::Pressable(complete->shareButton.Get())) return false;
        // Ahead of the footer's continue press in this very frame (this driver runs first).
        AutoplayDrivers::Claim(DriverName);
        if (tap.Button(input, complete->shareButton.Get())) {
            engine::Log::Info("autoplay: sharing the design");
            // Set only when the press was accepted; otherwise the claim stays and the next frame
            // tries again.
            sharePressed = true;
        }
        return true;
    }
    // Counts from the frame after the press, pauses included, since this step runs ahead of the
    // Busy check.
    ++shareFrames;
    // Either a counted share or the timeout ends the wait. Without the timeout, a share that never
    // completes would keep the claim and block the settings visit for good.
    if (sharing->ShareCount() > 0 || shareFrames > ShareTimeoutFrames) {
        if (sharing->ShareCount() == 0) engine::Log::Warning("autoplay: the share did not end; going on");
        shareDone = true;
        AutoplayDrivers::Release(DriverName);
        // False in the same frame, so the settings step may start without losing one.
        return false;
    }
    return true;
}

void SystemAutoplay::RunSettings(engine::InputSystem& input) {
    if (settings == Settings::Done) return;
    // The limit covers the whole visit, not one step: the count is not reset when a failed opening
    // goes back to NotOpened. Waiting for the first chance to open is not counted.
    if (settings != Settings::NotOpened && ++settingsFrames > ShareTimeoutFrames) {
        engine::Log::Warning("autoplay: the settings visit did not finish; going on");
        // Giving up is final, and the claim has to go with it or the other drivers would stay
        // held.
        settings = Settings::Done;
        AutoplayDrivers::Release(DriverName);
        return;
    }
    UI::UIManager* ui = UI::UIManager::Instance();
    if (ui == nullptr || ui->ScreenManager() == nullptr) return;
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    Kestrion::UI::UIView* top = ui->ScreenManager()->CurrentView();
    UI::SettingsScreen* screen = ui->SettingsScreen();
    UI::MainMenuScreen* menu = ui->MainMenuScreen();
    if (screen == nullptr || menu == nullptr || top == nullptr || !top->HasFinishedOpening()) return;
    switch (settings) {
    case Settings::NotOpened:
        if (game == nullptr || !game->IsSceneSetToStore() || game->LevelInProgress() || top != menu) {
            // A pop-up of the store's chain came first: the others answer it.
            AutoplayDrivers::Release(DriverName);
            return;
        }
        // The store's other visitors would leave the menu at once: hold it until settings is done.
        AutoplayDrivers::Claim(DriverName);
        if (tap.Button(input, AutoplayTap::Find(menu->transform(), "SettingsButton")))
            settings = Settings::Opening;
        return;
    case Settings::Opening:
        // The press went nowhere (the menu is still on top after the pause): press again.
        if (top == menu) settings = Settings::NotOpened;
        if (top != screen) return;
        // Counted once per visit, because the state leaves Opening right here.
        ++settingsOpened;
        settings = Settings::SoundOff;
        // The screen is known to be on top, so the first toggle press can be made in this same
        // frame.
        [[fallthrough]];
    case Settings::SoundOff:
    case Settings::SoundOn: {
        if (top != screen) return;
        UI::SettingsButtonElement* sound = screen->sfxToggle.Get();
        if (sound != nullptr && tap.Button(input, sound->button.Get())) {
            ++soundToggles;
            // The same button is pressed twice: SoundOff leads to SoundOn, SoundOn to Closing, so
            // a completed visit adds 2 to soundToggles. A press that is not accepted leaves both
            // the state and the count alone.
            settings = settings == Settings::SoundOff ? Settings::SoundOn : Settings::Closing;
        }
        return;
    }
    case Settings::Closing:
        if (top != screen) return;
        if (tap.Button(input, AutoplayTap::Find(screen->transform(), "Card/CloseButton"))) {
            settings = Settings::Done;
            // Released only after the close press is accepted, so no other driver acts while the
            // visit is still under way.
            AutoplayDrivers::Release(DriverName);
        }
        return;
    case Settings::Done:
        return;
    }
}

} // namespace app
