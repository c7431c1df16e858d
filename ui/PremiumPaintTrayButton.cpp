#include "ui/PremiumPaintTrayButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

void PremiumPaintTrayButton::Awake() {
    AccessoryTrayButton::Awake();
    // The settings screen that announces a language switch is not part of the game yet; the label is
    // recomputed on every Load instead.
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log::Warning("[PremiumPaintTrayButton]:: SettingsScreen.OnLanguageChanged not available; skipped");
    }
}

void PremiumPaintTrayButton::Load(std::shared_ptr<Game::PremiumPaintAccessoryData> newValue, Callback callback,
                                  const std::string& itemName, bool selected) {
    AccessoryTrayButton::Load(std::move(newValue), std::move(callback), itemName, selected);
    OnLanguageChanged();
}

void PremiumPaintTrayButton::OnLanguageChanged() {
    engine::Text* text = label.Get();
    const Game::PremiumPaintAccessoryData* paint = Value();
    if (text == nullptr || paint == nullptr) return;
    text->SetText(paint->IsViewable() ? Game::PremiumPaintAccessoryData::GetLabelFromType(paint->paintType)
                                      : std::string());
}

} // namespace Vantorra::UI
