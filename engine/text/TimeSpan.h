#pragma once
// A signed duration in 100-nanosecond ticks, the unit DateTime counts in.

#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
public:
    /// Tick counts of each unit (a tick is 100 ns).
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    /// The zero duration.
    constexpr TimeSpan() = default;
    /// A duration of `ticks` units of 100 ns (negative for a span backwards in time).
    explicit constexpr TimeSpan(std::int64_t ticks) : ticks(ticks) {}

    /// The zero duration, as a named value.
    static constexpr TimeSpan Zero() { return TimeSpan(); }

    /// Fractional units are rounded to the nearest tick; NaN or a span beyond ±29,000 years throws
    /// std::out_of_range.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    /// Length in 100 ns units.
    constexpr std::int64_t Ticks() const { return ticks; }

    /// Whole-unit components, truncated towards zero; each carries the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

    /// The whole span expressed in one unit, with the fraction.
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    /// Tick arithmetic; no overflow check (spans this large never occur in calendar use).
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        ticks += other.ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        ticks -= other.ticks;
        return *this;
    }

    /// Ordered by length.
    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};

} // namespace engine
