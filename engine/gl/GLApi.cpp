/*
 * Defines the GL function pointers and fills them by name through a loader the caller supplies. A
 * single flag records whether the whole table was filled.
 */
#include "engine/gl/GLApi.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

namespace {
bool loaded = false;
}

bool LoadFunctions(ProcLoader loader, const char** missing) {
    // Cleared first, so a reload that fails part way leaves FunctionsLoaded false.
    loaded = false;
    if (!loader) return false;
// Stringizes the entry's name for the lookup and returns at the first one missing; entries before
// it are already overwritten by then.
#define ENGINE_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(loader(#name));                                                            \
    if (!name) {                                                                                             \
        if (missing) *missing = #name;                                                                       \
        return false;                                                                                        \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    loaded = true;
    return true;
}

bool FunctionsLoaded() {
    return loaded;
}

} // namespace engine::gl
