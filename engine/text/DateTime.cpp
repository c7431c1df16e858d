/*
 * Converts between calendar fields, Unix seconds, local time and a single count of ticks since
 * 0001-01-01. The fields are not stored: each getter derives them from the ticks through a day
 * number counted from 1970. Zone conversions look up the system offset for the instant and add or
 * subtract it, with the kind deciding which way a value is read. Constructors and Add throw
 * outside the calendar range, while the conversions clamp to it.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;

// Rounds towards negative infinity where plain division rounds towards zero: -5 / 10 gives -1, not
// 0. Times before 1970 depend on this.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 1970-01-01 to a proleptic Gregorian date (valid far beyond years 1..9999).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the previous one and a
    // leap day falls at its end.
    y -= m <= 2 ? 1 : 0;
    // Eras are blocks of 400 years, each 146097 days long. The shift by 399 makes negative years
    // round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Gives the day within the March-based year without a month table: 1 March is 0, 1 April is
    // (153 + 2) / 5 = 31, and 1 January is 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil. Day 0 becomes 719468, which is era 4 and day 135080 in it, then year
// 369 and day 306, and so 1970-01-01.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The divisions take out the leap days before dividing by 365; the last one keeps the final
    // day of an era in year 399 instead of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), m, d};
}

// Day number of 0001-01-01 in DaysFromCivil's count.
const std::int64_t kDaysAtYearOne = DaysFromCivil(1, 1, 1);

Civil CivilOfTicks(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay + kDaysAtYearOne);
}

// Offset of the system zone at a UTC instant, in seconds east of UTC.
std::int64_t OffsetAtUtcSeconds(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Without a conversion from the system, the time is treated as UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// Offset that applies to a local wall-clock time given as seconds "as if UTC". Two passes settle
// the offset around a transition; in a repeated hour the later (standard-time) reading wins.
std::int64_t OffsetForWallSeconds(std::int64_t wallSeconds) {
    const std::int64_t first = OffsetAtUtcSeconds(wallSeconds);
    const std::int64_t second = OffsetAtUtcSeconds(wallSeconds - first);
    if (second == first) return first;
    // If the zone goes from +1 to +2 hours at 01:00 UTC, wall time 01:30 reads +2 first, then +1
    // at 23:30 UTC and +1 again at 00:30 UTC, so +1 is returned. The skipped time 02:30 never
    // settles and keeps the first reading, +2.
    const std::int64_t third = OffsetAtUtcSeconds(wallSeconds - second);
    return third == second ? second : first;
}

// Applying an offset near either end of the range could leave it, and the constructor would then
// throw.
std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind(kind) {
    // The month is tested before DaysInMonth is called, since that throws its own error for a bad
    // month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("DateTime field out of range");
    }
    const std::int64_t days = DaysFromCivil(year, month, day) - kDaysAtYearOne;
    ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::NowUtc() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // The clock's count is in units of 100 nanoseconds, the same as a tick, so it adds directly to
    // the epoch.
    return DateTime(ClampTicks(UnixEpochTicks + sinceEpoch.count()), DateTimeKind::Utc);
}

DateTime DateTime::NowLocal() {
    return NowUtc().ToLocalTime();
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t minSeconds = -UnixEpochTicks / kTicksPerSecond;
    constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / kTicksPerSecond;
    // Tested in seconds before multiplying, because a huge input would overflow once turned into
    // ticks.
    if (seconds < minSeconds || seconds > maxSeconds) throw std::out_of_range("Unix time out of range");
    return DateTime(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Half a second before the epoch gives -1, so fractions round to the earlier second on both
    // sides of 1970.
    return FloorDiv(ToUniversalTime().ticks - UnixEpochTicks, kTicksPerSecond);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month must be 1-12");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const {
    return CivilOfTicks(ticks).year;
}
int DateTime::Month() const {
    return CivilOfTicks(ticks).month;
}
int DateTime::Day() const {
    return CivilOfTicks(ticks).day;
}

// The full type name is needed because the method hides it. Day 719162, which is 1970-01-01, gives
// 719163 % 7 = 4, a Thursday with Monday as 1.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const Civil civil = CivilOfTicks(ticks);
    const std::int64_t day = ticks / TimeSpan::TicksPerDay + kDaysAtYearOne;
    return static_cast<int>(day - DaysFromCivil(civil.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::Add(TimeSpan span) const {
    const std::int64_t delta = span.Ticks();
    // Compares against the limit less the span, so the sum is not formed before it is known to
    // fit.
    if ((delta > 0 && ticks > MaxTicks - delta) || (delta < 0 && ticks < MinTicks - delta)) {
        throw std::out_of_range("DateTime arithmetic leaves the calendar range");
    }
    return DateTime(ticks + delta, kind);
}

TimeSpan DateTime::LocalOffset() const {
    const std::int64_t seconds = FloorDiv(ticks - UnixEpochTicks, kTicksPerSecond);
    // Any kind other than Utc is read as local wall time, whose offset has to be searched for.
    const std::int64_t offset =
        kind == DateTimeKind::Utc ? OffsetAtUtcSeconds(seconds) : OffsetForWallSeconds(seconds);
    return TimeSpan(offset * kTicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(ticks - LocalOffset().Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    // Any kind other than Local is read as UTC here, so the ticks are relabelled before the offset
    // is looked up.
    const DateTime utc(ticks, DateTimeKind::Utc);
    return DateTime(ClampTicks(ticks + utc.LocalOffset().Ticks()), DateTimeKind::Local);
}

} // namespace engine
