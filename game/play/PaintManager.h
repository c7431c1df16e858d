#pragma once
// The palette: one palette colour object per catalogue colour (what the shoe's paint counters count
// against), and the hand-over of the trays' choices (colour, premium paint, brush, size) to the brush
// and the selection widget.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class PaletteColour;
class Transform;
} // namespace engine

namespace Vantorra::Data {
class ColorLibrary;
class ColorSetup;
} // namespace Vantorra::Data

namespace Vantorra::Game {

class BrushAccessoryData;
class PaintBrushController;
class PremiumPaintAccessoryData;
class SectionSelector;
class SelfCenteredBrush;

class PaintManager : public engine::Behaviour {
public:
    engine::Ref<SectionSelector> sectionSelector;
    engine::Ref<PaintBrushController> paintBrushController;
    /// Parent of the palette colour objects (rebuilt by every Load).
    engine::Ref<engine::Transform> colourParent;
    /// The colours offered; the content manager's colour library when unset.
    std::shared_ptr<Data::ColorLibrary> colorLibrary;

    /// Hands the brush to the selector.
    void Start() override;

    /// Start of painting: the palette colours, then the brush.
    void Load();
    /// Leaving the level while painting: the brush lets go of the selection event and its sound, and
    /// selection stops. The palette colours stay until the next Load. Safe to call at any time.
    void Unload();
    /// Rebuilds one palette colour object per colour of the colour library, in library order. A
    /// duplicate id is a content error: it is logged and the colours after it are not created.
    void LoadColours();
    /// The palette colour object of a colour id, or null.
    engine::PaletteColour* GetColourById(const std::string& id) const;

    /// Tray handlers.
    void ColorChanged(const Data::ColorSetup& colorSetup);
    void PremiumPaintChosen(const PremiumPaintAccessoryData& paintData);
    void BrushChanged(const BrushAccessoryData& newBrushSetup);
    /// Radius in world units, per-axis shape scale.
    void OnBrushSizeChange(float radius, const engine::Vector3& size);
    /// Turns selection and the brush's per-frame work on or off (the painting tutorial).
    void SetBrushControls(bool isEnabled);
    /// Back to the plain metallic and normal finish.
    void SetDefaultPaintSettings();

    /// Whether the current paint is a premium paint.
    bool UsingPremiumPaint() const { return usingPremiumPaint; }
    /// The paint brush controller's brush, or null.
    SelfCenteredBrush* Brush() const;
    SectionSelector* GetSectionSelector() const { return sectionSelector.Get(); }
    /// Number of palette colour objects.
    std::size_t ColourCount() const { return colours.size(); }

private:
    std::unordered_map<std::string, engine::Ref<engine::PaletteColour>> colours;
    bool usingPremiumPaint = false;
    /// The trays' and size buttons' events, heard from the first frame until destruction.
    std::vector<engine::Subscription> traySubscriptions;
};

} // namespace Vantorra::Game
