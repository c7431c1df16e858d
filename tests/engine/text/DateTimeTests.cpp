/*
 * Checks the calendar date type and the time span type used with it, from raw ticks up to time
 * zone conversion. A date is a count of 100 ns ticks since the start of year 1 plus a kind, and
 * the kind takes no part in comparison, so expected values can be written without one. Field tests
 * compare ticks with the calendar, arithmetic tests move across its boundaries, and zone tests
 * convert there and back under a chosen system zone. Constructors and arithmetic throw outside
 * years 1 to 9999, whereas zone conversion clamps to the ends.
 */
#include "engine/text/DateTime.h"

#include "tests/engine/text/ZoneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

using test::ZoneFixture;

TEST(DateTimeTest, DefaultIsTheZeroDate) {
    const DateTime zero;
    EXPECT_EQ(zero.Ticks(), 0);
    EXPECT_EQ(zero.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(zero.Year(), 1);
    EXPECT_EQ(zero.Month(), 1);
    EXPECT_EQ(zero.Day(), 1);
    EXPECT_EQ(zero.DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(zero, DateTime::MinValue());
}

TEST(DateTimeTest, KnownTicks) {
    struct Case {
        DateTime value;
        std::int64_t ticks;
    };
    // The first value is 719,162 days of 864,000,000,000 ticks each. The last stops at 999 ms,
    // which leaves 9,999 ticks of the final millisecond up to MaxTicks.
    const Case cases[] = {
        {DateTime(1970, 1, 1), 621'355'968'000'000'000},
        {DateTime(2000, 1, 1), 630'822'816'000'000'000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9'999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Ticks(), c.ticks) << c.value.Year();
}

TEST(DateTimeTest, CalendarFields) {
    struct Case {
        DateTime value;
        int year, month, day, hour, minute, second, millisecond;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    // The rows centre on leap years. 1 March is day 60 in 1900, which is divisible by 100 and has
    // no 29 February, but day 61 in 2000, which is divisible by 400 and has one.
    const Case cases[] = {
        {DateTime(2024, 2, 29, 13, 45, 30, 250), 2024, 2, 29, 13, 45, 30, 250, DayOfWeek::Thursday, 60},
        {DateTime(2023, 12, 31, 23, 59, 59, 999), 2023, 12, 31, 23, 59, 59, 999, DayOfWeek::Sunday, 365},
        {DateTime(2024, 12, 31), 2024, 12, 31, 0, 0, 0, 0, DayOfWeek::Tuesday, 366},
        {DateTime(1900, 3, 1), 1900, 3, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 60},
        {DateTime(2000, 3, 1), 2000, 3, 1, 0, 0, 0, 0, DayOfWeek::Wednesday, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(c.value.Year(), c.year);
        EXPECT_EQ(c.value.Month(), c.month);
        EXPECT_EQ(c.value.Day(), c.day);
        EXPECT_EQ(c.value.Hour(), c.hour);
        EXPECT_EQ(c.value.Minute(), c.minute);
        EXPECT_EQ(c.value.Second(), c.second);
        EXPECT_EQ(c.value.Millisecond(), c.millisecond);
        EXPECT_EQ(c.value.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear);
    }
}

TEST(DateTimeTest, InvalidFieldsThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    // 1900 is no leap year, so a rule that tested only divisibility by 4 would wrongly accept this
    // date.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // A single argument is a tick count, valid from 0 to MaxTicks.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticKeepsKindAndCrossesCalendarBoundaries) {
    const DateTime start(2023, 12, 31, 23, 30, 0, 0, DateTimeKind::Utc);
    const DateTime later = start.AddMinutes(45);
    // The expected value has no kind, so the kind needs its own check on the next line.
    EXPECT_EQ(later, DateTime(2024, 1, 1, 0, 15, 0));
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    // 31 days lead from 31 December to 31 January, and the other 29 to 29 February 2024.
    EXPECT_EQ(start.AddDays(60).Month(), 2);
    EXPECT_EQ(start.AddDays(60).Day(), 29);
    EXPECT_EQ(start.AddHours(-24).Day(), 30);
    // 0.3 has no exact binary form, yet the result must be exactly 3,000,000 ticks, not one fewer.
    EXPECT_EQ(start.AddSeconds(0.3).Ticks() - start.Ticks(), 3'000'000);
    EXPECT_EQ(later - start, TimeSpan::FromMinutes(45));
    EXPECT_EQ(start - TimeSpan::FromDays(1), start.AddDays(-1));
    EXPECT_EQ(start.Date(), DateTime(2023, 12, 31));
    // Cutting off the time of day keeps the kind.
    EXPECT_EQ(start.Date().Kind(), DateTimeKind::Utc);
    EXPECT_LT(start, later);
    // Stepping past either end throws instead of wrapping or clamping.
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
}

TEST(DateTimeTest, EqualityIgnoresKind) {
    const DateTime utc(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc, utc.WithKind(DateTimeKind::Local));
}

TEST(TimeSpanTest, ComponentsAndTotals) {
    // 26.5 hours and 7 seconds split into 1 day, 2 hours, 30 minutes and 7 seconds, while the
    // total in minutes is 26.5 * 60 = 1590 plus 7 / 60.
    const TimeSpan span = TimeSpan::FromHours(26.5) + TimeSpan::FromSeconds(7);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 7);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1590.0 + 7.0 / 60.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(2).TotalSeconds(), 120.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(12).TotalDays(), 0.5);

    const TimeSpan back = -span;
    // Components are cut towards zero and each carries the sign. Rounding down would give -2 days
    // with positive hours instead.
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -2);
    EXPECT_EQ(back.Seconds(), -7);
    // Far more ticks than 64 bits can hold, so it has to be refused, not converted.
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), std::out_of_range);
}

TEST(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // Negative counts reach back before 1970.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000).ToUnixSeconds(), 1'700'000'000);
    // A fraction before the epoch floors to the earlier second.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
    // Year 1 begins 62,135,596,800 seconds before 1970, so this is one second too early.
    EXPECT_THROW(DateTime::FromUnixSeconds(-62'135'596'801), std::out_of_range);
}

TEST(DateTimeTest, NowFollowsTheSystemClock) {
    // std::time() reads the coarse clock, which can trail the precise one by a tick across a
    // second boundary; the bounds come from the clock the game reads.
    const auto seconds = [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    };
    // Reading the clock on both sides brackets the value, so the test holds even when a second
    // ends in between.
    const std::int64_t before = seconds();
    const DateTime now = DateTime::NowUtc();
    const std::int64_t after = seconds();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now.ToUnixSeconds(), before);
    EXPECT_LE(now.ToUnixSeconds(), after);
    EXPECT_EQ(DateTime::NowLocal().Kind(), DateTimeKind::Local);
}

using DateTimeZoneTest = ZoneFixture;

TEST_F(DateTimeZoneTest, ConvertsThroughTheSystemZone) {
    struct Case {
        const char* zone;
        DateTime utc;
        DateTime local;
    };
    // Central Europe is 1 hour ahead of UTC in winter and 2 in summer; US Eastern is 5 behind in
    // winter and 4 in summer. The last two rows also move to the previous day, and the final one
    // to the previous month.
    const Case cases[] = {
        {kCentralEurope, DateTime(2024, 7, 1, 10, 0, 0), DateTime(2024, 7, 1, 12, 0, 0)},
        {kCentralEurope, DateTime(2024, 1, 15, 11, 0, 0), DateTime(2024, 1, 15, 12, 0, 0)},
        {kUsEast, DateTime(2024, 1, 15, 3, 0, 0), DateTime(2024, 1, 14, 22, 0, 0)},
        {kUsEast, DateTime(2024, 7, 1, 3, 0, 0), DateTime(2024, 6, 30, 23, 0, 0)},
    };
    for (const Case& c : cases) {
        // Has to come before the conversions, which read the zone in force at the time of the
        // call.
        UseZone(c.zone);
        SCOPED_TRACE(c.zone);
        const DateTime local = c.utc.WithKind(DateTimeKind::Utc).ToLocalTime();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        const DateTime utc = c.local.WithKind(DateTimeKind::Local).ToUniversalTime();
        EXPECT_EQ(utc, c.utc);
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        // Unspecified counts as local going to UTC, and as UTC going to local.
        EXPECT_EQ(c.local.ToUniversalTime(), c.utc);
        EXPECT_EQ(c.utc.ToLocalTime(), c.local);
    }
}

// No zone is chosen here, so the expected offsets rely on the fixture starting in Central Europe.
TEST_F(DateTimeZoneTest, OffsetsAroundTransitions) {
    // Clocks go back at 03:00 CEST on 2024-10-27: 02:30 happens twice and reads as standard time.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, 0, DateTimeKind::Local).LocalOffset(), TimeSpan::FromHours(1));
    // Half an hour before the repeated hour begins, so summer time still applies without doubt.
    EXPECT_EQ(DateTime(2024, 10, 27, 1, 30, 0, 0, DateTimeKind::Local).LocalOffset(), TimeSpan::FromHours(2));
    // A UTC time is never ambiguous. The change falls at 01:00 UTC, so 00:30 and 01:30 UTC both
    // read 02:30 on the clock but have different offsets.
    EXPECT_EQ(DateTime(2024, 10, 27, 0, 30, 0, 0, DateTimeKind::Utc).LocalOffset(), TimeSpan::FromHours(2));
    EXPECT_EQ(DateTime(2024, 10, 27, 1, 30, 0, 0, DateTimeKind::Utc).LocalOffset(), TimeSpan::FromHours(1));
    // Clocks jumped from 02:00 to 03:00 that morning, so this is within the first hour of summer
    // time.
    EXPECT_EQ(DateTime(2024, 3, 31, 3, 30, 0, 0, DateTimeKind::Local).LocalOffset(), TimeSpan::FromHours(2));
}

TEST_F(DateTimeZoneTest, ConversionsClampAtTheCalendarEnds) {
    // The starting zone is ahead of UTC, so going to UTC subtracts and would land before year 1.
    const DateTime min = DateTime::MinValue().WithKind(DateTimeKind::Local).ToUniversalTime();
    EXPECT_EQ(min, DateTime::MinValue());
    // A zone behind UTC is needed for the other directions: going to UTC adds hours past the end
    // of 9999, and going to local subtracts them from the first instant.
    UseZone(kUsEast);
    const DateTime max = DateTime::MaxValue().WithKind(DateTimeKind::Local).ToUniversalTime();
    EXPECT_EQ(max, DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().WithKind(DateTimeKind::Utc).ToLocalTime(), DateTime::MinValue());
}

} // namespace
} // namespace engine
