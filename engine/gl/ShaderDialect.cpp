/*
 * Rewrites a shader source line by line for one kind of context: the first version line is swapped
 * for the target's, precision statements are cut for desktop GL, and the rest is copied.
 */
#include "engine/gl/ShaderDialect.h"

#include <regex>
#include <sstream>

namespace engine {

std::string ShaderDialect::ForContext(const std::string& source, bool es) {
    const char* versionLine = es ? "#version 300 es" : "#version 330 core";
    // Precision statements: "precision <qualifier> <type>;", possibly several on a line.
    static const std::regex precision(R"(\bprecision\s+(lowp|mediump|highp)\s+\w+\s*;)");
    std::istringstream in(source);
    std::ostringstream out;
    std::string line;
    bool sawVersion = false;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (!sawVersion && start != std::string::npos && line.compare(start, 8, "#version") == 0) {
            sawVersion = true;
            out << versionLine << '\n';
            continue;
        }
        // The plain search spares most lines the slower regex. "precision highp float; in vec2 a;"
        // leaves " in vec2 a;".
        if (!es && line.find("precision") != std::string::npos)
            line = std::regex_replace(line, precision, "");
        out << line << '\n';
    }
    if (sawVersion) return out.str();
    return std::string(versionLine) + "\n" + out.str();
}

} // namespace engine
