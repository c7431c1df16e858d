#pragma once
// Clips the children of its object to its rect, with no graphic of its own needed; `padding`
// (left, bottom, right, top, canvas units) shrinks the clip rect.

#include "engine/core/Component.h"
#include "engine/math/Vector4.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    const Vector4& padding() const { return paddingValue; }
    void SetPadding(const Vector4& value) { paddingValue = value; }

private:
    Vector4 paddingValue;
};

} // namespace engine
