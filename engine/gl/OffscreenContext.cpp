/*
 * Builds a windowless GL context through EGL and hands back a ready object or a reason. Create
 * takes the display shared by the process, then tries desktop GL and GLES in turn. A candidate
 * wins only once it was created, made current and had its functions loaded, so success leaves it
 * current on the calling thread. The mutex covers just the set-up of the shared display; the
 * destructor and MakeCurrent leave that display initialised.
 */
#include "engine/gl/OffscreenContext.h"

#include "engine/gl/GLApi.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

void* LoadEglProc(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Matches whole names in a space-separated list, because strstr also finds a name inside a longer
// one. Looking for "EGL_a" in "EGL_a_b EGL_a", the first hit ends at '_' and is passed over, while
// the second ends at the terminator and counts. A null list counts as no match.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// eglGetError returns the thread's last error and resets it, so this has to run before another EGL
// call.
std::string HexError(const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04X)", what,
                  static_cast<unsigned>(eglGetError()));
    return buffer;
}

// Mesa's EGL is reference counted per display only loosely: terminating a display while another
// context object still uses it invalidates both. One surfaceless display is shared by the process.
std::mutex displayMutex;
// Read and written under displayMutex.
EGLDisplay sharedDisplay = EGL_NO_DISPLAY;

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        SetError(error, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless missing)");
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        SetError(error, "eglGetPlatformDisplayEXT is missing");
        return nullptr;
    }

    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    {
        std::lock_guard<std::mutex> lock(displayMutex);
        if (sharedDisplay == EGL_NO_DISPLAY) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display == EGL_NO_DISPLAY) {
                SetError(error, HexError("eglGetPlatformDisplayEXT(surfaceless)"));
                return nullptr;
            }
            EGLint major = 0, minor = 0;
            if (!eglInitialize(display, &major, &minor)) {
                SetError(error, HexError("eglInitialize"));
                return nullptr;
            }
            // Stored only after eglInitialize succeeded, so a failed try leaves it unset and the
            // next Create starts over.
            sharedDisplay = display;
        }
        result->display = sharedDisplay;
    }
    EGLDisplay display = result->display;
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        SetError(error, "EGL display cannot make a context current without a surface");
        return nullptr;
    }

    struct Attempt {
        EGLenum api;
        EGLint renderable;
        bool es;
        // The longer list takes seven entries, three pairs and EGL_NONE; EGL stops reading there,
        // so the zeroes behind it do not matter.
        EGLint attributes[9];
    };
    const Attempt attempts[] = {
        {EGL_OPENGL_API,
         EGL_OPENGL_BIT,
         false,
         {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
          EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE}},
        {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, true, {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE}},
    };
    std::string lastError = "no GL or GLES 3 context available";
    for (const Attempt& attempt : attempts) {
        // eglCreateContext makes a context for the bound API, so binding comes first in each
        // round.
        if (!eglBindAPI(attempt.api)) continue;
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           attempt.renderable, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // Finding no config does not end the round: a null config goes on to eglCreateContext,
        // which accepts or refuses it, and a refusal moves on to the next API.
        if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) config = nullptr;
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attempt.attributes);
        if (context == EGL_NO_CONTEXT) {
            lastError = HexError("eglCreateContext");
            continue;
        }
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            // The error is fetched before eglDestroyContext, which would overwrite it.
            lastError = HexError("eglMakeCurrent");
            eglDestroyContext(display, context);
            continue;
        }
        const char* missing = nullptr;
        if (!gl::LoadFunctions(&LoadEglProc, &missing)) {
            lastError = std::string("GL function missing: ") + (missing ? missing : "?");
            // Unbound first, because EGL keeps a destroyed context alive for as long as it is
            // current.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
            continue;
        }
        result->context = context;
        result->es = attempt.es;
        const auto* version = reinterpret_cast<const char*>(gl::glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
        result->description = std::string(version ? version : "?") + " | " + (renderer ? renderer : "?");
        return result;
    }
    SetError(error, lastError);
    return nullptr;
}

OffscreenContext::~OffscreenContext() {
    // A failed Create also destroys its half-built object here, with context still null and
    // nothing to undo.
    if (context) {
        EGLDisplay d = static_cast<EGLDisplay>(display);
        if (eglGetCurrentContext() == static_cast<EGLContext>(context))
            eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(d, static_cast<EGLContext>(context));
    }
}

bool OffscreenContext::MakeCurrent() {
    if (!context) return false;
    // Keeps the thread's bound API in step with this context, since eglGetCurrentContext answers
    // for the bound API.
    eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    return eglMakeCurrent(static_cast<EGLDisplay>(display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context)) == EGL_TRUE;
}

} // namespace engine
