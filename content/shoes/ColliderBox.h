#pragma once
// A box collider of a shoe or a shoe box, in the space of the geometry that holds it.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Vantorra::Content {

struct ColliderBox {
    /// What the box stands for ("Sole", "Back", "KillBox_Below").
    std::string name;
    /// Middle of the box.
    engine::Vector3 center;
    /// Full edge lengths along the box's own axes.
    engine::Vector3 size;
    /// Orientation of the box's axes.
    engine::Quaternion rotation = engine::Quaternion::identity();

    /// True when `point` lies inside the box (edges included).
    bool Contains(const engine::Vector3& point) const;
};

} // namespace Vantorra::Content
