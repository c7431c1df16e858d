#pragma once
// Projects a texture onto the surface along the stamp normal: a box radius × scale wide, high and
// deep, centred on the stamp point and turned about the normal by the emitter's up axis. The decal
// texture colours the paint, the shape texture (one channel) cuts its outline, and hardness fades it
// with depth so it does not bleed far through thin parts.

#include "engine/paint/PaintEmitter.h"

#include <memory>

namespace engine {

class PaintDecal : public PaintEmitter {
public:
    PaintDecal() = default;

    /// Colour image of the decal (multiplied with color); null paints plain colour.
    std::shared_ptr<Texture> texture;
    /// Outline of the decal: the shapeChannel of this texture scales the strength; null keeps the
    /// whole box.
    std::shared_ptr<Texture> shape;
    /// Channel of `shape` used: 0 red, 1 green, 2 blue, 3 alpha.
    int shapeChannel = 3;

    int Paint(const Vector3& position, const Vector3& normal) override;
};

} // namespace engine
