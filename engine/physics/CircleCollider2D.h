#pragma once
// A circle in the object's x-y plane; the radius scales with the larger of the x and y scales.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;

    /// Local units.
    float radius = 0.5f;

    bool OverlapPoint(const Vector2& point) const override;
    Bounds bounds() const override;

private:
    float WorldRadius() const;
};

} // namespace engine
