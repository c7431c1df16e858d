/*
 * Runs coroutines as stacks of nested routines, one stack per entry, and decides in each stage
 * which of them may go on. Start appends an entry and advances it to its first wait; later,
 * RunStage asks Ready about the entry and calls Advance once the wait is over. Stopping only sets
 * a finished flag, since the entry may be running at that moment, and RunStage removes finished
 * entries after its walk. Time must be up to date before a stage runs, because waits are measured
 * against its frame count and clocks.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace Wait {
Yield NextFrame() { return Yield{}; }
// Holds a duration only; Advance turns it into a deadline when the routine yields it, so a Yield
// built earlier does not start counting early.
Yield Seconds(float seconds) {
    Yield y;
    y.kind = Yield::Kind::Seconds;
    y.seconds = seconds;
    return y;
}
Yield SecondsRealtime(float seconds) {
    Yield y;
    y.kind = Yield::Kind::SecondsRealtime;
    y.seconds = seconds;
    return y;
}
Yield Until(std::function<bool()> predicate) {
    Yield y;
    y.kind = Yield::Kind::Until;
    y.predicate = std::move(predicate);
    return y;
}
Yield While(std::function<bool()> predicate) {
    Yield y;
    y.kind = Yield::Kind::While;
    y.predicate = std::move(predicate);
    return y;
}
Yield EndOfFrame() {
    Yield y;
    y.kind = Yield::Kind::EndOfFrame;
    return y;
}
Yield For(RoutineHandle handle) {
    Yield y;
    y.kind = Yield::Kind::Handle;
    y.handle = handle;
    return y;
}
} // namespace Wait

struct RoutineRunner::Entry {
    std::uint64_t id = 0;
    // Tells an ownerless routine from one whose owner is gone, since the Ref reads empty in both
    // cases.
    bool hasOwner = false;
    Ref<Behaviour> owner;
    std::string ownerName;
    // The running routine is the last one; a nested routine sits above the one that waits for it.
    std::vector<std::shared_ptr<Routine>> stack;
    Yield wait;
    double waitUntil = 0;
    std::int64_t yieldFrame = 0;
    bool finished = false;
};

namespace {
RoutineRunner* currentRunner = nullptr;
}

RoutineRunner::RoutineRunner() {
    if (currentRunner == nullptr) currentRunner = this;
}

RoutineRunner::~RoutineRunner() {
    if (currentRunner == this) currentRunner = nullptr;
}

RoutineRunner* RoutineRunner::Current() { return currentRunner; }
void RoutineRunner::SetCurrent(RoutineRunner* runner) { currentRunner = runner; }

RoutineHandle RoutineRunner::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->hasOwner = owner != nullptr;
    entry->owner = owner;
    entry->ownerName = owner ? owner->GetName() : std::string("(no owner)");
    entry->stack.push_back(std::make_shared<Routine>(std::move(routine)));
    Entry* raw = entry.get();
    entries.push_back(std::move(entry));
    const RoutineHandle handle{raw->id};
    Advance(*raw);
    // Advance may have stopped or cleared this entry: look it up again by id.
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineRunner::Advance(Entry& entry) {
    const std::uint64_t id = entry.id;
    while (!entry.finished && !entry.stack.empty()) {
        // This copy keeps the coroutine frame alive for the rest of the pass, even after pop_back.
        std::shared_ptr<Routine> top = entry.stack.back();
        top->Resume();
        // The body may have stopped this very routine (StopAllCoroutines, destroying its owner).
        if (entry.finished || entry.id != id) return;
        if (top->Done()) {
            if (auto error = top->Promise().error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Log::Error("Exception in routine of '" + entry.ownerName + "': " + e.what());
                } catch (...) {
                    Log::Error("Unknown exception in routine of '" + entry.ownerName + "'");
                }
                // An error in a nested routine ends the whole stack; the routines waiting for it
                // are not resumed and cannot catch it.
                entry.finished = true;
                return;
            }
            entry.stack.pop_back();
            continue; // the waiting routine resumes at once
        }
        Yield& y = top->Promise().current;
        if (y.kind == Yield::Kind::Nested) {
            // Taken out of the promise before the reset, so the outer routine no longer holds the
            // nested one. An empty nested routine is not pushed, and the caller continues at once.
            std::shared_ptr<Routine> nested = std::move(y.nested);
            y = Yield{};
            if (nested && nested->Valid()) entry.stack.push_back(std::move(nested));
            continue;
        }
        entry.wait = y;
        entry.yieldFrame = Time::frameCount();
        // Seconds(0.5) yielded at time 2.0 gives a deadline of 2.5.
        if (y.kind == Yield::Kind::Seconds) entry.waitUntil = Time::timeAsDouble() + y.seconds;
        if (y.kind == Yield::Kind::SecondsRealtime) entry.waitUntil = Time::unscaledTimeAsDouble() + y.seconds;
        return;
    }
    entry.finished = true;
}

bool RoutineRunner::Ready(Entry& entry, bool endOfFrame) {
    const Yield& y = entry.wait;
    // Tested before the frame check, so a routine that yields EndOfFrame during the frame stage
    // resumes at the end of the same frame.
    if (y.kind == Yield::Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    if (Time::frameCount() <= entry.yieldFrame) return false;
    switch (y.kind) {
    case Yield::Kind::NextFrame: return true;
    // The tolerance absorbs tiny rounding errors in the clock, which could otherwise cost one more
    // frame.
    case Yield::Kind::Seconds: return Time::timeAsDouble() >= entry.waitUntil - 1e-9;
    case Yield::Kind::SecondsRealtime: return Time::unscaledTimeAsDouble() >= entry.waitUntil - 1e-9;
    case Yield::Kind::Until: {
        // Stays true when the predicate throws; RunStage tests finished again after Ready, so the
        // routine is still not resumed. An empty predicate counts as met.
        bool ok = true;
        try {
            ok = !y.predicate || y.predicate();
        } catch (const std::exception& e) {
            Log::Error("Exception in wait condition of '" + entry.ownerName + "': " + e.what());
            entry.finished = true;
        }
        return ok;
    }
    case Yield::Kind::While: {
        bool ok = true;
        try {
            ok = !y.predicate || !y.predicate();
        } catch (const std::exception& e) {
            Log::Error("Exception in wait condition of '" + entry.ownerName + "': " + e.what());
            entry.finished = true;
        }
        return ok;
    }
    // The walk goes in start order: a waiter started after the routine it waits for can resume in
    // the same frame, while one started before it resumes a frame later. An empty handle counts as
    // ended.
    case Yield::Kind::Handle: return !IsRunning(y.handle);
    default: return true;
    }
}

void RoutineRunner::RunStage(bool endOfFrame) {
    walking = true;
    // Entries started during the walk are appended; they already ran to their first yield this frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry* entry = entries[i].get();
        if (entry == nullptr || entry->finished) continue;
        if (entry->hasOwner && !entry->owner) {
            entry->finished = true;
            continue;
        }
        if (!Ready(*entry, endOfFrame) || entry->finished) continue;
        Advance(*entry);
    }
    walking = false;
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e || e->finished; });
}

void RoutineRunner::RunFrameStage() { RunStage(false); }
void RoutineRunner::RunEndOfFrameStage() { RunStage(true); }

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries)
        if (e && e->id == handle.id) e->finished = true;
}

// Must run while the owner is still alive, since its Ref no longer matches afterwards. The null
// check keeps entries with a dead owner from matching a null argument.
void RoutineRunner::StopAll(const Behaviour* owner) {
    if (owner == nullptr) return;
    for (auto& e : entries)
        if (e && e->hasOwner && e->owner.Get() == owner) e->finished = true;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& e : entries)
        if (e && e->id == handle.id) return !e->finished;
    return false;
}

std::size_t RoutineRunner::RunningCount() const {
    std::size_t n = 0;
    for (const auto& e : entries)
        if (e && !e->finished) ++n;
    return n;
}

void RoutineRunner::Clear() {
    // During a walk the entries are in use, so they are only flagged and RunStage removes them.
    if (walking) {
        for (auto& e : entries)
            if (e) e->finished = true;
        return;
    }
    entries.clear();
}

} // namespace engine
