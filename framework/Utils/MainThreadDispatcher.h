#pragma once
// A queue of actions run on the main thread once per frame, in the dispatch stage at the end of the
// frame. QueueAction may be called from any thread (one short lock per enqueue and dequeue).

#include "engine/core/Event.h"
#include "framework/Utils/MonoSingleton.h"

#include <deque>
#include <functional>
#include <mutex>

namespace Kestrion::Utils {

class MainThreadDispatcher : public MonoSingleton<MainThreadDispatcher> {
public:
    MainThreadDispatcher() = default;

    /// Runs `action` at the next drain (never at once). An empty action is skipped.
    void QueueAction(std::function<void()> action);
    /// Runs queued actions oldest first, including ones queued during the drain. An action that
    /// throws ends this drain (logged); the rest waits for the next frame.
    void Drain();
    std::size_t PendingCount() const;

    void Init() override;
    void OnDestroy() override;

private:
    mutable std::mutex queueLock;
    std::deque<std::function<void()>> actionQueue;
    engine::EventToken drainHook = 0;
};

} // namespace Kestrion::Utils
