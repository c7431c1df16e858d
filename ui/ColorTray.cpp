/*
 * Fills the colour tray from the catalogue on each load and drops its selected swatch when a
 * premium paint is picked elsewhere.
 */
#include "ui/ColorTray.h"

#include "ui/PremiumPaintTray.h"

#include "game/state/ColorLibrary.h"

namespace Vantorra::UI {

void ColorTray::Load() {
    ToolTray::Load();
    auto* content = Data::ContentManager::Instance();
    Data::ColorLibrary* library = content != nullptr ? content->ColorLibrary() : nullptr;
    if (library == nullptr) engine::Log::Warning("[ColorTray]:: no colour library; the tray stays empty");
    Setup(library != nullptr ? library->Content() : DataList{}, true);
    // Load may run more than once, but the flag keeps it to a single subscription.
    if (!isInit) {
        isInit = true;
        premiumPaintChosen = engine::Subscription(
            PremiumPaintTray::SelectionChanged,
            [this](const Game::PremiumPaintAccessoryData& record) { OnPremiumPaintChosen(record); });
    }
}

void ColorTray::OnPremiumPaintChosen(const Game::PremiumPaintAccessoryData&) {
    if (ColorTrayButton* button = Selected()) {
        button->Deselect();
        selected = nullptr;
    }
}

// The listener captures this, so it must not outlive the tray.
void ColorTray::OnDestroy() { premiumPaintChosen = engine::Subscription(); }

} // namespace Vantorra::UI
