/*
 * Checks Format, which fills numbered items in a pattern, and ToString, which turns one value into
 * text under a format string. The first two tests cover whole patterns and rejected input; the
 * rest call ToString directly, mostly through tables of value, format and expected text. The table
 * loops print the value and format on failure, because all rows of a table share one EXPECT line.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(FormatTest, CompositeItems) {
    EXPECT_EQ(Format("{0:n2}", 1234.5), "1,234.50");
    EXPECT_EQ(Format("${0:n2}", 1234.5f), "$1,234.50");
    EXPECT_EQ(Format("${0:n2}", 0.0f), "$0.00");
    EXPECT_EQ(Format("{0:0.##}", 2.5f), "2.5");
    EXPECT_EQ(Format("{0:0.##}", 2.0), "2");
    EXPECT_EQ(Format("{0:N0}", 1234.5), "1,235");
    EXPECT_EQ(Format("{0:D3}", 7), "007");
    EXPECT_EQ(Format("${0}", 25), "$25");
    EXPECT_EQ(Format("v{0}", std::string("1.4.2")), "v1.4.2");
    EXPECT_EQ(Format("{0}/{1}.dat", "/data", "SaveData"), "/data/SaveData.dat");
    EXPECT_EQ(Format("{0} / {1}{2:0.##}", 3, "$", 12.5f), "3 / $12.5");
    EXPECT_EQ(Format("{0:0.0} ms ({1:0.} fps)", 16.6667f, 60.2f), "16.7 ms (60 fps)");
    EXPECT_EQ(Format("{1}{0}{1}", 'x', "-"), "-x-");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0} {1}", 12.5f, 100.0f), "12.5 100");
    EXPECT_EQ(Format("{0}", 1e-7f), "1E-07");
    EXPECT_EQ(Format("{0} {1}", -3L, 42u), "-3 42");
    // A doubled brace stands for one literal brace, so the pattern splits into an escaped {, the
    // item {0} and an escaped }, which gives {1}.
    EXPECT_EQ(Format("{{{0}}} {{}}", 1), "{1} {}");
    EXPECT_EQ(Format("no items"), "no items");
    // A positive width pads on the left, a negative one on the right. The format is applied first:
    // 2.25 under F1 becomes 2.3, three characters, and width 4 adds one space.
    EXPECT_EQ(Format("[{0,5}] [{0,-5}] [{1,4:F1}]", 42, 2.25), "[   42] [42   ] [ 2.3]");
}

TEST(FormatTest, MalformedPatternsThrow) {
    // One argument is passed, so {1} is out of range. The other patterns break the item syntax: an
    // unclosed item, a lone closing brace, a missing or non-numeric index, an empty width, a brace
    // inside the format.
    for (const char* pattern : {"{1}", "{0", "{0:F2", "}", "x } y", "{a}", "{}", "{0,}", "{0:{}}"}) {
        EXPECT_THROW(Format(pattern, 1), std::invalid_argument) << pattern;
    }
    // D is refused for a double and R for an int, although each letter works for the other kind of
    // number.
    EXPECT_THROW(ToString(1.5, "D2"), std::invalid_argument);
    EXPECT_THROW(ToString(5, "R"), std::invalid_argument);
    EXPECT_THROW(ToString(5, "X"), std::invalid_argument);
    EXPECT_THROW(ToString(5.0f, "C"), std::invalid_argument);
}

// Integer literals in value become doubles, so a row such as {5, "00"} still tests the double
// path.
struct DoubleCase {
    double value;
    const char* format;
    const char* text;
};

// N and F default to two decimals. E writes at least three exponent digits, G and R at least two,
// and the case of the letter carries over to the exponent sign.
TEST(FormatTest, StandardFormatsOfDoubles) {
    const DoubleCase cases[] = {
        {1234.5, "n2", "1,234.50"},
        {-1234.567, "N2", "-1,234.57"},
        {1234567.891, "N", "1,234,567.89"},
        {999.999, "N2", "1,000.00"},
        {0.5, "N0", "1"},
        {1234.5, "F1", "1234.5"},
        {1234.5, "F", "1234.50"},
        {0.004, "F2", "0.00"},
        {0.0006, "F2", "0.00"},
        {0.006, "F2", "0.01"},
        {1e21, "F0", "1000000000000000000000"},
        {0.1, "F20", "0.10000000000000000555"},
        {1234.5678, "G3", "1.23E+03"},
        {1234.5678, "G", "1234.5678"},
        {0.0001, "G", "0.0001"},
        {0.00001, "r", "1e-05"},
        {1234.5678, "E2", "1.23E+003"},
        {-0.000123, "e3", "-1.230e-004"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {-std::numeric_limits<double>::infinity(), "N2", "-Infinity"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.text) << c.value << " " << c.format;
}

// Rounding works on the exact binary value, half away from zero; custom formats first cut to 15
// significant digits (7 for floats).
TEST(FormatTest, RoundsHalfAwayFromZero) {
    // 1.005 shows both paths: F2 sees a binary value just under the half and gives 1.00, while
    // 0.00 first cuts to 15 digits, gets 1.005 and rounds up to 1.01.
    const DoubleCase cases[] = {
        {2.675, "F2", "2.67"}, // really 2.67499999...
        {0.125, "F2", "0.13"}, // an exact half
        {-0.125, "F2", "-0.13"}, {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},      {0.05, "F1", "0.1"},     // really 0.05000000000000000277
        {0.35, "F1", "0.3"},                              // really 0.34999999999999997780
        {1.005, "F2", "1.00"},   {2.675, "0.##", "2.68"}, // 15 significant digits make it 2.675 first
        {1.005, "0.00", "1.01"}, {2.5, "0", "3"},
        {-2.5, "0", "-3"},       {0.5, "N0", "1"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(FormatTest, FloatsAreFormattedFromTheirOwnValue) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold, so the value is already 16777216 before any
    // formatting.
    const Case cases[] = {
        {1.005f, "F2", "1.00"},        // 1.00499999523...
        {1.005f, "0.##", "1.01"},      // 7 significant digits give 1.005 first
        {0.1f, "F10", "0.1000000015"}, // the float's exact value, not "0.1000000000"
        {0.1f, "n2", "0.10"},
        {16777217.0f, "N0", "16,777,216"},
        {1e7f, "n2", "10,000,000.00"},
        {2.5f, "0.##", "2.5"},
        {1e-7f, "0.##", "0"},
        {12345678.9f, "0.##", "12345680"}, // the float holds 12345679, cut to 7 digits
        {16.6667f, "0.0", "16.7"},
        {0.1f, "", "0.1"},
        {100.0f, "", "100"},
        {3.4028235e38f, "G", "3.4028235E+38"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(FormatTest, CustomFormats) {
    // Each comma after the last digit place divides by 1000, so 0,, turns 1234567 into 1. Sections
    // split by ; serve positive, negative and zero values. A value that rounds to zero takes the
    // zero section, as 0.001 does under 0.0, and an empty negative section falls back to the first
    // one with a minus sign.
    const DoubleCase cases[] = {
        {3.14159, "0.00", "3.14"},
        {3.1, "0.00", "3.10"},
        {1234567, "#,##0", "1,234,567"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {12, "#,##0", "12"},
        {5, "00", "05"},
        {123, "0", "123"},
        {0.5, "#.##", ".5"},
        {0.5, "0.##", "0.5"},
        {0, "#", ""},
        {0, "0.##", "0"},
        {0.001, "0.##", "0"},
        {-0.001, "0.##", "0"},
        {0.25, "0%", "25%"},
        {1234567, "0,,", "1"},
        {1234567, "#,##0,", "1,235"},
        {-5, "0;(0);zero", "(5)"},
        {0, "0;(0);zero", "zero"},
        {0.001, "0.0;(0.0);zero", "zero"},
        {7, "0;(0)", "7"},
        {-7, "0;;zero", "-7"},
        {42, "'#'0 \\# \"x;y\"", "#42 # x;y"},
        {12345678.9, "0.##", "12345678.9"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(FormatTest, Integers) {
    // The D precision counts digits without the sign, so -7 becomes -007, and longer numbers are
    // not cut.
    EXPECT_EQ(ToString(7, "D3"), "007");
    EXPECT_EQ(ToString(12, "D3"), "012");
    EXPECT_EQ(ToString(1234, "D3"), "1234");
    EXPECT_EQ(ToString(-7, "D3"), "-007");
    EXPECT_EQ(ToString(0, "D"), "0");
    EXPECT_EQ(ToString(1200, ""), "1200");
    EXPECT_EQ(ToString(1234567, "N0"), "1,234,567");
    EXPECT_EQ(ToString(-1234, "N2"), "-1,234.00");
    EXPECT_EQ(ToString(5, "F1"), "5.0");
    EXPECT_EQ(ToString(1234, "0.##"), "1234");
    EXPECT_EQ(ToString(-5, "00"), "-05");
    EXPECT_EQ(ToString(123456, "G3"), "1.23E+05");
    // The extremes rule out shortcuts: negating the int64 minimum overflows, and a double cannot
    // hold the uint64 maximum exactly.
    EXPECT_EQ(ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString('x'), "x");
}

// Negative zero keeps its sign in the round-trip and fixed forms, never in custom ones.
TEST(FormatTest, NegativeZero) {
    EXPECT_EQ(ToString(-0.0), "-0");
    EXPECT_EQ(ToString(-0.0f), "-0");
    EXPECT_EQ(ToString(-0.0, "F2"), "-0.00");
    EXPECT_EQ(ToString(-0.001, "F2"), "-0.00");
    EXPECT_EQ(ToString(-0.4, "N0"), "-0");
    EXPECT_EQ(ToString(-0.0, "0.##"), "0");
    EXPECT_EQ(ToString(-0.4, "0"), "0");
}

} // namespace
} // namespace engine
