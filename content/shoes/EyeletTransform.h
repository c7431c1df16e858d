#pragma once
// Where one lace eyelet sits on the shoe, in world space.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Vantorra::Content {

struct EyeletTransform {
    /// "Eyelet_L0".."Eyelet_L3" on the wearer's left row (+z), "Eyelet_R0".. on the right row (-z);
    /// index 0 is the top eyelet by the ankle, the highest index the one nearest the toe.
    std::string name;
    /// Centre of the eyelet on the eyestay's surface.
    engine::Vector3 position;
    /// Unit normal of the eyestay at the eyelet, pointing out of the shoe.
    engine::Vector3 normal;
    /// Turns +y onto the normal (an eyelet object's up axis points out of the shoe).
    engine::Quaternion rotation;
};

} // namespace Vantorra::Content
