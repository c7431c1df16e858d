#pragma once
// The free-style hint: a title and a line of text in a popup, shown for the player's first design
// without a reference while the first-time screens are on. Recorded as seen when it starts (by the
// in-game screen) and again at its continue button.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace Vantorra::UI {

class CustomShoeTutorialController : public engine::Behaviour {
public:
    static inline const std::string TUTORIAL_ID = "CustomShoeTutorial";
    /// Colour markup around the translated title.
    static inline const std::string TitleColourOpen = "<color=#CE13CF>";
    static inline const std::string TitleColourClose = "</color>";

    engine::Ref<engine::CanvasGroup> tutorialCanvas;
    engine::Ref<engine::CanvasGroup> popupCanvas;
    engine::Ref<engine::Text> tutorialTitleText;
    engine::Ref<engine::Text> tutorialDescText;
    /// The popup's continue button, whose press the layout binds to OnContinueButtonPressed.
    engine::Ref<engine::Button> continueButton;
    /// Seconds of the fades, and before the fade in and the fade out start.
    float fadeInOutTime = 0.66f;
    float fadeInDelay = 0.0f;
    float fadeOutDelay = 0.0f;

    /// Throws MissingReferenceError ("No <field> assigned to CustomShoeTutorialController object.")
    /// for the first missing reference; a hint that failed here never shows.
    void Awake() override;
    /// Shows the popup unless the first-time screens are off or the player has seen it.
    void TriggerTutorial();
    /// The continue button: recorded as seen, fades out, then the canvas is deactivated.
    void OnContinueButtonPressed();
    /// Closing the screen ends the hint: its fades stop and the canvas goes.
    void OnDisable() override;

    bool IsActive() const { return isActive; }

private:
    bool awake = false;
    bool isActive = false;
};

} // namespace Vantorra::UI
