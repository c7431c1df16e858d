#pragma once
// A sphere in the object's local space; its radius scales with the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;

    Vector3 center() const { return sphereCenter; }
    void SetCenter(const Vector3& value);
    /// Local units.
    float radius() const { return sphereRadius; }
    void SetRadius(float value);

    Bounds bounds() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(const Vector3& center, float radius) const override;

protected:
    void BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const override;
    Vector3 ShapeCenter() const override { return sphereCenter; }

private:
    float WorldRadius() const;
    Vector3 sphereCenter;
    float sphereRadius = 0.5f;
};

} // namespace engine
