#pragma once
// A calendar date and time: 100 ns ticks since 0001-01-01 00:00:00 plus a kind telling whether the
// value is UTC, local wall-clock time, or unspecified. Saves store it as ISO 8601 text with its kind
// (see ValueText), so these values must survive that trip exactly.
//
// Like the runtime the game data was designed for: comparison and equality look at the ticks only
// (a Utc and a Local value with equal ticks compare equal), and conversions treat an Unspecified value
// as local time when going to UTC and as UTC when going to local time. Local time is the system zone
// (TZ), read through localtime_r.

#include "engine/text/TimeSpan.h"

#include <compare>
#include <cstdint>

namespace engine {

/// What a DateTime's wall-clock reading refers to; saved as the zone suffix of its text.
enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

/// Numbered from Sunday = 0, as the game data expects.
enum class DayOfWeek : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    /// 0001-01-01 00:00:00.
    static constexpr std::int64_t MinTicks = 0;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'652'059LL * TimeSpan::TicksPerDay - 1;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 719'162LL * TimeSpan::TicksPerDay;

    /// 0001-01-01 00:00:00, Unspecified: the value of a date that was never set.
    constexpr DateTime() = default;
    /// `ticks` outside [MinTicks, MaxTicks] throws std::out_of_range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Calendar fields (month 1-12, day 1-31, hour 0-23, ...); an invalid combination such as
    /// February 30 throws std::out_of_range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// The calendar ends, Unspecified.
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    /// Current time from the system clock. Game code reads time through the engine's Clock, which
    /// calls these, so tests can fake it.
    static DateTime NowUtc();
    static DateTime NowLocal();

    /// A Utc value `seconds` after 1970-01-01 00:00:00 UTC; out of range throws std::out_of_range.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    /// Whole seconds since 1970-01-01 UTC (floored), after converting to UTC (Unspecified counts as local).
    std::int64_t ToUnixSeconds() const;

    /// Gregorian rule (every 4th year, except centuries not divisible by 400).
    static bool IsLeapYear(int year);
    /// Days in `month` (1-12) of `year`.
    static int DaysInMonth(int year, int month);

    /// 100 ns units since 0001-01-01 00:00:00 of this value's own reading (local ticks for Local).
    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }

    /// Calendar fields of the reading, without any zone conversion.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    ::engine::DayOfWeek DayOfWeek() const;
    /// 1 for January 1.
    int DayOfYear() const;
    /// Midnight of the same day, same kind.
    DateTime Date() const;
    /// Time elapsed since midnight.
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    /// Arithmetic keeps the kind; leaving the calendar range throws std::out_of_range. Fractions
    /// are rounded to the nearest tick.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t delta) const { return Add(TimeSpan(delta)); }
    DateTime AddMilliseconds(double milliseconds) const {
        return Add(TimeSpan::FromMilliseconds(milliseconds));
    }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    /// Same as Add / Add(-span).
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    /// Difference of the ticks; kinds are not reconciled (convert first when they differ).
    constexpr TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }

    /// Ticks only, kind ignored (see the file comment).
    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    /// A Utc value unchanged; a Local or Unspecified value read as system local time. Results past
    /// the calendar ends are clamped to MinValue/MaxValue.
    DateTime ToUniversalTime() const;
    /// A Local value unchanged; a Utc or Unspecified value read as UTC. Clamped like ToUniversalTime.
    DateTime ToLocalTime() const;
    /// The system zone's offset from UTC (east positive) at this value: for a Utc value at that
    /// instant, otherwise for this wall-clock time (an ambiguous hour gets standard time).
    TimeSpan LocalOffset() const;
    /// Same ticks, another kind.
    DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace engine
