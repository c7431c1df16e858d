#pragma once
// Paints everything within an ellipsoid (radius × scale, turned with the emitter) around the stamp
// point, fading towards its surface by hardness.

#include "engine/paint/PaintEmitter.h"

namespace engine {

class PaintSphere : public PaintEmitter {
public:
    PaintSphere() = default;

    int Paint(const Vector3& position, const Vector3& normal) override;
};

} // namespace engine
