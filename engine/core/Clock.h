#pragma once
// Calendar time for game code (sessions, days, offline earnings). The source is injectable: tests
// and tools install a FakeClock; the default reads the system clock.

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// The device's local time (kind Local).
    virtual DateTime NowLocal() const = 0;
    /// The same instant in UTC (kind Utc).
    virtual DateTime NowUtc() const = 0;

    /// The clock in use; never null.
    static const Clock& Current();
    /// Installs `clock` (not owned; must outlive its use); nullptr restores the system clock.
    static void Set(const Clock* clock);

    static DateTime Now() { return Current().NowLocal(); }
    static DateTime UtcNow() { return Current().NowUtc(); }
};

class SystemClock final : public Clock {
public:
    DateTime NowLocal() const override { return DateTime::NowLocal(); }
    DateTime NowUtc() const override { return DateTime::NowUtc(); }
};

/// A clock that only moves when told to. It holds a UTC instant; NowLocal converts it with the
/// system zone, so tests that care about local days pin TZ.
class FakeClock final : public Clock {
public:
    explicit FakeClock(DateTime utcNow) : now(utcNow.ToUniversalTime()) {}
    DateTime NowLocal() const override { return now.ToLocalTime(); }
    DateTime NowUtc() const override { return now; }
    void Set(DateTime utcNow) { now = utcNow.ToUniversalTime(); }
    void Advance(TimeSpan span) { now = now + span; }

private:
    DateTime now;
};

/// Installs a clock for the lifetime of the scope, then restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous;
};

} // namespace engine
