#pragma once
// A rectangle in the object's local x-y plane (rotates and scales with the object).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    /// Full size in local units.
    Vector2 size{1.0f, 1.0f};

    bool OverlapPoint(const Vector2& point) const override;
    Bounds bounds() const override;
};

} // namespace engine
