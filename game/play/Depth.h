#pragma once
// Turns on depth-texture rendering of the engine's main camera before the first frame, for effects
// that sample scene depth.

#include "engine/core/Component.h"

namespace Vantorra::Game {

class Depth : public engine::Behaviour {
public:
    /// Adds the depth flag to the main camera (a warning without one).
    void Start() override;
};

} // namespace Vantorra::Game
