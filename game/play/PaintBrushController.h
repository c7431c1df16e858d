#pragma once
// Forwards the palette's choices (colour, premium paint, brush, size) to the self-centred brush.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Vantorra::Data {
class ColorSetup;
}

namespace Vantorra::Game {

class BrushAccessoryData;
class PremiumPaintAccessoryData;
class SelfCenteredBrush;

class PaintBrushController : public engine::Behaviour {
public:
    /// The brush driven; scene reference.
    engine::Ref<SelfCenteredBrush> brushControl;

    /// The brush driven, or nullptr when none is set. Every call below does nothing without one.
    SelfCenteredBrush* Brush() const { return brushControl.Get(); }

    /// A catalogue colour was chosen.
    void OnColourChanged(const Data::ColorSetup& colorSetup);
    /// A brush model was chosen.
    void OnBrushChanged(const BrushAccessoryData& brushSetup);
    /// A brush size was chosen: radius in world units, per-axis shape scale.
    void OnBrushSizeChanged(float radius, const engine::Vector3& size);
    /// A premium paint was chosen.
    void OnPremiumPaintChanged(const PremiumPaintAccessoryData& data);
    /// Back to the plain metallic and normal finish.
    void SetDefaultPaintSettings();
};

} // namespace Vantorra::Game
