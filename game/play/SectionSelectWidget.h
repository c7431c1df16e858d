#pragma once
// The small on-screen widget at the brush that fills while a section is held and shows the paint
// colour. The UI registry holds it; the game manager shows it in the level and hides it in the store.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace Vantorra::UI {

class SectionSelectWidget : public engine::Behaviour {
public:
    /// Seconds of a fade in or out.
    static constexpr float FadeTime = 0.1f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Filled images that show the hold progress.
    std::vector<engine::Ref<engine::Image>> fillProgressImages;
    /// Swatch showing the paint colour.
    engine::Ref<engine::Image> colourImage;
    /// When false the swatch keeps its own colour.
    bool setColourToSelected = true;

    /// Hold progress 0..1 (clamped by the images) on every fill image.
    void SetProgress(float progress);
    /// Shows `selectedColor` on the swatch (when setColourToSelected).
    void SetColour(const engine::Color& selectedColor);
    /// Stops running fades and fades the group to alpha 1 over FadeTime.
    void FadeIn();
    /// Stops running fades and fades the group to alpha 0 over FadeTime.
    void FadeOut();
};

} // namespace Vantorra::UI
