#pragma once
// The engine: one scene, the routine runner, the frame clock and the stage hooks that the other
// engine modules (input, physics, animation, rendering, network) plug into.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <memory>

namespace engine {

/// Stages of the frame that modules hook into; see Engine::Step for the full order.
enum class FrameStage { Input, Physics, Animation, Render, Dispatch, Count };

class Engine {
public:
    /// Creates the scene and routine runner and makes them (and this engine) current.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Scene& GetScene() { return *scene; }
    RoutineRunner& Routines() { return *routines; }

    /// Adds a module's work to a stage; it gets the stage's dt in seconds (scaled for Physics, whose
    /// hook runs once per fixed step with Time::fixedDeltaTime; unscaled for the others).
    EventToken AddStageHook(FrameStage stage, std::function<void(float)> hook);
    void RemoveStageHook(FrameStage stage, EventToken token);

    /// Runs one frame of `unscaledSeconds`.
    void Step(float unscaledSeconds);

    /// Application pause / focus changes, delivered to every active behaviour.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    /// Delivers OnApplicationQuit to every active behaviour (once).
    void NotifyQuit();
    /// Destroys every object (OnDisable/OnDestroy run); the destructor calls it too.
    void Shutdown();

private:
    std::unique_ptr<Scene> scene;
    std::unique_ptr<RoutineRunner> routines;
    Event<float> stageHooks[static_cast<int>(FrameStage::Count)];
    double fixedAccumulator = 0;
    bool quitNotified = false;
    bool shutDown = false;
};

} // namespace engine
