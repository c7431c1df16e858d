#pragma once
// A GL context without a window: EGL on Mesa's surfaceless platform, so screenshots, tests and
// benchmarks render on machines without a display (the llvmpipe software driver is enough). It
// tries desktop GL 3.3 core first and falls back to GLES 3.0; the renderer draws into its own FBO.

#include "engine/gl/GLContext.h"

#include <memory>
#include <string>

namespace engine {

class OffscreenContext final : public GLContext {
public:
    /// Creates the display and context and makes it current, with the GL function table loaded.
    /// Returns nullptr and a readable reason in `error` when EGL cannot give one (no driver, no
    /// surfaceless platform); callers then run without GL or skip.
    static std::unique_ptr<OffscreenContext> Create(std::string* error = nullptr);
    /// Releases the context (the shared surfaceless display stays for the process).
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent() override;
    void Present() override {}
    bool IsEs() const override { return es; }
    bool HasDefaultFramebuffer() const override { return false; }
    int DrawableWidth() const override { return 0; }
    int DrawableHeight() const override { return 0; }
    std::string Description() const override { return description; }

private:
    OffscreenContext() = default;

    void* display = nullptr; // EGLDisplay
    void* context = nullptr; // EGLContext
    bool es = false;
    std::string description;
};

} // namespace engine
