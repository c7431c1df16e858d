/*
 * Fills a colour swatch from its record and passes a press on to the tray through the callback
 * given to Load, unless the record is locked.
 */
#include "ui/ColorTrayButton.h"

#include "engine/paint/PaletteColour.h"

namespace Vantorra::UI {

void ColorTrayButton::Load(std::shared_ptr<Data::ColorSetup> newValue, Callback callback,
                           const std::string& itemName, bool selected) {
    TrayButton::Load(newValue, std::move(callback), itemName, selected);
    const Data::ColorSetup* record = Value();
    isLocked = record != nullptr && record->isLocked;
    // Without a record the swatch counts as unlocked and turns white.
    colour = record != nullptr ? record->Color() : engine::Color::white();
    if (engine::GameObject* lockObject = lockIcon.Get()) lockObject->SetActive(isLocked);
    // Only the drawn image hides a locked colour; the palette component and Colour() still carry
    // the real one.
    if (engine::Image* swatch = colorImage.Get()) swatch->SetColor(isLocked ? engine::Color(1, 1, 1, 1) : colour);
    if (engine::PaletteColour* palette = colorComponent.Get()) palette->SetColor(colour);
}

void ColorTrayButton::ToggleSelected(bool selected, bool immediate) {
    TrayButton::ToggleSelected(selected, immediate);
    if (engine::GameObject* container = selectedContainer.Get()) container->SetActive(selected);
}

void ColorTrayButton::OnPressSelect() {
    if (isLocked) return;
    OnPressInvokeCallback();
}

} // namespace Vantorra::UI
