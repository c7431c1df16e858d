#pragma once
// Message templates with named placeholders: "Writing logs to {LogsDirectoryPath}". Each placeholder
// ({Name}, {Name:format}, {@Name} for a structured value, {$Name} for its text) takes the next
// positional value, in order of appearance; "{{" and "}}" stand for literal braces. Values arrive
// already rendered as text (string values without quotes, structured values as JSON).

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kestrion::Logging {

/// The positional values of one event, as text.
using LogValues = std::vector<std::string>;

namespace detail {
template <typename T> std::string ToLogText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else
        return fmt::format("{}", value);
}
} // namespace detail

/// Builds the value list of an event from any printable values (strings stay as they are, bools read
/// "True"/"False", numbers and other formattable types through fmt).
template <typename... Args> LogValues Values(const Args&... args) {
    return LogValues{detail::ToLogText(args)...};
}

/// Fills the template's placeholders with `values` in order. A placeholder without a value is kept as
/// written; an unmatched brace is kept as text.
std::string RenderTemplate(std::string_view messageTemplate, const LogValues& values);

/// Doubles every brace so that `text` renders as itself when read as a template.
std::string EscapeTemplate(std::string_view text);

} // namespace Kestrion::Logging
