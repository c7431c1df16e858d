/*
 * Opens an SDL window with a GL context and reports the graphics device and display modes to
 * SystemInfo. Create tries desktop core 3.3 first, then GLES 3.0; an attempt counts only when
 * window, context and function table all succeed, and a failed one is torn down before the next.
 * The finished object owns the window, the context and one hold on SDL's video subsystem, which
 * the destructor gives back in that reverse order of need.
 */
#include "engine/gl/Window.h"

#include "engine/gl/GLApi.h"
#include "engine/platform/SystemInfo.h"

#include <SDL.h>

#include <vector>

namespace engine {

namespace {

void* LoadSdlProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Tells the system report what drives the picture: the GL device and the display's modes.
void PublishDeviceFacts(SDL_Window* window) {
    GraphicsDeviceInfo graphics;
    // These calls need a current context and a loaded function table. glGetString may return null,
    // hence the checks before each assignment.
    const auto* vendor = reinterpret_cast<const char*>(gl::glGetString(GL_VENDOR));
    const auto* renderer = reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(gl::glGetString(GL_VERSION));
    if (vendor) graphics.vendor = vendor;
    if (renderer) graphics.name = renderer;
    if (version) graphics.version = version;
    SystemInfo::SetGraphicsDevice(graphics);

    const int display = SDL_GetWindowDisplayIndex(window);
    // The device facts are already published; without a display index only the display facts are
    // left out.
    if (display < 0) return;
    DisplayMode current;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) current = {mode.w, mode.h, mode.refresh_rate};
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        // A mode that cannot be read is skipped, so the list may be shorter than count; a negative
        // count (SDL's error value) skips the loop.
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    // SDL's desktop full-screen flag includes this bit, so both kinds of full screen count.
    const bool fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SystemInfo::SetDisplays(current, fullScreen, modes);
}

struct ContextRequest {
    int profile;
    int major;
    int minor;
    bool es;
};

} // namespace

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> result(new Window());
    const ContextRequest requests[] = {
        {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
        {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    };
    std::string lastError = "no GL 3.3 or GLES 3.0 context";
    for (const ContextRequest& request : requests) {
        // Clears what the previous attempt set. The attributes must be in place before the window
        // is created, because SDL picks the pixel format then.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (!window) {
            lastError = std::string("SDL window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            lastError = std::string("SDL GL context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        const char* missing = nullptr;
        // SDL_GL_CreateContext has made the new context current, which the function lookup relies
        // on.
        if (!gl::LoadFunctions(&LoadSdlProc, &missing)) {
            lastError = std::string("GL function missing: ") + (missing ? missing : "?");
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            continue;
        }
        // Ownership passes to result only now, so the failure branches above destroy their handles
        // themselves.
        result->window = window;
        result->context = context;
        result->es = request.es;
        const auto* version = reinterpret_cast<const char*>(gl::glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
        result->description = std::string(version ? version : "?") + " | " + (renderer ? renderer : "?");
        PublishDeviceFacts(window);
        return result;
    }
    if (error) *error = lastError;
    // result holds no window here, so its destructor releases nothing and this call balances the
    // init above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

// The context goes before its window. The subsystem is released only if a window was stored.
Window::~Window() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Window::MakeCurrent() {
    return window && SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)) == 0;
}

void Window::Present() {
    if (window) SDL_GL_SwapWindow(window);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

int Window::Width() const {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return h;
}

unsigned Window::Id() const {
    return window ? SDL_GetWindowID(window) : 0;
}

bool Window::SetVSync(bool on) {
    // SDL applies the swap interval to the current context, so MakeCurrent must have succeeded
    // first.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

} // namespace engine
