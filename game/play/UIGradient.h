#pragma once
// A UI rectangle filled with a vertical two-colour gradient (first colour at the top, second at the
// bottom), multiplied by the graphic's colour. Colours are set from code; Refresh redraws.

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Vantorra::Game {

class UIGradient : public engine::Graphic {
public:
    /// Top colour.
    engine::Color color1 = engine::Color::white();
    /// Bottom colour.
    engine::Color color2 = engine::Color::white();

    /// Sets both colours and redraws.
    void SetColours(const engine::Color& top, const engine::Color& bottom);
    /// Redraws after the colours were changed directly.
    void Refresh() { SetVerticesDirty(); }

    /// The rectangle as one quad, top corners in color1, bottom corners in color2.
    void PopulateMesh(engine::UIMesh& mesh) const override;
};

} // namespace Vantorra::Game
