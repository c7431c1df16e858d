#pragma once
// Small helpers on interface graphics.

namespace engine {
class Graphic;
}

namespace Vantorra::UI {

class UIExtensions {
public:
    UIExtensions() = delete;
    /// Keeps the graphic's red, green and blue and gives it `alpha` (0..1); a null graphic is ignored.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
};

} // namespace Vantorra::UI
