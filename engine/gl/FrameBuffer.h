#pragma once
// An offscreen colour + depth target: an RGBA8 texture and a 24-bit depth renderbuffer on one FBO.
// The renderer draws each frame into one of these and reads pixels back from it (screenshots,
// render textures, tests); a window then gets a blit of it.

#include "engine/math/Color32.h"

#include <vector>

namespace engine {

class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    /// (Re)allocates for `width` x `height` pixels (at least 1 x 1) when the size changed; the
    /// contents are undefined afterwards. False when the driver reports the FBO incomplete.
    bool Ensure(int width, int height);
    /// Binds the FBO for drawing and reading.
    void Bind() const;
    /// Copies the colour image into `out`, bottom row first (GL's row order matches ours).
    void ReadPixels(std::vector<Color32>& out) const;
    /// Drops the GL objects (with the context current).
    void Release();

    /// Allocated size in pixels (0 before Ensure).
    int width() const { return w; }
    int height() const { return h; }
    /// GL names of the colour texture and the framebuffer (0 before Ensure).
    unsigned colorTexture() const { return color; }
    unsigned id() const { return fbo; }

private:
    unsigned fbo = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int w = 0;
    int h = 0;
};

} // namespace engine
