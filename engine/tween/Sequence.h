#pragma once
// A timeline of tweens and callbacks played as one tween. Its ease, delay and loops apply to the
// whole timeline: the eased sequence time drives every child. Children are owned by the sequence
// (the runner no longer advances them, DOTween::Kill(target) does not reach them) and keep their
// own ease; their delays shift them on the timeline; endless child loops count as one cycle.
// Build a sequence before its first advance: items added after it started are ignored (warned).
// Incremental loops of a sequence play like Restart. A sequence's own ease defaults to Linear.

#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Sequence : public Tween {
public:
    using SequencePtr = std::shared_ptr<Sequence>;

    /// Create through DOTween::Sequence() (it registers the sequence with the runner).
    Sequence();

    /// Adds `tween` after everything already in the sequence.
    SequencePtr Append(TweenPtr tween);
    /// Adds `tween` at the start time of the last appended or joined item.
    SequencePtr Join(TweenPtr tween);
    /// Adds `tween` at `atPosition` seconds of the timeline.
    SequencePtr Insert(float atPosition, TweenPtr tween);
    /// Adds `tween` at the start, moving everything else later by its length.
    SequencePtr Prepend(TweenPtr tween);
    /// Adds an empty stretch of `seconds` at the end.
    SequencePtr AppendInterval(float seconds);
    /// Calls `callback` when the timeline reaches its current end.
    SequencePtr AppendCallback(Callback callback);
    /// Calls `callback` when the timeline reaches `atPosition` seconds.
    SequencePtr InsertCallback(float atPosition, Callback callback);

protected:
    void ApplyPosition(float position) override;
    void ApplyCycleEnd(int cycle) override;
    void KillNested() override;

private:
    struct Item {
        float start = 0.0f;
        TweenPtr tween;
        Callback callback;
    };
    bool CanAdd(const TweenPtr& tween);
    float ItemLength(const TweenPtr& tween) const;
    void Extend(float end);
    void DriveTo(float sequenceTime);

    std::vector<Item> items;
    float lastStart = 0.0f;
    float lastTime = -1.0f;
    int lastSequenceCycle = 0;
};

} // namespace engine
