#pragma once
// Base of the 2D colliders used for picking in the x-y plane (Physics2D::OverlapPoint). They take
// part in no simulation.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    /// Every enabled 2D collider on an active object, in the order they were enabled.
    static const std::vector<Collider2D*>& All();

    bool isTrigger = false;
    /// Shape centre in the object's local x-y plane.
    Vector2 offset;

    /// Whether the world point (x, y) lies inside the shape (edges included).
    virtual bool OverlapPoint(const Vector2& point) const = 0;
    /// World box around the shape.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
};

} // namespace engine
