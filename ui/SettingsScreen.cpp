/*
 * Carries the stored vibration and sound settings to their toggles and the player's presses back
 * to storage, and steps through the languages. Load fills the toggles; while the screen is
 * enabled, each toggle's event leads to a handler that stores the new value. The player state is
 * looked up at each use because it may be missing: reads then fall back to on, and a write that
 * finds nowhere to go logs an error.
 */
#include "ui/SettingsScreen.h"

#include "game/play/SoundManager.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "ui/DebugMenuScreen.h"
#include "ui/SettingsButtonElement.h"
#include "ui/UIManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorra::UI {

namespace {

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

} // namespace

void SettingsScreen::Load(SettingsScreenData data, bool openOnTop) {
    // Copied before the final line moves data into the base Load, so ScreenData() keeps the
    // values.
    screenData = data;
    if (engine::Text* label = versionLabel.Get())
        label->SetText(engine::Format(versionFormat, engine::Application::version()));
    ApplyStoredToggles();
    if (engine::Button* button = returnToStoreButton.Get()) button->SetInteractable(data.CanReturnToShop);
    UIScreen::Load(std::move(data), openOnTop);
}

void SettingsScreen::ApplyStoredToggles() {
    Game::UserData* user = Player();
    // SetToggle raises no event, so showing the stored values does not write them back.
    if (SettingsButtonElement* toggle = vibrationToggle.Get()) toggle->SetToggle(user ? user->EnableVibration() : true);
    if (SettingsButtonElement* toggle = sfxToggle.Get()) toggle->SetToggle(user ? user->EnableSFX() : true);
}

void SettingsScreen::OnEnable() {
    UIScreen::OnEnable();
    engine::Ref<SettingsScreen> self = this;
    // A nonzero token means the handler is already attached; adding it again would store each
    // press twice.
    if (SettingsButtonElement* toggle = vibrationToggle.Get(); toggle != nullptr && vibrationToken == 0)
        vibrationToken = toggle->OnToggleButtonPressed.Add([self](bool isOn) {
            if (SettingsScreen* screen = self.Get()) screen->OnVibrationToggled(isOn);
        });
    if (SettingsButtonElement* toggle = sfxToggle.Get(); toggle != nullptr && sfxToken == 0)
        sfxToken = toggle->OnToggleButtonPressed.Add([self](bool isOn) {
            if (SettingsScreen* screen = self.Get()) screen->OnSfxToggled(isOn);
        });
}

void SettingsScreen::OnDisable() {
    if (SettingsButtonElement* toggle = vibrationToggle.Get(); toggle != nullptr && vibrationToken != 0)
        toggle->OnToggleButtonPressed.Remove(vibrationToken);
    if (SettingsButtonElement* toggle = sfxToggle.Get(); toggle != nullptr && sfxToken != 0)
        toggle->OnToggleButtonPressed.Remove(sfxToken);
    // Cleared even when a toggle is gone, so that the next enable subscribes afresh.
    vibrationToken = 0;
    sfxToken = 0;
}

void SettingsScreen::OnVibrationToggled(bool isOn) {
    if (Game::UserData* user = Player())
        user->SetVibrationEnabled(isOn);
    else
        engine::Log::Error("SettingsScreen: no player state; the vibration setting is not stored");
}

void SettingsScreen::OnSfxToggled(bool isOn) {
    // The sound manager takes the change when there is one; the player state is written directly
    // only in its absence, so a press goes to one of them and not both.
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
        sound->SetSFXEnabled(isOn);
    else if (Game::UserData* user = Player())
        user->SetSFXEnabled(isOn);
    else
        engine::Log::Error("SettingsScreen: no player state; the sound setting is not stored");
}

std::string SettingsScreen::NextLanguage(const std::vector<std::string>& languages, const std::string& current) {
    // For the list A, B, C: B gives C, C wraps to A, and an unlisted X gives A. A list of one
    // returns its only entry even when that is already current.
    if (languages.empty()) return {};
    auto it = std::find(languages.begin(), languages.end(), current);
    if (it == languages.end()) return languages.front();
    ++it;
    return it == languages.end() ? languages.front() : *it;
}

void SettingsScreen::OnPressLanguage() {
    const std::vector<std::string> languages = engine::LocalizationManager::Languages();
    const std::string next = NextLanguage(languages, engine::LocalizationManager::CurrentLanguage());
    if (next.empty()) {
        engine::Log::Warning("SettingsScreen: no languages to switch between");
        return;
    }
    engine::LocalizationManager::SetCurrentLanguage(next);
    // Runs after the switch so that the captions are fetched in the new language, and before the
    // event, so this screen's toggles are up to date when other listeners run.
    ApplyStoredToggles();
    OnLanguageChanged.Raise();
}

void SettingsScreen::OnPressGoToStore() {
    CloseSelf();
    if (Game::GameManager* game = Game::GameManager::Instance()) game->GoToStore();
}

void SettingsScreen::Refocus(Kestrion::UI::IViewState* fromState) {
    UIScreen::Refocus(fromState);
    UIManager* ui = UIManager::Instance();
    DebugMenuScreen* debug = ui ? ui->DebugMenuScreen() : nullptr;
    // The null test comes first because a missing debug screen would otherwise compare equal to a
    // null fromState. Returning from the debug screen without a reset leaves this screen open.
    if (debug != nullptr && fromState == debug && DebugMenuScreen::JustResetProgress()) {
        CloseSelf();
        if (Game::GameManager* game = Game::GameManager::Instance()) game->GoToStore();
    }
}

} // namespace Vantorra::UI
