#pragma once
// Frame-stepped routines on C++20 coroutines.
//
//   Routine CR_Blink(float period) {          // write routines as member functions or free
//       while (true) {                        // functions taking their inputs by value: a lambda's
//           co_yield Wait::Seconds(period);   // captures die with the lambda object
//           Toggle();
//       }
//   }
//   StartCoroutine(CR_Blink(0.5f));
//
// A started routine runs at once up to its first yield. Waits: `co_yield nullptr` or Wait::NextFrame()
// (next frame), Wait::Seconds (scaled game time), Wait::SecondsRealtime, Wait::Until / Wait::While
// (predicate checked once per frame, from the next frame on), Wait::EndOfFrame (this frame's end),
// a nested Routine (runs at once, the caller resumes when it ends) and a RoutineHandle (until that
// routine ends). Every wait, a zero-second one included, yields at least once.
// Routines are resumed in stage 5 (after Update) and stage 9 (end of frame) of the frame, in the
// order they were started. A routine that throws is logged with its owner's name and ends.
//
// Compiler caveat (GCC 12): a lambda written inside the co_yield expression is destroyed twice when
// it captures anything with a destructor (a Ref, a string, a shared_ptr). Build such a predicate in
// its own statement first:
//     auto settled = Wait::Until([body]() { return !body || body->IsSleeping(); });
//     co_yield settled;
// Lambdas that capture only `this`, references or plain values are safe inline.

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Routine;

/// Identifies a started routine; stays valid (reads not running) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct Yield {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, Nested, Handle };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<Routine> nested;
    RoutineHandle handle;
};

namespace Wait {
Yield NextFrame();
/// Scaled game time (Time::time), in seconds.
Yield Seconds(float seconds);
/// Unscaled time, in seconds.
Yield SecondsRealtime(float seconds);
Yield Until(std::function<bool()> predicate);
Yield While(std::function<bool()> predicate);
Yield EndOfFrame();
Yield For(RoutineHandle handle);
} // namespace Wait

class Routine {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Yield y) {
            current = std::move(y);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            current = Wait::NextFrame();
            return {};
        }
        std::suspend_always yield_value(Routine&& nested);
        std::suspend_always yield_value(RoutineHandle handle) {
            current = Wait::For(handle);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = other.handle;
            other.handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    /// Runs the body up to its next yield or its end.
    void Resume() {
        if (handle && !handle.done()) handle.resume();
    }
    promise_type& Promise() { return handle.promise(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
    current = Yield{};
    current.kind = Yield::Kind::Nested;
    current.nested = std::make_shared<Routine>(std::move(nested));
    return {};
}

/// Runs every started routine. One per engine; Behaviour::StartCoroutine goes through Current().
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    static RoutineRunner* Current();
    static void SetCurrent(RoutineRunner* runner);

    /// Starts `routine` for `owner` (may be nullptr for an ownerless routine) and runs it to its first
    /// yield. Returns an empty handle when the routine ended at once.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    /// Stage 5: resumes routines whose next-frame, seconds or predicate wait is over.
    void RunFrameStage();
    /// Stage 9: resumes routines waiting for the end of the frame.
    void RunEndOfFrameStage();
    void Clear();

private:
    struct Entry;
    void Advance(Entry& entry);
    bool Ready(Entry& entry, bool endOfFrame);
    void RunStage(bool endOfFrame);
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    bool walking = false;
};

} // namespace engine
