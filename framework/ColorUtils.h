#pragma once

#include "engine/math/Color.h"

#include <string>

class ColorUtils {
public:
    /// Red, green and blue as six upper-case hex digits ("FF8000"), no '#'; alpha is ignored.
    static std::string FromColor(const engine::Color& colour);
};
