#pragma once
// Draws nothing: headless runs without screenshots and tests that do not look at pixels. It still
// runs the interface pass each frame so layout and raycasts see the same state as with a screen.

#include "engine/gl/RenderBackend.h"

namespace engine {

class NullRenderer final : public RenderBackend {
public:
    const char* Name() const override { return "Null"; }
    /// Updates canvases (layout, placement) and counts the frame; draws nothing.
    void RenderFrame() override;
    /// Always false: there is no image.
    bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) override;
    /// Frames "rendered" so far.
    long long frameCount() const { return frames; }

private:
    long long frames = 0;
};

} // namespace engine
