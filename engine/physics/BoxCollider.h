#pragma once
// A box aligned with its object, given in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    /// Centre in local space.
    Vector3 center() const { return boxCenter; }
    void SetCenter(const Vector3& value);
    /// Full size in local space (scaled by the object's scale).
    Vector3 size() const { return boxSize; }
    void SetSize(const Vector3& value);

    Bounds bounds() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(const Vector3& center, float radius) const override;

protected:
    void BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const override;
    Vector3 ShapeCenter() const override { return boxCenter; }

private:
    /// Half extents in world units.
    Vector3 WorldHalfExtents() const;
    Vector3 boxCenter;
    Vector3 boxSize{1.0f, 1.0f, 1.0f};
};

} // namespace engine
