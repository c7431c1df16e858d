/*
 * Drives the spinner and the button from one flag in opposite senses, skipping whichever reference
 * is unset, and clears that flag's effect on each enable.
 */
#include "ui/ShareScreenshotButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Vantorra::UI {

void ShareScreenshotButton::OnEnable() {
    SetLoadingState(false);
}

void ShareScreenshotButton::SetLoadingState(bool isLoading) {
    if (engine::GameObject* icon = loadingIcon.Get()) icon->SetActive(isLoading);
    if (engine::Button* button = shareButton.Get()) button->SetInteractable(!isLoading);
}

} // namespace Vantorra::UI
