/*
 * Turns a vertex and a fragment source into one linked GL program and caches its uniform
 * locations. Build adapts both sources through ShaderDialect, compiles them, fixes the attribute
 * slots and links. The old program is replaced only after the new one has linked, so a failed
 * rebuild leaves the earlier one in use. Uniform fills the cache on demand.
 */
#include "engine/gl/ShaderProgram.h"

#include "engine/gl/GLApi.h"
#include "engine/gl/ShaderDialect.h"

#include <vector>

namespace engine {

using namespace gl;

namespace {

// Returns 0 on failure, with the driver's message in log; on success log is left as it was and the
// caller owns the shader.
unsigned Compile(GLenum type, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminator. At least one zero byte is kept, so a driver
        // without a log still gives a valid empty string.
        std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
        log = buffer.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program && FunctionsLoaded()) glDeleteProgram(program);
}

bool ShaderProgram::Build(const std::string& name, const std::string& vertexSource,
                          const std::string& fragmentSource, bool es, std::string& error) {
    std::string log;
    const unsigned vs = Compile(GL_VERTEX_SHADER, ShaderDialect::ForContext(vertexSource, es), log);
    if (!vs) {
        error = name + " vertex shader: " + log;
        return false;
    }
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, ShaderDialect::ForContext(fragmentSource, es), log);
    if (!fs) {
        glDeleteShader(vs);
        error = name + " fragment shader: " + log;
        return false;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Slots take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(id, static_cast<GLuint>(VertexSlot::Position), "aPosition");
    glBindAttribLocation(id, static_cast<GLuint>(VertexSlot::Normal), "aNormal");
    glBindAttribLocation(id, static_cast<GLuint>(VertexSlot::Uv), "aUv");
    glBindAttribLocation(id, static_cast<GLuint>(VertexSlot::Color), "aColor");
    glLinkProgram(id);
    // Still attached, the shaders are only marked for deletion here and go when the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(id, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
        glDeleteProgram(id);
        error = name + " link: " + buffer.data();
        return false;
    }
    if (program) glDeleteProgram(program);
    program = id;
    // Locations belong to one linked program, so those of the old one must not survive.
    locations.clear();
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program);
}

// A missing name is cached as -1 too, so it costs one driver query per Build.
int ShaderProgram::Uniform(const std::string& uniformName) {
    auto it = locations.find(uniformName);
    if (it != locations.end()) return it->second;
    const int location = program ? glGetUniformLocation(program, uniformName.c_str()) : -1;
    locations.emplace(uniformName, location);
    return location;
}

} // namespace engine
