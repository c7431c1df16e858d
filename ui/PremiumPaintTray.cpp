/*
 * Fills the tray with the library's premium paints and listens to ColorTray's static event, so a
 * colour pick reaches this tray without a pointer to the colour tray.
 */
#include "ui/PremiumPaintTray.h"

#include "ui/ColorTray.h"

#include "game/state/AccessoriesLibrary.h"

namespace Vantorra::UI {

void PremiumPaintTray::Load() {
    ToolTray::Load();
    auto* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* library = content != nullptr ? content->AccessoriesLibrary() : nullptr;
    Setup(library != nullptr ? library->PremiumPaintAccessoryData() : DataList{}, false);
    // Load can run again, so the flag keeps the tray to one listener, held until OnDestroy.
    if (!isInit) {
        isInit = true;
        colourChosen = engine::Subscription(ColorTray::SelectionChanged,
                                            [this](const Data::ColorSetup& record) { OnColourChosen(record); });
    }
}

void PremiumPaintTray::OnColourChosen(const Data::ColorSetup&) {
    if (PremiumPaintTrayButton* button = Selected()) {
        button->Deselect();
        selected = nullptr;
    }
}

void PremiumPaintTray::OnDestroy() { colourChosen = engine::Subscription(); }

} // namespace Vantorra::UI
