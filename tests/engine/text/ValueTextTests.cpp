/*
 * Checks the text forms of floats, doubles and dates in both directions. Fixed tables pin the
 * exact text, malformed input must give an empty optional, and random values that are written out
 * must read back unchanged. The date tests run in ZoneFixture, because the text of a local date
 * carries the offset of the current system zone.
 */
#include "engine/text/ValueText.h"

#include "tests/engine/text/ZoneFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace engine {
namespace {

using test::ZoneFixture;

// The digits are the fewest that read back as the same float, and a whole number in plain form
// keeps a .0. 1e8f is still written in full while 1e9f takes an exponent; at the small end the
// change falls between 0.0001 and 0.00001.
TEST(ValueTextTest, FloatText) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {100.0f, "100.0"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {1e-7f, "1E-07"},
        {1e20f, "1E+20"},
        {1e8f, "100000000.0"},
        {1e9f, "1E+09"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.23e-5f, "1.23E-05"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {3.3333333f, "3.3333333"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.value), c.text);
}

TEST(ValueTextTest, DoubleText) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is not the double nearest to 0.3, so it takes 17 significant digits to tell the
    // two apart.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-1234.5678, "-1234.5678"},
        {1e17, "1E+17"},
        {1.5e-10, "1.5E-10"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDouble(c.value), c.text);
}

