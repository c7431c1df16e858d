#pragma once
// Decimal digit buffer shared by the value-text and format code: a number is 0.d1d2d3... x 10^scale
// with no trailing zeros in `digits` (zero has no digits). Internal to engine/text.

#include <cstdint>
#include <string>

namespace engine {

struct DecimalDigits {
    /// Significant digits '0'-'9', first one non-zero.
    std::string digits;
    /// Position of the decimal point relative to the first digit.
    int scale = 0;
    bool negative = false;
    /// Floating-point zero keeps its sign ("-0" in the round-trip form); integer zero never does.
    bool floatingPoint = false;

    /// Shortest digits that read back as the same float / double (finite values only).
    static DecimalDigits Shortest(float value);
    static DecimalDigits Shortest(double value);
    /// Every digit of the exact binary value (finite values only; a float converts exactly).
    static DecimalDigits Exact(double value);
    /// Digits of an integer's magnitude; the sign is kept separately.
    static DecimalDigits FromInteger(std::uint64_t magnitude, bool negative);

    /// Keeps `position` leading digits, rounding half away from zero on the digit that follows;
    /// drops trailing zeros. A result of zero gets scale 0 (and loses its sign unless floating point).
    void RoundAt(int position);
    /// Digit `index` (0-based from the first digit), '0' past the end.
    char DigitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                     : '0';
    }
    /// Zero has no digits.
    bool IsZero() const { return digits.empty(); }
};

} // namespace engine
