/*
 * Both sides are stored before the canvases update, so the layout can't mix old and new.
 */
#include "engine/ui/CanvasScreen.h"

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScreen::SetSize(int newWidth, int newHeight) {
    screenWidth = newWidth < 1 ? 1 : newWidth;
    screenHeight = newHeight < 1 ? 1 : newHeight;
    Canvas::ForceUpdateCanvases();
}

} // namespace engine
