#pragma once
// The game's window: an SDL2 window with an OpenGL context (3.3 core on desktop, GLES 3.0 where
// only that exists). It owns SDL's video subsystem for its lifetime; events are pumped by the
// caller (the run loop), which hands window events back through the accessors below.

#include "engine/gl/GLContext.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Window final : public GLContext {
public:
    /// Opens a resizable window of `width` x `height` screen units titled `title`, creates the
    /// context, makes it current and loads the GL function table. Returns nullptr with SDL's or
    /// GL's reason in `error` when there is no display or no suitable driver.
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height,
                                          std::string* error = nullptr);
    /// Deletes the context, closes the window and releases the video subsystem.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool MakeCurrent() override;
    void Present() override;
    bool IsEs() const override { return es; }
    bool HasDefaultFramebuffer() const override { return true; }
    /// Size in pixels of the drawable. High-density scaling is not requested, so it equals the
    /// window size and mouse coordinates are pixels.
    int DrawableWidth() const override;
    int DrawableHeight() const override;
    std::string Description() const override { return description; }

    /// Window size in screen units, as mouse coordinates use.
    int Width() const;
    int Height() const;
    /// SDL's window id, to match window events to this window.
    unsigned Id() const;
    /// Turns vertical sync on or off; false when the driver refused.
    bool SetVSync(bool on);
    /// The SDL window (for platform calls the engine does not wrap).
    SDL_Window* Handle() const { return window; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr; // SDL_GLContext
    bool es = false;
    std::string description;
};

} // namespace engine
