/*
 * Tests a point against a rotated box by undoing the rotation about its centre.
 */
#include "content/shoes/ColliderBox.h"

#include <cmath>

namespace Vantorra::Content {

bool ColliderBox::Contains(const engine::Vector3& point) const {
    const engine::Vector3 local = engine::Quaternion::Inverse(rotation) * (point - center);
    // Keeps points on a face inside despite rounding.
    const float tolerance = 1e-6f;
    return std::abs(local.x) <= size.x * 0.5f + tolerance && std::abs(local.y) <= size.y * 0.5f + tolerance &&
           std::abs(local.z) <= size.z * 0.5f + tolerance;
}

} // namespace Vantorra::Content
