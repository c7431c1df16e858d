/*
 * Turns floats, doubles and dates into save text and reads them back. Writing a number takes the
 * "R" form from ToString and patches whole values, while reading one goes through a single
 * template over std::from_chars. Dates are written field by field from the DateTime and read by a
 * cursor that moves left to right through date, time, fraction and zone. Malformed text gives
 * nullopt, and an out_of_range from building the date is caught and becomes the same.
 */
#include "engine/text/ValueText.h"

#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

// A value already marked as non-integer stays as it is: "." for a fraction, "E" or "e" for an
// exponent, "I" for Infinity and "N" for NaN. So "100" becomes "100.0", while "1E-07" and
// "-Infinity" pass unchanged.
std::string EnsureDecimalPlace(std::string text) {
    if (text.find_first_of(".EeIN") == std::string::npos) text += ".0";
    return text;
}

// The three named values are matched first because the character filter below rejects their
// letters. A leading "+" is dropped because from_chars does not accept one.
template <typename T> std::optional<T> ParseFloating(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<T>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<T>::infinity();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // from_chars would also take "inf" and "nan"; only digits, sign, point and exponent are numbers.
    for (const char c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    T value{};
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Requires the whole text to be consumed, and comes before the range check so that "1e999-" is
    // refused instead of reading as infinity.
    if (result.ptr != last) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity and underflow as zero, keeping the sign, like the runtime.
        const bool negative = text.front() == '-';
        // from_chars leaves the value untouched when out of range, so the exponent's sign picks
        // the result: "1e999" gives infinity and "-1e-999" gives -0.0.
        const std::size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        const T magnitude = tiny ? T(0) : std::numeric_limits<T>::infinity();
        return negative ? -magnitude : magnitude;
    }
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

// Pads to at least `width` and never truncates: 7 at width 2 gives "07". A minus sign would count
// towards the width, so the zone offset is passed as a magnitude.
void AppendDigits(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// Cursor over date text; every reader fails softly by returning false.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Peek(char c) const { return pos < text.size() && text[pos] == c; }
    // Leaves the cursor in place on a mismatch, which lets ParseDate probe for optional parts.
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++pos;
        return true;
    }
    // Needs exactly `count` digits. On failure the cursor may already have moved and `value` is
    // partial, so callers must give up rather than retry.
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
            value = value * 10 + (text[pos++] - '0');
        }
        return true;
    }
};

} // namespace

std::string FormatFloat(float value) {
    return EnsureDecimalPlace(ToString(value, "R"));
}
std::string FormatDouble(double value) {
    return EnsureDecimalPlace(ToString(value, "R"));
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

std::string FormatDate(const DateTime& value) {
    std::string out;
    // 33 is the longest usual form: 19 characters of date and time, 8 of fraction and 6 of offset.
    out.reserve(33);
    AppendDigits(out, value.Year(), 4);
    out += '-';
    AppendDigits(out, value.Month(), 2);
    out += '-';
    AppendDigits(out, value.Day(), 2);
    out += 'T';
    AppendDigits(out, value.Hour(), 2);
    out += ':';
    AppendDigits(out, value.Minute(), 2);
    out += ':';
    AppendDigits(out, value.Second(), 2);
    // Ticks within the second, written as seven digits so leading zeros survive: 1,200 ticks
    // become "0001200", trimmed to "00012". The trimming loop needs no empty check because a
    // nonzero fraction has a nonzero digit.
    const std::int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    if (fraction != 0) {
        std::string digits;
        AppendDigits(digits, fraction, 7);
        while (digits.back() == '0')
            digits.pop_back();
        out += '.';
        out += digits;
    }
    switch (value.Kind()) {
    case DateTimeKind::Utc:
        out += 'Z';
        break;
    case DateTimeKind::Local: {
        const std::int64_t offsetMinutes = value.LocalOffset().Ticks() / TimeSpan::TicksPerMinute;
        // The sign is written separately because division and remainder of a negative offset would
        // both be negative: -210 minutes becomes "-", then 210 / 60 = 3 and 210 % 60 = 30, so
        // "-03:30".
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        out += offsetMinutes < 0 ? '-' : '+';
        AppendDigits(out, magnitude / 60, 2);
        out += ':';
        AppendDigits(out, magnitude % 60, 2);
        break;
    }
    case DateTimeKind::Unspecified:
        break;
    }
    return out;
}

// The date is mandatory, and a "T" must bring at least hours and minutes. Fields are only checked
// for digit counts here; their ranges are left to the DateTime constructor.
std::optional<DateTime> ParseDate(std::string_view text) {
    Reader r{text};
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
    if (!r.Digits(4, year) || !r.Take('-') || !r.Digits(2, month) || !r.Take('-') || !r.Digits(2, day)) {
        return std::nullopt;
    }
    if (r.Take('T')) {
        if (!r.Digits(2, hour) || !r.Take(':') || !r.Digits(2, minute)) return std::nullopt;
        if (r.Take(':')) {
            if (!r.Digits(2, second)) return std::nullopt;
            if (r.Take('.')) {
                int count = 0;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                while (!r.AtEnd() && text[r.pos] >= '0' && text[r.pos] <= '9') {
                    // Each digit is worth a tenth of the one before: ".25" adds 2 x 1,000,000 and
                    // 5 x 100,000, so 2,500,000 ticks. After seven digits the scale is one tick,
                    // so further digits are consumed but add nothing.
                    if (count < 7) {
                        scale /= 10;
                        fractionTicks += (text[r.pos] - '0') * scale;
                    }
                    ++count;
                    ++r.pos;
                }
                if (count == 0) return std::nullopt;
            }
        }
    }
    DateTime wall;
    try {
        wall = DateTime(year, month, day, hour, minute, second).AddTicks(fractionTicks);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    if (r.AtEnd()) return wall;
    if (r.Take('Z')) {
        if (!r.AtEnd()) return std::nullopt;
        return wall.WithKind(DateTimeKind::Utc);
    }
    // Must be read before the next line consumes the sign.
    const bool negative = r.Peek('-');
    if (!r.Take('+') && !r.Take('-')) return std::nullopt;
    int offsetHours = 0;
    int offsetMinutes = 0;
    if (!r.Digits(2, offsetHours)) return std::nullopt;
    if (!r.AtEnd()) {
        r.Take(':');
        if (!r.Digits(2, offsetMinutes)) return std::nullopt;
    }
    if (!r.AtEnd() || offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
    std::int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    if (negative) offset = -offset;
    // Local time minus offset is UTC: 14:00+02:00 is 12:00 UTC. The subtraction stays in raw ticks
    // so the range can be tested before a DateTime is built.
    const std::int64_t utcTicks = wall.Ticks() - offset;
    if (utcTicks < DateTime::MinTicks || utcTicks > DateTime::MaxTicks) {
        // The UTC instant lies past a calendar end (a date at the very edge): keep the wall time
        // shifted by the local offset instead, clamped into range.
        std::int64_t local = utcTicks + wall.LocalOffset().Ticks();
        local = std::max(DateTime::MinTicks, std::min(DateTime::MaxTicks, local));
        return DateTime(local, DateTimeKind::Local);
    }
    return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
}

} // namespace engine
