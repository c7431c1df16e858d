#include "engine/text/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    // Rounding (rather than truncating) keeps values such as 0.3 s from landing one tick short.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 9.2e18 is below INT64_MAX and far beyond any calendar span the game uses.
    if (!(std::fabs(ticks) < 9.2e18)) throw std::out_of_range("TimeSpan value is NaN or too large");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}

} // namespace engine
