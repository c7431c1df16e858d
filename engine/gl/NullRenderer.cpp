/*
 * Keeps canvas layout and a frame counter moving without drawing, and answers every read with
 * empty output.
 */
#include "engine/gl/NullRenderer.h"

#include "engine/ui/Canvas.h"

namespace engine {

void NullRenderer::RenderFrame() {
    Canvas::ForceUpdateCanvases();
    ++frames;
}

bool NullRenderer::ReadFrame(std::vector<Color32>& pixels, int& width, int& height) {
    pixels.clear();
    width = 0;
    height = 0;
    return false;
}

} // namespace engine
