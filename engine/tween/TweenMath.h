#pragma once
// Value arithmetic the generic tweener needs, one overload per tweenable type.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class TweenMath {
public:
    /// `start` moved `t` of the way to `end` (t may leave [0, 1] for overshooting eases), shifted by
    /// `cycles` whole changes (Incremental loops).
    static float Blend(float start, float end, float t, int cycles) {
        const float change = end - start;
        return start + change * static_cast<float>(cycles) + change * t;
    }
    static Vector2 Blend(const Vector2& start, const Vector2& end, float t, int cycles) {
        const Vector2 change = end - start;
        return start + change * static_cast<float>(cycles) + change * t;
    }
    static Vector3 Blend(const Vector3& start, const Vector3& end, float t, int cycles) {
        const Vector3 change = end - start;
        return start + change * static_cast<float>(cycles) + change * t;
    }
    static Color Blend(const Color& start, const Color& end, float t, int cycles) {
        const Color change = end - start;
        return start + change * static_cast<float>(cycles) + change * t;
    }
    /// Rotations take the shorter way; Incremental cycles do not stack for them.
    static Quaternion Blend(const Quaternion& start, const Quaternion& end, float t, int cycles) {
        (void)cycles;
        return Quaternion::SlerpUnclamped(start, end, t);
    }
};

} // namespace engine
