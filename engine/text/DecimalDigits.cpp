/*
 * Breaks floating-point and integer values into a digit string, a scale and a sign, and rounds
 * that form in decimal. Floating-point values are first printed in scientific form by
 * std::to_chars, either with the fewest digits that read back or with enough precision to be
 * exact, and FromScientific parses that text. Integers need no exponent parsing. Each path strips
 * trailing zeros and gives zero no digits and scale 0, a form that RoundAt restores after cutting.
 */
#include "engine/text/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// Reads the "d.ddde[+-]xx" text std::to_chars writes in scientific form.
DecimalDigits FromScientific(const char* first, const char* last, bool negative) {
    DecimalDigits result;
    result.negative = negative;
    result.floatingPoint = true;
    const char* p = first;
    if (p != last && *p == '-') ++p;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') result.digits.push_back(*p);
    }
    int exponent = 0;
    if (p != last) {
        ++p;
        // std::from_chars accepts a minus sign but not a plus, so "e+02" would leave the exponent
        // at 0 without this skip.
        if (p != last && *p == '+') ++p;
        std::from_chars(p, last, exponent);
    }
    while (!result.digits.empty() && result.digits.back() == '0')
        result.digits.pop_back();
    std::size_t leading = 0;
    while (leading < result.digits.size() && result.digits[leading] == '0')
        ++leading;
    result.digits.erase(0, leading);
    // The text has one digit before the point and this form has none, hence the extra one:
    // 1.25e+02 becomes digits "125" with scale 3.
    result.scale = result.digits.empty() ? 0 : exponent + 1;
    return result;
}

template <typename T> DecimalDigits ShortestOf(T value) {
    if (value == 0) {
        DecimalDigits zero;
        zero.negative = std::signbit(value);
        zero.floatingPoint = true;
        return zero;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(buffer, result.ptr, std::signbit(value));
}

} // namespace

DecimalDigits DecimalDigits::Shortest(float value) {
    return ShortestOf(value);
}
DecimalDigits DecimalDigits::Shortest(double value) {
    return ShortestOf(value);
}

DecimalDigits DecimalDigits::Exact(double value) {
    if (value == 0) return ShortestOf(value);
    // value = mantissa * 2^exponent with an odd mantissa. The exact decimal has about
    // log10(mantissa) + |exponent| * log10(5 or 2) significant digits; ask for a few more so
    // to_chars never has to round.
    int binaryExponent = 0;
    double fraction = std::frexp(std::fabs(value), &binaryExponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int exponent = binaryExponent - 53;
    // Ends because zero returned early, so some bit is set. For 0.375 it leaves mantissa 3 and
    // exponent -3, and the precision below comes to 2 + 3 = 5 where two decimals (3.75e-01)
    // suffice.
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    int mantissaBits = 0;
    for (std::uint64_t m = mantissa; m != 0; m >>= 1)
        ++mantissaBits;
    const double perBit = exponent < 0 ? 0.69897000433601886 : 0.30102999566398120;
    const int precision =
        static_cast<int>(mantissaBits * 0.30102999566398120 + std::abs(exponent) * perBit) + 3;
    char buffer[1100];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    return FromScientific(buffer, result.ptr, std::signbit(value));
}

DecimalDigits DecimalDigits::FromInteger(std::uint64_t magnitude, bool negative) {
    DecimalDigits result;
    if (magnitude == 0) return result;
    result.negative = negative;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    result.digits.assign(buffer, end);
    // Taken before the zeros are stripped: 1200 keeps scale 4 while its digits shrink to "12".
    result.scale = static_cast<int>(result.digits.size());
    while (!result.digits.empty() && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

void DecimalDigits::RoundAt(int position) {
    if (position < 0) digits.clear(); // the first digit lies beyond the cut: nothing reaches it
    const std::size_t keep = static_cast<std::size_t>(position < 0 ? 0 : position);
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            // A nine that rounds up becomes a zero, which this form does not store at the end, so
            // it is dropped and the carry moves left: "1996" cut at 3 ends as "2" with its scale
            // unchanged.
            while (!digits.empty() && digits.back() == '9')
                digits.pop_back();
            if (digits.empty()) {
                digits.push_back('1'); // all nines carried over into a new leading digit
                ++scale;
            } else {
                ++digits.back();
            }
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) {
        scale = 0;
        if (!floatingPoint) negative = false;
    }
}

} // namespace engine
