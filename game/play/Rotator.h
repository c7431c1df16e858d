#pragma once
// Spins its object about an axis of its own space at a steady speed (editor-placed decoration).

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Vantorra::Game {

class Rotator : public engine::Behaviour {
public:
    /// Degrees per second.
    float rotateSpeed = 30.0f;
    /// Axis in the object's own space; its length scales the speed.
    engine::Vector3 rotateAxis{0.0f, 0.0f, 1.0f};

    /// Turns by rotateAxis x rotateSpeed x frame time (Euler degrees, local space).
    void Update() override;
};

} // namespace Vantorra::Game
