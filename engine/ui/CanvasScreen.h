#pragma once
// The size of the screen the interface is laid out for. The renderer sets it when the window or
// offscreen surface is created or resized; tests set it directly. Kept here (not in the renderer) so
// the interface layer builds and runs headless without any graphics code.

namespace engine {

class CanvasScreen {
public:
    /// Screen width in pixels (default 1080).
    static int width() { return screenWidth; }
    /// Screen height in pixels (default 1920).
    static int height() { return screenHeight; }
    /// Sets the screen size in pixels (values below 1 become 1) and re-places every canvas at once.
    static void SetSize(int newWidth, int newHeight);
    /// Dots per inch of the screen, for physical-size scaling; 0 when unknown (default 0).
    static float dpi() { return screenDpi; }
    static void SetDpi(float value) { screenDpi = value < 0 ? 0 : value; }

private:
    static inline int screenWidth = 1080;
    static inline int screenHeight = 1920;
    static inline float screenDpi = 0;
};

} // namespace engine
