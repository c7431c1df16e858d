#pragma once
// A capsule (a cylinder with hemispherical ends) along one local axis. `height` includes both ends.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;

    Vector3 center() const { return capsuleCenter; }
    void SetCenter(const Vector3& value);
    /// Local units; scales with the larger of the two scale axes across the capsule.
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    /// End to end, local units; never less than twice the radius in effect.
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    /// Local axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction() const { return axis; }
    void SetDirection(int value);

    Bounds bounds() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(const Vector3& center, float radius) const override;

protected:
    void BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const override;
    Vector3 ShapeCenter() const override { return capsuleCenter; }

private:
    /// The world segment between the centres of the end spheres, and the world radius.
    void WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const;
    Vector3 capsuleCenter;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int axis = 1;
};

} // namespace engine
