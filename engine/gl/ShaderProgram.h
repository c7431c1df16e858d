#pragma once
// A linked vertex + fragment program with its uniform locations looked up once by name. Sources
// are in the GLES 3.0 dialect (see ShaderDialect). Vertex attributes are bound to fixed slots so
// one vertex layout serves every program.

#include <string>
#include <unordered_map>

namespace engine {

/// Fixed attribute slots shared by every program and vertex layout.
enum class VertexSlot : unsigned { Position = 0, Normal = 1, Uv = 2, Color = 3 };

class ShaderProgram {
public:
    ShaderProgram() = default;
    /// Deletes the program; the context it was built in must be current.
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links with a context current; on failure returns false with the compiler's or
    /// linker's log (prefixed by `name`) in `error`, and the program stays empty.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
               bool es, std::string& error);
    /// Uses the program (glUseProgram).
    void Use() const;
    /// Location of a uniform (-1 when the program has none by that name; GL ignores -1).
    int Uniform(const std::string& uniformName);
    /// GL name of the program (0 before a successful Build).
    unsigned Id() const { return program; }

private:
    unsigned program = 0;
    std::unordered_map<std::string, int> locations;
};

} // namespace engine
