#pragma once
// The consent screen: a privacy link, an agreement toggle and an accept button that is usable only
// while the toggle is on. Accepting gives consent for analytics and ads, forwards it to the services
// and starts the ad units. No game operation opens it; a scene may make it the first screen.

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Vantorra::UI {

class ConsentScreen : public Kestrion::UI::UIScreen<> {
public:
    // Set by the layout.
    engine::Ref<engine::Button> acceptButton;

    using UIScreen::Load;
    /// Opens with the accept button off until the agreement toggle is switched on.
    void Load(bool openOnTop) override;
    /// Opens the game's privacy address (http or https only) through the URL opener.
    void OnPressPrivacyLink();
    /// The agreement toggle's change: the accept button follows it.
    void OnToggleChanged(bool isEnabled);
    /// Gives consent for both, forwards it, starts the ad units and closes.
    void OnPressAccept();
};

} // namespace Vantorra::UI
