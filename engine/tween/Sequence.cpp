/*
 * Plays a list of timed items, child tweens and callbacks, as a single tween. Adding an item gives
 * it a start time and may lengthen the timeline, which has to be finished before playback.
 * ApplyPosition() then turns played seconds into a cycle and an eased sequence time, and DriveTo()
 * hands that time to the items. lastTime and lastSequenceCycle remember the previous drive, which
 * is how direction, crossed callbacks and a change of cycle are detected.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include <cmath>
#include <exception>

namespace engine {

// A sequence plays its timeline straight unless told otherwise; the global default ease is for
// single tweens.
Sequence::Sequence() : Tween(0.0f) {
    UseEase(Ease::Linear);
}

bool Sequence::CanAdd(const TweenPtr& tween) {
    // A zero-length sequence still has 0 elapsed after it has played, so IsComplete() is needed to
    // refuse additions then.
    if (Elapsed() > 0.0f || IsComplete() || !IsActive()) {
        Log::Warning("Sequence: items cannot be added once the sequence has started");
        return false;
    }
    if (tween && (tween->IsNested() || tween.get() == this)) {
        Log::Warning("Sequence: a tween can belong to one sequence only");
        return false;
    }
    return true;
}

// Delay 0.5, duration 1 and 3 loops give 3.5. It is read only while adding, so changing a child's
// delay or loops afterwards does not shift the timeline.
float Sequence::ItemLength(const TweenPtr& tween) const {
    if (!tween) return 0.0f;
    const float cycles = tween->Loops() < 0 ? 1.0f : static_cast<float>(tween->Loops());
    return tween->Delay() + tween->Duration(false) * cycles;
}

void Sequence::Extend(float end) {
    if (end > duration) duration = end;
}

Sequence::SequencePtr Sequence::Insert(float atPosition, TweenPtr tween) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!tween || !CanAdd(tween)) return self;
    if (tween->Loops() < 0) tween->SetLoops(1, LoopType::Restart);
    // From here the child's own Advance() returns at once and CanAdd() refuses it to any other
    // sequence.
    tween->nested = true;
    const float start = atPosition > 0.0f ? atPosition : 0.0f;
    items.push_back(Item{start, tween, nullptr});
    lastStart = start;
    Extend(start + ItemLength(tween));
    return self;
}

Sequence::SequencePtr Sequence::Append(TweenPtr tween) {
    return Insert(duration, std::move(tween));
}

Sequence::SequencePtr Sequence::Join(TweenPtr tween) {
    return Insert(lastStart, std::move(tween));
}

Sequence::SequencePtr Sequence::Prepend(TweenPtr tween) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!tween || !CanAdd(tween)) return self;
    const float shift = ItemLength(tween);
    // With items at 0 and 2 and a new tween of length 1, the old ones move to 1 and 3, freeing the
    // stretch that Insert() fills at 0.
    for (auto& item : items)
        item.start += shift;
    duration += shift;
    Insert(0.0f, tween);
    return self;
}

Sequence::SequencePtr Sequence::AppendInterval(float seconds) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!CanAdd(nullptr)) return self;
    // No item is stored; the longer duration alone makes the next Append() start later, while
    // Join() still uses lastStart.
    if (seconds > 0.0f) duration += seconds;
    return self;
}

Sequence::SequencePtr Sequence::AppendCallback(Callback callback) {
    return InsertCallback(duration, std::move(callback));
}

Sequence::SequencePtr Sequence::InsertCallback(float atPosition, Callback callback) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!CanAdd(nullptr)) return self;
    const float start = atPosition > 0.0f ? atPosition : 0.0f;
    items.push_back(Item{start, nullptr, std::move(callback)});
    Extend(start);
    return self;
}

void Sequence::DriveTo(float sequenceTime) {
    const bool forward = sequenceTime >= lastTime;
    const float from = lastTime;
    lastTime = sequenceTime;
    auto visit = [&](Item& item) {
        if (!IsActive()) return;
        if (item.tween) {
            item.tween->GotoLocal(sequenceTime - item.start, forward);
            return;
        }
        // The old time is excluded and the new one included: going from 0.9 to 1.0 fires a
        // callback at 1.0, going on to 1.1 does not repeat it.
        const bool crossed = forward ? (item.start > from && item.start <= sequenceTime)
                                     : (item.start < from && item.start >= sequenceTime);
        if (!crossed || !item.callback) return;
        Callback copy = item.callback;
        try {
            copy();
        } catch (const std::exception& e) {
            Log::Error(std::string("Sequence callback threw: ") + e.what());
        } catch (...) {
            Log::Error("Sequence callback threw");
        }
    };
    // Later items win where two of them drive the same value, in whichever direction time runs.
    if (forward) {
        for (std::size_t i = 0; i < items.size(); ++i)
            visit(items[i]);
    } else {
        for (std::size_t i = items.size(); i-- > 0;)
            visit(items[i]);
    }
}

void Sequence::ApplyPosition(float at) {
    if (duration <= 0.0f) {
        DriveTo(0.0f);
        return;
    }
    const float full = Duration(true);
    int cycle;
    float local;
    if (Loops() > 0 && at >= full) {
        cycle = Loops() - 1;
        local = duration;
    } else {
        cycle = static_cast<int>(std::floor(at / duration));
        local = at - static_cast<float>(cycle) * duration;
    }
    if (cycle != lastSequenceCycle) {
        // Close the cycle that ended so its children and callbacks reach their end first.
        if (cycle > lastSequenceCycle) DriveTo(EasedProgress(1.0f, lastSequenceCycle) * duration);
        const float nextStart = EasedProgress(0.0f, cycle) * duration;
        // A previous time outside the timeline lets callbacks at its very edge count as crossed.
        // With duration 2 and a Linear ease, a Yoyo cycle 1 starts at 2, so lastTime becomes 3 and
        // the next drive runs backward; a Restart cycle starts at 0 and gets -1.
        lastTime = nextStart <= 0.0f ? -1.0f : duration + 1.0f;
        lastSequenceCycle = cycle;
    }
    DriveTo(EasedProgress(local / duration, cycle) * duration);
}

void Sequence::ApplyCycleEnd(int cycle) {
    DriveTo(EasedProgress(1.0f, cycle) * duration);
}

// Writes the flag directly because Kill() would run each child's OnKill, and a sequence whose
// target was destroyed has to end without callbacks.
void Sequence::KillNested() {
    for (auto& item : items)
        if (item.tween) item.tween->killed = true;
}

} // namespace engine
