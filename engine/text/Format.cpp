/*
 * Turns integers and floating-point numbers into text under a format string, and fills patterns
 * that hold {index,alignment:format} items. FormatList parses a pattern and asks each referenced
 * argument for its text, which leads numbers to FormatInteger or FormatFloating. There
 * ParseStandard decides between a single-letter format and a custom one made of placeholders.
 * Finite numbers travel as DecimalDigits and any rounding happens in that form, so the writers
 * only place digits. Malformed patterns and unsupported letters end in std::invalid_argument.
 */
#include "engine/text/Format.h"

#include "engine/text/DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Precision used by custom formats before their own rounding, kept for the texts written with it.
constexpr int kDoubleCustomPrecision = 15;
constexpr int kFloatCustomPrecision = 7;
// Minimum digit count before the round-trip form switches to an exponent.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;

// Marked noreturn so that functions returning a string can end with a call to it.
[[noreturn]] void Fail(const std::string& what, std::string_view text) {
    throw std::invalid_argument(what + " in \"" + std::string(text) + "\"");
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A standard format is one letter plus optional digits; anything else is custom ('\0').
// An empty format is 'G'. `precision` is -1 when no digits were given.
char ParseStandard(std::string_view format, int& precision) {
    precision = -1;
    if (format.empty()) return 'G';
    if (!IsAsciiLetter(format[0])) return '\0';
    int value = 0;
    std::size_t i = 1;
    // The bound keeps the value below 1,000,000,000, so the int cannot overflow. A tenth
    // significant digit stays unread, and the length check below then treats the whole text as a
    // custom format.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && value < 100'000'000) {
        value = value * 10 + (format[i] - '0');
        ++i;
    }
    if (i != format.size()) return '\0';
    if (format.size() > 1) precision = value;
    return format[0];
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    // The width is a minimum: with 2 digits, exponent 5 gives "E+05" while -100 stays "E-100".
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Shortest or significant-digit form: fixed notation unless the exponent is beyond the digit budget.
void AppendGeneral(std::string& out, const DecimalDigits& d, int maxDigits, char exponentLetter) {
    int digPos = d.scale;
    bool scientific = false;
    // The scale is one more than the scientific exponent, so 0.0001 (scale -3) is still written
    // out and 0.00001 (scale -4) becomes "1E-05".
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int index = 0;
    const int count = static_cast<int>(d.digits.size());
    if (digPos > 0) {
        // DigitAt supplies '0' past the stored digits, which restores the stripped zeros: digits
        // "12" with scale 4 print as 1200.
        do {
            out += d.DigitAt(index++);
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (index < count || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        while (index < count)
            out += d.DigitAt(index++);
    }
    if (scientific) AppendExponent(out, d.scale - 1, exponentLetter, 2);
}

void AppendGrouped(std::string& out, const std::string& integerDigits) {
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += integerDigits[i];
        // Groups are counted from the right, so 1234567 gets its first comma with six digits left
        // and its second with three.
        const std::size_t remaining = n - i - 1;
        if (remaining > 0 && remaining % 3 == 0) out += ',';
    }
}

// Expects d to be rounded to `decimals` already, because digits beyond them are dropped without
// rounding.
void AppendFixed(std::string& out, const DecimalDigits& d, int decimals, bool grouping) {
    int index = 0;
    if (d.scale > 0) {
        std::string integerDigits;
        for (; index < d.scale; ++index)
            integerDigits += d.DigitAt(index);
        if (grouping) {
            AppendGrouped(out, integerDigits);
        } else {
            out += integerDigits;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        int remaining = decimals;
        // A negative scale stands for zeros between the point and the first digit: 0.05 is digit
        // "5" with scale -1, so three decimals come out as one zero, then "50".
        if (d.scale < 0) {
            const int zeros = std::min(-d.scale, remaining);
            out.append(static_cast<std::size_t>(zeros), '0');
            remaining -= zeros;
        }
        for (; remaining > 0; --remaining)
            out += d.DigitAt(index++);
    }
}

void AppendScientific(std::string& out, const DecimalDigits& d, int significant, char exponentLetter) {
    out += d.DigitAt(0);
    if (significant > 1) {
        out += '.';
        for (int i = 1; i < significant; ++i)
            out += d.DigitAt(i);
    }
    // Zero has scale 0, which would give exponent -1, so its exponent is set to 0 explicitly.
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, exponentLetter, 3);
}

// Standard formats shared by integers and floating point (G is handled by the callers).
bool AppendFixedFamily(std::string& out, DecimalDigits& d, char format, int precision) {
    switch (Upper(format)) {
    case 'F':
    case 'N': {
        const int decimals = precision < 0 ? 2 : precision;
        // The cut counts from the first digit, not from the point: 123.456 has scale 3, so two
        // decimals keep 5 digits. Rounding may raise the scale, as when 999.999 becomes 1000.00,
        // so writing has to come after it. A floating-point value rounded to zero keeps its sign,
        // and -0.001 gives "-0.00".
        d.RoundAt(d.scale + decimals);
        if (d.negative) out += '-';
        AppendFixed(out, d, decimals, Upper(format) == 'N');
        return true;
    }
    case 'E': {
        // The precision counts decimals only; the digit before the point is the extra one.
        const int significant = (precision < 0 ? 6 : precision) + 1;
        d.RoundAt(significant);
        if (d.negative) out += '-';
        AppendScientific(out, d, significant, format == 'e' ? 'e' : 'E');
        return true;
    }
    default:
        return false;
    }
}

// Splits a custom format into its ';' sections (quotes and backslash escapes respected); only the
// first three count.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            // An unclosed quote runs to the end of the format, so a ';' after it does not split.
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when empty, so there is at least one section and index 0 is
    // valid for the caller.
    sections.push_back(format.substr(std::min(start, format.size())));
    if (sections.size() > 3) sections.resize(3);
    return sections;
}

// Works in two passes. The first scans the chosen section to count placeholders, find the point
// and collect scaling, then rounds the number to fit. The second walks the same section again and
// writes digits and literals. Both must skip quotes and escapes alike, or the placeholder
// positions of the first would not match the second.
std::string CustomFormat(DecimalDigits d, std::string_view format) {
    const std::vector<std::string_view> sections = SplitSections(format);
    // An absent or empty section falls back to the first.
    const auto resolve = [&](std::size_t wanted) {
        return wanted < sections.size() && !sections[wanted].empty() ? wanted : std::size_t{0};
    };
    std::size_t sectionIndex = resolve(d.IsZero() ? 2 : d.negative ? 1 : 0);

    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool thousandSeps = false;
    // Runs a second time only when rounding turns a non-zero value into zero and another section
    // handles zero: 0.001 under "0.00;-0.00;none" ends in the third section. The number is zero by
    // then, so the second run reaches the break.
    for (;;) {
        const std::string_view section = sections[sectionIndex];
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        for (std::size_t i = 0; i < section.size(); ++i) {
            const char c = section[i];
            switch (c) {
            case '#':
                ++digitCount;
                break;
            case '0':
                // Counts the placeholders before the first '0'; the large start value means that
                // no '0' has been seen.
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A run of commas at one position is counted, since it may turn out to stand right
                // before the point. A comma at a later position proves that the earlier one lay
                // between digits, which means grouping. In "#,##0,," the first comma groups and
                // the last two divide by a million, so 1234567890 prints as "1,235".
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                // Moves the point two places, which multiplies by 100; the '%' itself is written
                // as a literal in the second pass. Under "0.0%", 0.256 becomes "25.6%".
                scaleAdjust += 2;
                break;
            case '\'':
            case '"': {
                const std::size_t close = section.find(c, i + 1);
                i = close == std::string_view::npos ? section.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point scale by 1000 each; elsewhere they ask for grouping.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!d.IsZero()) {
            d.scale += scaleAdjust;
            // Keeps the integer digits plus one digit for each placeholder after the point: 12.345
            // under "0.0" has scale 2 and keeps 2 + 2 - 1 = 3 digits.
            d.RoundAt(d.scale + digitCount - decimalPos);
            if (d.IsZero()) {
                const std::size_t zeroSection = resolve(2);
                if (zeroSection != sectionIndex) {
                    sectionIndex = zeroSection;
                    continue;
                }
            }
        } else {
            d.scale = 0;
        }
        break;
    }

    const std::string_view section = sections[sectionIndex];
    // From here both values are measured from the point: firstDigit is how many integer places
    // must be filled, and lastDigit is minus the number of decimals that must be. "#,##0.00#"
    // gives 1 and -2, and a section without '0' gives 0 for both.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // digPos is the place of the next digit: 1 for units, 0 for the first decimal, and falling
    // from there. A positive adjust counts integer digits that have no placeholder, a negative one
    // the placeholders that come before the first stored digit.
    int digPos = std::max(d.scale, decimalPos);
    int adjust = d.scale - decimalPos;
    std::size_t next = 0;
    const auto hasDigit = [&] { return next < d.digits.size(); };
    // Has to run before digPos is lowered, because it looks at the place of the digit just
    // written: places 4, 7 and so on are followed by a comma.
    const auto separatorAfter = [&](std::string& out) {
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };

    std::string out;
    if (d.negative && sectionIndex == 0 && d.scale != 0) out += '-';
    bool decimalWritten = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        // Literals met earlier stay in front of the surplus digits: 123456 under "00-00" gives
        // "1234-56". The point is in the test as well so that ".00" writes 12.5 as "12.50".
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // More integer digits than placeholders: they all go before the first placeholder.
            while (adjust > 0) {
                out += hasDigit() ? d.digits[next++] : '0';
                separatorAfter(out);
                --digPos;
                --adjust;
            }
        }
        switch (c) {
        case '#':
        case '0': {
            char digit = '\0';
            // The number has no digit for this place yet, so a zero is written only from the
            // leftmost '0' placeholder on. For 0.05 under "0.00", adjust starts at -2: two
            // placeholders give zeros and the third takes the 5.
            if (adjust < 0) {
                ++adjust;
                digit = digPos <= firstDigit ? '0' : '\0';
            } else if (hasDigit()) {
                digit = d.digits[next++];
            } else {
                // The stored digits have run out. Zeros go on up to the last '0' placeholder, so 5
                // under "0.00#" gives "5.00"; stripped integer zeros return here too, and 100
                // under "###" stays "100".
                digit = digPos > lastDigit ? '0' : '\0';
            }
            if (digit != '\0') {
                out += digit;
                separatorAfter(out);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point appears only if a decimal will follow it, so 5 under "0.##" gives "5"
            // without a trailing point.
            if (lastDigit < 0 || (decimalPos < digitCount && hasDigit())) {
                out += '.';
                decimalWritten = true;
            }
            break;
        // Commas took effect in the first pass and leave no text of their own.
        case ',':
            break;
        case '\'':
        case '"': {
            std::size_t close = section.find(c, i + 1);
            if (close == std::string_view::npos) close = section.size();
            out.append(section.substr(i + 1, close - i - 1));
            i = close;
            break;
        }
        case '\\':
            if (i + 1 < section.size()) out += section[++i];
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::string FormatFloating(double value, bool isFloat, std::string_view format) {
    // NaN and the infinities have no digits, so they are answered before the format is looked at,
    // even an unsupported one.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    int precision = -1;
    const char specifier = ParseStandard(format, precision);
    if (specifier == '\0') {
        DecimalDigits d = DecimalDigits::Exact(value);
        // This earlier rounding can change the result. The double nearest 2.675 is slightly below
        // it, so "F2" gives 2.67, but here 15 digits first make it 2.675 and "0.00" then gives
        // 2.68.
        d.RoundAt(isFloat ? kFloatCustomPrecision : kDoubleCustomPrecision);
        return CustomFormat(std::move(d), format);
    }
    std::string out;
    const char upper = Upper(specifier);
    if (upper == 'R' || (upper == 'G' && precision <= 0)) {
        // A float is narrowed back so that its own shortest digits are found: 0.1f prints as 0.1,
        // not as the longer digits of the widened double.
        const DecimalDigits d =
            isFloat ? DecimalDigits::Shortest(static_cast<float>(value)) : DecimalDigits::Shortest(value);
        // A power of ten has one digit but should not switch to an exponent early. For doubles,
        // 1e16 (scale 17) is written in full and 1e17 becomes "1E+17".
        const int budget = std::max(static_cast<int>(d.digits.size()),
                                    isFloat ? kFloatRoundTripDigits : kDoubleRoundTripDigits);
        if (d.negative) out += '-';
        AppendGeneral(out, d, budget, specifier == 'r' || specifier == 'g' ? 'e' : 'E');
        return out;
    }
    DecimalDigits d = DecimalDigits::Exact(value);
    if (upper == 'G') {
        // Rounding comes first because it can raise the scale past the limit: 999.6 with "G3"
        // becomes 1 with scale 4 and prints as "1E+03".
        d.RoundAt(precision);
        if (d.negative) out += '-';
        AppendGeneral(out, d, precision, specifier == 'g' ? 'e' : 'E');
        return out;
    }
    if (AppendFixedFamily(out, d, specifier, precision)) return out;
    Fail("unsupported number format \"" + std::string(format) + "\"", format);
}

std::string FormatInteger(DecimalDigits d, std::string_view format) {
    int precision = -1;
    const char specifier = ParseStandard(format, precision);
    if (specifier == '\0') return CustomFormat(std::move(d), format);
    std::string out;
    switch (Upper(specifier)) {
    case 'G':
        if (precision > 0) d.RoundAt(precision);
        if (d.negative) out += '-';
        // Without a precision the budget covers the scale, so an integer is written in full; with
        // one, 12345 under "G2" gives "1.2E+04".
        AppendGeneral(out, d,
                      precision > 0 ? precision : std::max(static_cast<int>(d.digits.size()), d.scale),
                      specifier == 'g' ? 'e' : 'E');
        return out;
    case 'D': {
        if (d.negative) out += '-';
        std::string digits;
        // The lower limit of 1 makes zero print one digit. The precision counts digits without the
        // sign, so -42 under "D5" gives "-00042".
        for (int i = 0; i < std::max(d.scale, 1); ++i)
            digits += d.DigitAt(i);
        if (precision > static_cast<int>(digits.size()))
            out.append(static_cast<std::size_t>(precision) - digits.size(), '0');
        out += digits;
        return out;
    }
    default:
        if (AppendFixedFamily(out, d, specifier, precision)) return out;
        Fail("unsupported integer format \"" + std::string(format) + "\"", format);
    }
}

// A positive alignment puts the spaces in front and a negative one behind. The width counts chars,
// and text that is already longer is kept whole.
std::string Pad(std::string text, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() >= width) return text;
    if (alignment > 0) return std::string(width - text.size(), ' ') + text;
    text.append(width - text.size(), ' ');
    return text;
}

} // namespace

std::string FormatSigned(std::int64_t value, std::string_view format) {
    // Negating INT64_MIN overflows; its magnitude is computed in unsigned arithmetic instead.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatInteger(DecimalDigits::FromInteger(magnitude, value < 0), format);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
    return FormatInteger(DecimalDigits::FromInteger(value, false), format);
}

std::string ToString(float value, std::string_view format) {
    return FormatFloating(static_cast<double>(value), true, format);
}

std::string ToString(double value, std::string_view format) {
    return FormatFloating(value, false, format);
}

std::string FormatArg::ToString(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::int64_t v) const { return FormatSigned(v, format); }
        std::string operator()(std::uint64_t v) const { return FormatUnsigned(v, format); }
        // Qualified because inside this member function the plain name would find
        // FormatArg::ToString and hide the free functions.
        std::string operator()(float v) const { return engine::ToString(v, format); }
        std::string operator()(double v) const { return engine::ToString(v, format); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    };
    return std::visit(Visitor{format}, value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < n && pattern[i] == ' ')
            ++i;
    };
    const auto readNumber = [&](const char* what) {
        if (i >= n || pattern[i] < '0' || pattern[i] > '9') Fail(std::string("expected ") + what, pattern);
        int number = 0;
        while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
            number = number * 10 + (pattern[i] - '0');
            // Checked after each digit, so the number stops growing long before an int could
            // overflow.
            if (number > 1'000'000) Fail(std::string(what) + " too large", pattern);
            ++i;
        }
        return number;
    };
    while (i < n) {
        const char c = pattern[i];
        // Doubled braces stand for one literal brace, so "{{{0}}}" with 5 gives "{5}".
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Fail("unmatched '}'", pattern);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        const int index = readNumber("argument index");
        skipSpaces();
        int alignment = 0;
        if (i < n && pattern[i] == ',') {
            ++i;
            skipSpaces();
            const bool left = i < n && pattern[i] == '-';
            if (left) ++i;
            alignment = readNumber("alignment");
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view itemFormat;
        if (i < n && pattern[i] == ':') {
            const std::size_t start = ++i;
            // Braces cannot be escaped inside an item's format: the first '}' closes the item, and
            // a '{' stops the scan and fails the check below. In "{0:0}}" the second '}' is
            // therefore unmatched.
            while (i < n && pattern[i] != '}' && pattern[i] != '{')
                ++i;
            itemFormat = pattern.substr(start, i - start);
        }
        if (i >= n || pattern[i] != '}') Fail("unterminated format item", pattern);
        ++i;
        // Only the indexes that the pattern uses are checked; arguments may repeat, come in any
        // order or stay unused.
        if (static_cast<std::size_t>(index) >= args.size()) {
            Fail("argument index " + std::to_string(index) + " without an argument", pattern);
        }
        out += Pad(args[static_cast<std::size_t>(index)].ToString(itemFormat), alignment);
    }
    return out;
}

} // namespace engine
