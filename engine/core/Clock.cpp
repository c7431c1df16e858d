/*
 * Holds the process-wide clock pointer, where null stands for the system clock.
 */
#include "engine/core/Clock.h"

namespace engine {

namespace {
const SystemClock systemClock;
const Clock* current = nullptr;
} // namespace

const Clock& Clock::Current() { return current ? *current : systemClock; }
void Clock::Set(const Clock* clock) { current = clock; }

// Nested scopes must end in reverse order, as each restores the pointer it saved.
ScopedClock::ScopedClock(const Clock& clock) : previous(current) { current = &clock; }
ScopedClock::~ScopedClock() { current = previous; }

} // namespace engine
