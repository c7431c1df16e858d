/*
 * Requests a depth texture from the main camera once, at start.
 */
#include "game/play/Depth.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace Vantorra::Game {

void Depth::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Warning("Depth :: no main camera; depth texture not enabled");
        return;
    }
    // OR-ing the flag in keeps depth modes already set.
    camera->depthTextureMode |= static_cast<int>(engine::DepthTextureMode::Depth);
}

} // namespace Vantorra::Game
