#pragma once
// Rectangle in the world's x/z plane whose edges are four scene transforms (where a carried shoe
// may go while boxing).

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Vantorra::Game {

struct XZBounds {
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
    engine::Ref<engine::Transform> back;
    engine::Ref<engine::Transform> front;

    /// True when all four edge transforms are set and alive.
    bool IsComplete() const { return left && right && back && front; }

    /// World x of `left` (0 while it is missing).
    float Left() const { return left ? left->position().x : 0.0f; }
    /// World x of `right` (0 while it is missing).
    float Right() const { return right ? right->position().x : 0.0f; }
    /// World z of `back` (0 while it is missing).
    float Back() const { return back ? back->position().z : 0.0f; }
    /// World z of `front` (0 while it is missing).
    float Front() const { return front ? front->position().z : 0.0f; }
};

} // namespace Vantorra::Game
