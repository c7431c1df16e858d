#include "engine/gl/RenderBackend.h"

#include "engine/core/Engine.h"
#include "engine/gl/UiSpriteMetrics.h"

namespace engine {

RenderBackend::RenderBackend() {
    // Interface images need sprite metrics for layout whether or not anything is drawn.
    UiSpriteMetrics::Install();
}

RenderBackend::~RenderBackend() {
    Detach();
}

void RenderBackend::Attach(Engine& engine) {
    Detach();
    attachedEngine = &engine;
    hookToken = engine.AddStageHook(FrameStage::Render, [this](float) { RenderFrame(); });
}

void RenderBackend::Detach() {
    // The engine may already be gone (tests tear theirs down first); only the live one is touched.
    if (attachedEngine && Engine::Current() == attachedEngine)
        attachedEngine->RemoveStageHook(FrameStage::Render, hookToken);
    attachedEngine = nullptr;
    hookToken = 0;
}

} // namespace engine
