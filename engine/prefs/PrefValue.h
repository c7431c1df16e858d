#pragma once

#include <string>
#include <variant>

namespace engine {

/// One stored preference: text, 32-bit integer or single-precision float. The alternative held is
/// the type the value was last set with; reading it as another type gives the caller's default.
using PrefValue = std::variant<std::string, int, float>;

} // namespace engine
