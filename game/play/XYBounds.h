#pragma once
// Rectangle in the world's x/y plane whose edges are four scene transforms (the brush's reach).

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Vantorra::Game {

struct XYBounds {
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Transform> bottom;

    /// True when all four edge transforms are set and alive.
    bool IsComplete() const { return left && right && top && bottom; }

    /// World x of `left` (0 while it is missing).
    float Left() const { return left ? left->position().x : 0.0f; }
    /// World x of `right` (0 while it is missing).
    float Right() const { return right ? right->position().x : 0.0f; }
    /// World y of `top` (0 while it is missing).
    float Top() const { return top ? top->position().y : 0.0f; }
    /// World y of `bottom` (0 while it is missing).
    float Bottom() const { return bottom ? bottom->position().y : 0.0f; }
};

} // namespace Vantorra::Game
