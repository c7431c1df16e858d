#pragma once
// The components of one kind that a frame stage steps (animators, particle systems): each registers
// while enabled; the stage hook exists only while at least one is registered, on the engine current
// when the first one came. Components may register or leave while the list is walked: a leaver's slot
// is cleared and compacted after the walk; a newcomer is appended and stepped in the same walk.
// One runner per kind, main thread only.

#include "engine/core/Engine.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <typename T>
class StageRunner {
public:
    /// Registers `item`; the first registration adds `step` to `stage` of the current engine.
    void Add(T* item, FrameStage stage, std::function<void(float)> step) {
        list.push_back(item);
        if (live++ == 0) {
            engine = Engine::Current();
            hookStage = stage;
            if (engine) token = engine->AddStageHook(stage, std::move(step));
        }
    }

    /// Unregisters `item` (registered once by Add); the last one removes the stage hook.
    void Remove(T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) {
            if (walking)
                *it = nullptr;
            else
                list.erase(it);
        }
        if (--live == 0) {
            if (engine) engine->RemoveStageHook(hookStage, token);
            engine = nullptr;
        }
    }

    /// Calls `fn` for every registered item, in registration order.
    template <typename Fn>
    void Walk(Fn&& fn) {
        const bool outer = !walking;
        walking = true;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (T* item = list[i]) fn(item);
        if (outer) {
            walking = false;
            std::erase(list, nullptr);
        }
    }

private:
    std::vector<T*> list;
    int live = 0;
    bool walking = false;
    Engine* engine = nullptr;
    FrameStage hookStage = FrameStage::Animation;
    EventToken token = 0;
};

} // namespace engine