TEST(ValueTextTest, ParsesNumberText) {
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(ParseFloat("100.0"), 100.0f);
    EXPECT_EQ(ParseFloat("100"), 100.0f);
    EXPECT_EQ(ParseFloat("1E-07"), 1e-7f);
    EXPECT_EQ(ParseFloat("+2.5e1"), 25.0f);
    EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so this row needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
    // A number too large for the type gives infinity and one too small gives zero; neither counts
    // as a parse failure. Since -0 equals 0, the second check accepts either sign.
    EXPECT_EQ(ParseFloat("1E+39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("-1E-60"), 0.0f);
    EXPECT_EQ(ParseDouble("1.7976931348623157E+308"), std::numeric_limits<double>::max());
    // The whole text has to be a number, so a leading space, trailing characters, a comma or an
    // exponent without digits is refused. Infinity and NaN are accepted as the writer spells them;
    // inf and nan are not.
    for (const char* bad : {"", "abc", "1.5x", "1,5", "inf", "nan", " 1", "1e", "--1"}) {
        EXPECT_FALSE(ParseFloat(bad).has_value()) << bad;
        EXPECT_FALSE(ParseDouble(bad).has_value()) << bad;
    }
}

TEST(ValueTextTest, RandomFloatsRoundTrip) {
    // The fixed seed repeats the same values in each run, so a failure can be reproduced. Raw bits
    // used as a float reach very large, very small and negative values alike; NaN is skipped
    // because its text does not keep its bit pattern.
    std::mt19937 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isnan(value)) continue;
        const std::string text = FormatFloat(value);
        const std::optional<float> back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Comparing bits instead of values also catches a zero that lost its minus sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(ValueTextTest, RandomDoublesRoundTrip) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isnan(value)) continue;
        const std::string text = FormatDouble(value);
        const std::optional<double> back = ParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

using DateTextTest = ZoneFixture;

TEST_F(DateTextTest, WritesKindAndFraction) {
    // WithKind relabels this clock time without shifting it, so the rows built from it differ in
    // the suffix: nothing, Z or the zone offset.
    const DateTime base(2024, 3, 5, 14, 7, 9);
    struct Case {
        DateTime value;
        const char* text;
    };
    // A tick is 100 ns, hence up to seven fraction digits. Trailing zeros are dropped: 1,200,000
    // ticks are 0.12 s and give .12, while a single tick needs all seven digits.
    const Case cases[] = {
        {DateTime(), "0001-01-01T00:00:00"},
        {base, "2024-03-05T14:07:09"},
        {base.WithKind(DateTimeKind::Utc), "2024-03-05T14:07:09Z"},
        {base.WithKind(DateTimeKind::Local), "2024-03-05T14:07:09+01:00"},
        {DateTime(2024, 7, 1, 9, 0, 0, 0, DateTimeKind::Local), "2024-07-01T09:00:00+02:00"},
        {base.AddTicks(1'234'567), "2024-03-05T14:07:09.1234567"},
        {base.AddTicks(1'200'000).WithKind(DateTimeKind::Utc), "2024-03-05T14:07:09.12Z"},
        {base.AddTicks(1), "2024-03-05T14:07:09.0000001"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDate(c.value), c.text);

    // The offset is looked up when the text is written, so the same value gets a new suffix after
    // a zone change. POSIX rules count hours west of Greenwich as positive, so IST-5:30 means
    // +05:30.
    UseZone(kUsEast);
    EXPECT_EQ(FormatDate(base.WithKind(DateTimeKind::Local)), "2024-03-05T14:07:09-05:00");
    UseZone("IST-5:30");
    EXPECT_EQ(FormatDate(base.WithKind(DateTimeKind::Local)), "2024-03-05T14:07:09+05:30");
}

TEST_F(DateTextTest, ReadsKind) {
    struct Case {
        const char* text;
        DateTime value;
        DateTimeKind kind;
    };
    // 14:07 at -05:00 is 19:07 UTC and so 20:07 here; at +0530 it is 08:37 UTC and 09:37 here.
    // Fraction digits after the seventh are cut, not rounded: .123456789 gives 1,234,567 ticks.
    const Case cases[] = {
        {"0001-01-01T00:00:00", DateTime(), DateTimeKind::Unspecified},
        {"2024-03-05T14:07:09.1234567", DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1'234'567),
         DateTimeKind::Unspecified},
        {"2024-03-05T14:07:09Z", DateTime(2024, 3, 5, 14, 7, 9), DateTimeKind::Utc},
        {"2024-03-05T14:07:09.5Z", DateTime(2024, 3, 5, 14, 7, 9, 500), DateTimeKind::Utc},
        // An offset is converted into the system zone (here +01:00 in March).
        {"2024-03-05T14:07:09+01:00", DateTime(2024, 3, 5, 14, 7, 9), DateTimeKind::Local},
        {"2024-03-05T14:07:09-05:00", DateTime(2024, 3, 5, 20, 7, 9), DateTimeKind::Local},
        {"2024-03-05T14:07:09+0530", DateTime(2024, 3, 5, 9, 37, 9), DateTimeKind::Local},
        {"2024-03-05", DateTime(2024, 3, 5), DateTimeKind::Unspecified},
        {"2024-03-05T14:07", DateTime(2024, 3, 5, 14, 7, 0), DateTimeKind::Unspecified},
        {"2024-03-05T14:07:09.123456789", DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1'234'567),
         DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> parsed = ParseDate(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST_F(DateTextTest, RejectsMalformedDates) {
    // Days are checked against the calendar, so February 29 fails in 2023, and hour 24 is out of
    // range. Fields have a fixed width, so a two-digit year or a one-digit month fails as well.
    for (const char* bad :
         {"", "2024", "2024-13-01T00:00:00", "2024-02-30T00:00:00", "2023-02-29", "2024-01-01T24:00:00",
          "2024-01-01T00:60:00", "2024-01-01 00:00:00", "2024-01-01T00:00:00Zjunk", "2024-01-01T00:00:00.",
          "2024-01-01T00:00:00+2", "2024-01-01T00:00:00+25:00", "24-01-01T00:00:00", "2024-1-01T00:00:00"}) {
        EXPECT_FALSE(ParseDate(bad).has_value()) << bad;
    }
}

TEST_F(DateTextTest, EveryWrittenDateReadsBack) {
    std::mt19937_64 random(99);
    std::uniform_int_distribution<std::int64_t> ticks(0, DateTime::MaxTicks);
    const DateTimeKind kinds[] = {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local};
    for (const char* zone : {kCentralEurope, kUsEast, kUtc}) {
        UseZone(zone);
        for (int i = 0; i < 3000; ++i) {
            // The kinds take turns, which gives each zone 1000 draws of each kind.
            const DateTime value(ticks(random), kinds[i % 3]);
            // A local time inside the spring-forward gap does not exist, so it has no text of its own.
            if (value.Kind() == DateTimeKind::Local && value.ToUniversalTime().ToLocalTime() != value)
                continue;
            const std::string text = FormatDate(value);
            const std::optional<DateTime> back = ParseDate(text);
            ASSERT_TRUE(back.has_value()) << text;
            ASSERT_EQ(back->Ticks(), value.Ticks()) << zone << " " << text;
            ASSERT_EQ(back->Kind(), value.Kind()) << text;
        }
    }
    // The loop above leaves the zone at UTC, so the last possible tick makes the round trip with a
    // zero offset even as a local time.
    for (const DateTimeKind kind : kinds) {
        const DateTime edge = DateTime::MaxValue().WithKind(kind);
        EXPECT_EQ(ParseDate(FormatDate(edge))->Ticks(), edge.Ticks());
    }
}

} // namespace
} // namespace engine
