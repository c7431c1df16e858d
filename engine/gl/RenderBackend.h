#pragma once
// What the run loop drives once per frame to put the scene on screen: the GL renderer (window or
// offscreen) or the null one (headless runs and tests). Attach plugs it into the engine's Render
// stage so it draws after LateUpdate and before end-of-frame routines.

#include "engine/core/Event.h"
#include "engine/math/Color32.h"

#include <vector>

namespace engine {

class Engine;

class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    /// Short name for logs ("GL", "Null").
    virtual const char* Name() const = 0;
    /// Draws every enabled camera (by depth) and the interface of the current scene, then shows
    /// the frame when there is a window.
    virtual void RenderFrame() = 0;
    /// Copies the last drawn frame, bottom row first; false when this backend keeps no image.
    virtual bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) = 0;

    /// Calls RenderFrame from `engine`'s Render stage every frame until Detach (or destruction).
    void Attach(Engine& engine);
    /// Stops drawing from the engine's frame; harmless when not attached or the engine is gone.
    void Detach();

private:
    Engine* attachedEngine = nullptr;
    EventToken hookToken = 0;
};

} // namespace engine
