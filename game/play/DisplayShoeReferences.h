#pragma once
// The parts of a painting shoe that turning it into a display shoe needs.

#include "engine/core/Object.h"

#include <vector>

namespace engine {
class MeshRenderer;
class Renderer;
class Transform;
} // namespace engine

namespace Vantorra::Game {

struct DisplayShoeReferences {
    engine::Ref<engine::Renderer> LacesRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> BowRenderers;
    engine::Ref<engine::Transform> RenderMeshContainer;
    /// Parent of the boxing colliders.
    engine::Ref<engine::Transform> LPContainer;
    /// Parent of the paintable sections.
    engine::Ref<engine::Transform> PaintLODContainer;
};

} // namespace Vantorra::Game
