#pragma once
// The settings screen: vibration and sound toggles (stored in the player state, applied to the
// haptics and the mixer), the language button that steps through the shipped languages, the version
// and, from a level, the way back to the store. It opens on top of the screen that asked for it.
//
// A language switch is announced once through the static OnLanguageChanged, after the localisation
// package made the new language current, so every listener reads the new terms.

#include "ui/SettingsScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace Vantorra::UI {

class SettingsButtonElement;

class SettingsScreen : public Kestrion::UI::UIScreen<SettingsScreenData> {
public:
    using OnLanguageChangedDelegate = engine::Event<>;
    /// Raised after the language button made another language current.
    static inline OnLanguageChangedDelegate OnLanguageChanged;
    /// The version label's format; {0} is the application version.
    static constexpr const char* versionFormat = "v{0}";

    // Set by the layout.
    engine::Ref<engine::Text> versionLabel;
    engine::Ref<engine::Button> returnToStoreButton;
    engine::Ref<SettingsButtonElement> vibrationToggle;
    engine::Ref<SettingsButtonElement> sfxToggle;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    bool OpenOnTopDefault() const override { return true; }

    using UIScreen::Load;
    /// Shows the version and both stored toggle values, enables the return-to-store button only when
    /// `data.CanReturnToShop`, then opens the screen.
    void Load(SettingsScreenData data, bool openOnTop) override;

    /// Return-to-store button: closes the screen, then the game manager goes to the store.
    void OnPressGoToStore();
    /// Language button: makes the next language current (wrapping; an unknown current language
    /// yields the first), relabels both toggles, then raises OnLanguageChanged. Nothing happens with
    /// no languages.
    void OnPressLanguage();

    /// The language after `current` in `languages`: wraps to the first, the first when `current` is
    /// not listed, empty when the list is.
    static std::string NextLanguage(const std::vector<std::string>& languages, const std::string& current);

    void Refocus(Kestrion::UI::IViewState* fromState) override;
    void OnEnable() override;
    void OnDisable() override;

    const SettingsScreenData& ScreenData() const { return screenData; }

private:
    void OnVibrationToggled(bool isOn);
    void OnSfxToggled(bool isOn);
    void ApplyStoredToggles();

    SettingsScreenData screenData;
    engine::EventToken vibrationToken = 0;
    engine::EventToken sfxToken = 0;
};

} // namespace Vantorra::UI
