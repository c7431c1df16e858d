#pragma once
// Composite and numeric formatting with the rules of the runtime the game's texts were written for,
// in its invariant culture ("." decimal point, "," group separator, groups of three, "-" sign,
// "NaN", "Infinity", "-Infinity").
//
//   Format("${0:n2}", 1234.5f)   -> "$1,234.50"
//   Format("{0} / {1}", 3, 5)    -> "3 / 5"
//   ToString(2.5f, "0.##")       -> "2.5"
//
// Supported numeric formats:
//   ""/G/R    shortest text that reads back as the same value ("0.1", "1E-07", "100"); Gn keeps n
//             significant digits. Integers print plainly.
//   Fn, Nn    n decimals (default 2); N adds group separators.
//   Dn        integers only: at least n digits, zero padded ("D3" of 7 is "007").
//   En        scientific with n decimals (default 6), exponent of at least three digits.
//   custom    "0", "#", ".", "," (grouping, or scaling by 1000 right before the point), "%",
//             quoted literals, "\" escapes, up to three ";" sections (positive;negative;zero).
//             Other characters are copied.
//
// Rounding: float and double are rounded from their exact binary value, half away from zero, at the
// requested digit (2.675 is really 2.67499999... so F2 gives "2.67"; 0.125 F2 gives "0.13"). A float
// is formatted from its own value, never widened through a decimal text. Custom formats first reduce
// a double to 15 and a float to 7 significant digits, then round (so 2.675 with "0.##" is "2.68" and
// 1.005f with "0.##" is "1.01", while F2 gives "2.67" and "1.00").
//
// Negative zero: "-0" for G/R; F and N print "-0.00" for -0.0 and for a negative value that rounds
// to zero; custom formats never print a sign on zero; integers have no negative zero.
//
// Errors (an unknown or unsupported standard format such as C or P, D on a float, a bad "{...}" item, an
// index without an argument) throw std::invalid_argument naming the pattern.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

/// One argument of Format: an integer, float, double, text or bool, kept with its own type so a
/// float is formatted as a float.
class FormatArg {
public:
    /// Any integer; bool prints "True"/"False" and char prints as its character.
    template <typename T>
    requires std::integral<T>
    FormatArg(T value) : value(Convert(value)) {} // NOLINT(google-explicit-constructor)
    /// Kept as float so it is formatted from its single-precision value.
    FormatArg(float value) : value(value) {}
    FormatArg(double value) : value(value) {}
    /// Text is copied; a null pointer reads as empty text.
    FormatArg(const char* text) : value(std::string(text != nullptr ? text : "")) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(const std::string& text) : value(text) {}

    /// The argument's text under `format` (ignored for text and bool, as the runtime does).
    std::string ToString(std::string_view format) const;

private:
    // Builds the stored alternative in the initialiser: assigning into a default-built variant trips a
    // false "maybe uninitialized" warning in GCC 12 at -O2.
    template <typename T>
    static auto Convert(T value) {
        using Stored = std::variant<std::int64_t, std::uint64_t, float, double, std::string, bool>;
        if constexpr (std::is_same_v<T, bool>) {
            return Stored(std::in_place_type<bool>, value);
        } else if constexpr (std::is_same_v<T, char>) {
            return Stored(std::in_place_type<std::string>, 1, value);
        } else if constexpr (std::is_signed_v<T>) {
            return Stored(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value));
        } else {
            return Stored(std::in_place_type<std::uint64_t>, static_cast<std::uint64_t>(value));
        }
    }
    std::variant<std::int64_t, std::uint64_t, float, double, std::string, bool> value;
};

/// Fills the items "{index[,alignment][:format]}" of `pattern` from `args`; "{{" and "}}" are
/// literal braces. A positive alignment pads on the left, a negative one on the right.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

/// Composite formatting: Format("{0} / {1}{2:0.##}", a, "$", b).
template <typename... Args> std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(pattern, list);
    }
}

/// Integer text under a numeric format; ToString and FormatArg route every integer type here.
/// Integer text under a numeric format; ToString and FormatArg route every integer type here.
std::string FormatSigned(std::int64_t value, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, std::string_view format);

/// `value` as text under a standard or custom numeric format; "" gives the general form.
std::string ToString(float value, std::string_view format = {});
std::string ToString(double value, std::string_view format = {});

/// Integers of any width; bool gives "True"/"False" and char its character (format ignored).
template <typename T>
requires std::integral<T> std::string ToString(T value, std::string_view format = {}) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_signed_v<T>) {
        return FormatSigned(static_cast<std::int64_t>(value), format);
    } else {
        return FormatUnsigned(static_cast<std::uint64_t>(value), format);
    }
}

} // namespace engine
