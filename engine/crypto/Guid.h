#pragma once

#include <string>

namespace engine {

/// Random (version 4) unique identifiers.
class Guid {
public:
    /// A new identifier as 36 characters: 32 lowercase hexadecimal digits in groups 8-4-4-4-12
    /// joined by '-'. Safe from any thread.
    static std::string NewGuid();
};

/// Same as Guid::NewGuid(), for call sites that read better without the class name.
inline std::string NewGuid() {
    return Guid::NewGuid();
}

} // namespace engine
