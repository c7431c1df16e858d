#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() : scene(std::make_unique<Scene>()), routines(std::make_unique<RoutineRunner>()) {
    Scene::SetCurrent(scene.get());
    RoutineRunner::SetCurrent(routines.get());
    currentEngine = this;
    Time::Reset();
    Mathf::SetDeltaTimeSource(+[]() -> float { return Time::deltaTime(); });
    Application::ClearQuitRequest();
}

Engine::~Engine() {
    Shutdown();
    if (Scene::Current() == scene.get()) Scene::SetCurrent(nullptr);
    if (RoutineRunner::Current() == routines.get()) RoutineRunner::SetCurrent(nullptr);
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

EventToken Engine::AddStageHook(FrameStage stage, std::function<void(float)> hook) {
    return stageHooks[static_cast<int>(stage)].Add(std::move(hook));
}

void Engine::RemoveStageHook(FrameStage stage, EventToken token) {
    stageHooks[static_cast<int>(stage)].Remove(token);
}

// One frame, in this order (each stage walks objects in creation order):
//  1. input and gesture recognition                      (Input hooks)
//  2. fixed physics steps of Time::fixedDeltaTime: FixedUpdate, then the physics world step with its
//     collision and trigger callbacks                    (Physics hooks, once per fixed step)
//  3. Start for behaviours enabled since the last frame
//  4. Update
//  5. routines waiting for seconds, a condition or the next frame
//  6. animators, tweens, particles                       (Animation hooks)
//  7. LateUpdate
//  8. render (GL backend) or nothing (null backend)      (Render hooks)
//  9. routines waiting for the end of the frame
// 10. main-thread queues and completed web requests      (Dispatch hooks), then deferred destroys
void Engine::Step(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    const float dt = Time::unscaledDeltaTime();

    stageHooks[static_cast<int>(FrameStage::Input)].Raise(dt);

    fixedAccumulator += Time::deltaTime();
    const double fixed = Time::fixedDeltaTime();
    // Cap the catch-up so one long hitch does not spiral into many physics steps.
    int steps = 0;
    while (fixed > 0 && fixedAccumulator + 1e-7 >= fixed && steps < 8) {
        fixedAccumulator -= fixed;
        ++steps;
        scene->RunFixedUpdates();
        stageHooks[static_cast<int>(FrameStage::Physics)].Raise(static_cast<float>(fixed));
    }
    if (steps == 8) fixedAccumulator = 0;

    scene->RunStarts();
    scene->RunUpdates();
    routines->RunFrameStage();
    stageHooks[static_cast<int>(FrameStage::Animation)].Raise(dt);
    scene->RunLateUpdates();
    stageHooks[static_cast<int>(FrameStage::Render)].Raise(dt);
    routines->RunEndOfFrameStage();
    stageHooks[static_cast<int>(FrameStage::Dispatch)].Raise(dt);
    scene->FlushDestroys();
    scene->Compact();
}

void Engine::SetPaused(bool paused) { scene->BroadcastPause(paused); }
void Engine::SetFocused(bool focused) { scene->BroadcastFocus(focused); }

void Engine::NotifyQuit() {
    if (quitNotified) return;
    quitNotified = true;
    scene->BroadcastQuit();
}

void Engine::Shutdown() {
    if (shutDown) return;
    shutDown = true;
    Scene* previous = Scene::Current();
    Scene::SetCurrent(scene.get());
    scene->Clear();
    routines->Clear();
    Scene::SetCurrent(previous == scene.get() ? scene.get() : previous);
}

} // namespace engine
