#pragma once
// Our shaders are written once in the GLES 3.0 dialect. Desktop GL 3.3 core accepts the same body
// once the version line says "#version 330 core" and the precision statements are gone.

#include <string>

namespace engine {

class ShaderDialect {
public:
    /// `source` as the context wants it: unchanged for GLES; for desktop GL the leading
    /// "#version 300 es" line becomes "#version 330 core" and "precision ..." statements are
    /// dropped (also inline ones). A source without a version line gets the target's line first.
    static std::string ForContext(const std::string& source, bool es);
};

} // namespace engine
