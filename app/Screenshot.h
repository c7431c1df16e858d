#pragma once
// Writes a rendered frame to a PNG file for --screenshot.

#include "engine/math/Color32.h"

#include <string>
#include <vector>

namespace engine {
class RenderBackend;
}

namespace app {

class Screenshot {
public:
    /// Encodes `pixels` (bottom row first, as frames are read back) and writes them to `path`
    /// through a temporary file renamed over it, so a failed write never leaves half a file.
    /// False with a readable reason in `error`.
    static bool WritePng(const std::string& path, const std::vector<engine::Color32>& pixels, int width,
                         int height, std::string& error);
    /// Reads the last frame of `backend` and writes it; false (with the reason) when the backend
    /// keeps no image or the file cannot be written.
    static bool Capture(engine::RenderBackend& backend, const std::string& path, std::string& error);
    /// Draws the current scene once offscreen (EGL, no display needed) at `width` x `height` and
    /// writes it; false (with the reason) when no offscreen GL context can be made.
    static bool CaptureOffscreen(int width, int height, const std::string& path, std::string& error);
    /// Draws the current scene once offscreen at `width` x `height` into `pixels` (bottom row
    /// first); false (with the reason) when no offscreen GL context can be made. A context of its
    /// own each call, so it can run between frames of a headless run.
    static bool RenderOffscreen(int width, int height, std::vector<engine::Color32>& pixels, std::string& error);
};

} // namespace app
