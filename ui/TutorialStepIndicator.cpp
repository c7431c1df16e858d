/*
 * Checks a dot's references at wake, then picks its sprite by comparing the step on show with its
 * own.
 */
#include "ui/TutorialStepIndicator.h"

#include "ui/MissingReferenceError.h"

#include "engine/ui/Image.h"

namespace Vantorra::UI {

void TutorialStepIndicator::Awake() {
    constexpr const char* owner = "TutorialStepIndicator";
    MissingReferenceError::Require(static_cast<bool>(indicatorImage), "indicatorImage", owner);
    MissingReferenceError::Require(activeSprite != nullptr && inactiveSprite != nullptr, "activeSprite", owner);
}

void TutorialStepIndicator::ToggleIndicator(int currentStep) {
    // A dot with step 2 is active for 2 and inactive for 1 or 3.
    if (engine::Image* image = indicatorImage.Get()) image->SetSprite(currentStep == step ? activeSprite : inactiveSprite);
}

} // namespace Vantorra::UI
