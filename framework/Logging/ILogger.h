#pragma once

#include "framework/Logging/MessageTemplate.h"

#include <exception>
#include <string_view>

namespace Kestrion::Logging {

/// What the rest of the library sees of the logger; safe to call from any thread.
class ILogger {
public:
    virtual ~ILogger() = default;
    /// One Information event from a message template and its positional values.
    virtual void LogInfo(std::string_view messageTemplate, const LogValues& args = {}) = 0;
    /// One Error event carrying `exception`, then one Warning per exception of its nested chain.
    virtual void LogError(const std::exception& exception, std::string_view messageTemplate,
                          const LogValues& args = {}) = 0;
};

} // namespace Kestrion::Logging
