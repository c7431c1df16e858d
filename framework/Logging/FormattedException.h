#pragma once
// An error whose description is itself a message template with values, so the logger can report it
// with its placeholders filled in.

#include "framework/Logging/MessageTemplate.h"

#include <stdexcept>
#include <string>

namespace Kestrion::Logging {

class FormattedException : public std::runtime_error {
public:
    FormattedException(std::string messageTemplate, LogValues propertyValues)
        : std::runtime_error(RenderTemplate(messageTemplate, propertyValues)),
          MessageTemplate(std::move(messageTemplate)), PropertyValues(std::move(propertyValues)) {}

    std::string MessageTemplate;
    LogValues PropertyValues;
};

} // namespace Kestrion::Logging
