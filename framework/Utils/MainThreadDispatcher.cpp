/*
 * Collects callbacks from other threads in a locked queue and runs them from a frame-stage hook,
 * which Init installs and OnDestroy removes.
 */
#include "framework/Utils/MainThreadDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Kestrion::Utils {

void MainThreadDispatcher::QueueAction(std::function<void()> action) {
    std::lock_guard<std::mutex> guard(queueLock);
    actionQueue.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard<std::mutex> guard(queueLock);
    return actionQueue.size();
}

void MainThreadDispatcher::Drain() {
    while (true) {
        std::function<void()> action;
        {
            // The lock covers only the pop. The mutex is not recursive, so an action that calls
            // QueueAction would deadlock if it ran under the lock.
            std::lock_guard<std::mutex> guard(queueLock);
            if (actionQueue.empty()) return;
            action = std::move(actionQueue.front());
            actionQueue.pop_front();
        }
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[MainThreadDispatcher]:: action failed: ") + e.what());
            // The failed action has already been popped, so it is not retried.
            return;
        } catch (...) {
            engine::Log::Error("[MainThreadDispatcher]:: action failed");
            return;
        }
    }
}

void MainThreadDispatcher::Init() {
    {
        // Anything queued before Init is discarded.
        std::lock_guard<std::mutex> guard(queueLock);
        actionQueue.clear();
    }
    if (engine::Engine* e = engine::Engine::Current()) {
        // The hook captures a checked handle instead of a raw pointer. While the component is
        // disabled, the hook leaves the queue as it is.
        engine::Ref<MainThreadDispatcher> self(this);
        drainHook = e->AddStageHook(engine::FrameStage::Dispatch, [self](float) {
            if (MainThreadDispatcher* d = self.Get(); d && d->isActiveAndEnabled()) d->Drain();
        });
    }
}

void MainThreadDispatcher::OnDestroy() {
    if (drainHook != 0)
        if (engine::Engine* e = engine::Engine::Current()) e->RemoveStageHook(engine::FrameStage::Dispatch, drainHook);
    drainHook = 0;
}

} // namespace Kestrion::Utils
