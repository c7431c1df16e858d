/*
 * Changes a graphic's opacity by reading its colour, replacing one channel and writing it back.
 */
#include "ui/UIExtensions.h"

#include "engine/ui/Graphic.h"

namespace Vantorra::UI {

void UIExtensions::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    engine::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

} // namespace Vantorra::UI
