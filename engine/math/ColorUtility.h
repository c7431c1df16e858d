#pragma once
// Colours to and from HTML-style text ("#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name).

#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace engine {

class ColorUtility {
public:
    /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; alpha defaults to opaque)
    /// or one of the basic colour names ("red", "white", "lightblue", ...). On failure returns false and
    /// sets `color` to transparent black.
    static bool TryParseHtmlString(std::string_view htmlString, Color& color);
    /// Six upper-case hex digits "RRGGBB" with no '#'; channels are clamped and rounded to bytes.
    static std::string ToHtmlStringRGB(const Color& color);
    /// Eight upper-case hex digits "RRGGBBAA" with no '#'.
    static std::string ToHtmlStringRGBA(const Color& color);
};

} // namespace engine
