#pragma once
// A premium paint in the premium-paint tray, labelled with its localised paint kind.

#include "ui/AccessoryTrayButton.h"

#include "game/state/PremiumPaintAccessoryData.h"

namespace engine {
class Text;
} // namespace engine

namespace Vantorra::UI {

class PremiumPaintTrayButton : public AccessoryTrayButton<PremiumPaintTrayButton, Game::PremiumPaintAccessoryData> {
public:
    static constexpr const char* TypeName = "PremiumPaintTrayButton";

    /// The paint kind's name. Optional.
    engine::Ref<engine::Text> label;

    const Game::PremiumPaintAccessoryData* PaintData() const { return Value(); }

    void Awake() override;
    void Load(std::shared_ptr<Game::PremiumPaintAccessoryData> newValue, Callback callback,
              const std::string& itemName, bool selected) override;
    /// Relabels for the current language: the kind's name when viewable, else empty.
    void OnLanguageChanged();
};

} // namespace Vantorra::UI
