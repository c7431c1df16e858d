#pragma once
// A current-able OpenGL context: an SDL window's (desktop GL 3.3 core, or GLES 3 on phones) or an
// EGL surfaceless one without any display. The renderer draws into its own framebuffers and asks
// the context only to become current and to show a finished frame.

#include <string>

namespace engine {

class GLContext {
public:
    virtual ~GLContext();

    /// Makes the context current on the calling thread; false when the platform refused.
    virtual bool MakeCurrent() = 0;
    /// Shows the default framebuffer's back buffer (a window swap); nothing for offscreen contexts.
    virtual void Present() = 0;
    /// True when the context speaks GLES (shaders keep their "#version 300 es" line).
    virtual bool IsEs() const = 0;
    /// True when framebuffer 0 is a visible surface that Present shows.
    virtual bool HasDefaultFramebuffer() const = 0;
    /// Pixel size of the default framebuffer (0 x 0 without one).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    /// GL_VERSION and GL_RENDERER of the context, for logs ("" before it exists).
    virtual std::string Description() const = 0;
};

} // namespace engine
