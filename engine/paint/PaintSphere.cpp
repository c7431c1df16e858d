/*
 * Paints an ellipsoidal brush by mapping texel positions into a space where the brush is the unit
 * ball, so the distance from the origin decides both coverage and fade. Paint prepares the kernel
 * for one stamp, and PaintStamp runs it over the sections within reach.
 */
#include "engine/paint/PaintSphere.h"

#include "engine/core/Transform.h"
#include "engine/paint/PaintAffine.h"
#include "engine/paint/PaintStamp.h"
#include "engine/paint/TextureSampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct SphereKernel {
    Matrix4x4 worldToUnit; // world point -> ellipsoid space, where the brush is the unit ball
    PaintAffine toUnit;
    PaintAffine toWorld;
    Color color;
    float opacity = 1.0f;
    const float* falloff = nullptr;
    TextureSampler tile;
    Vector3 tileU, tileV;
    float inverseTileSize = 1.0f;

    void Begin(const Matrix4x4& localToWorld) {
        toUnit = PaintAffine::FromMatrix(worldToUnit * localToWorld);
        toWorld = PaintAffine::FromMatrix(localToWorld);
    }
    bool Evaluate(const Vector3& p, Color& src) const {
        const Vector3 q = toUnit.Point(p);
        const float d2 = q.x * q.x + q.y * q.y + q.z * q.z;
        // Comparing squares keeps the root to texels inside the ball: q = (0.3, 0.4, 0) gives d2 =
        // 0.25, distance 0.5 and, under the linear fade, half the opacity.
        if (!(d2 < 1.0f)) return false;
        const float strength = PaintEmitter::FalloffFromTable(falloff, std::sqrt(d2)) * opacity;
        if (!(strength > 0.0f)) return false;
        src = color;
        if (tile.valid()) {
            const Vector3 w = toWorld.Point(p);
            src = src * tile.Sample(Vector3::Dot(w, tileU) * inverseTileSize, Vector3::Dot(w, tileV) * inverseTileSize);
        }
        src.a *= strength;
        return true;
    }
};

} // namespace

int PaintSphere::Paint(const Vector3& position, const Vector3& normal) {
    if (!isActiveAndEnabled()) return 0;
    const Vector3 axes = scale * radius;
    // Each axis is divided by below, so a zero or NaN one stops here; negative axes pass and
    // merely mirror the symmetric ball.
    if (!(std::fabs(axes.x) > 0.0f && std::fabs(axes.y) > 0.0f && std::fabs(axes.z) > 0.0f)) return 0;
    // The longest semi-axis encloses the ellipsoid however the emitter is turned.
    const float reach = std::max({std::fabs(axes.x), std::fabs(axes.y), std::fabs(axes.z)});

    SphereKernel kernel;
    // Applies right to left: move the stamp point to the origin, undo the emitter's rotation, then
    // divide by the semi-axes.
    kernel.worldToUnit = Matrix4x4::Scale(Vector3(1.0f / axes.x, 1.0f / axes.y, 1.0f / axes.z)) *
                         Matrix4x4::Rotate(Quaternion::Inverse(transform()->rotation())) *
                         Matrix4x4::Translate(-position);
    kernel.color = color;
    kernel.opacity = opacity;
    kernel.falloff = FalloffTable();
    if (tileTexture) {
        kernel.tile = TextureSampler(tileTexture.get());
        // The normal matters only for projecting tiles; the brush shape ignores it.
        Vector3 n = normal.normalized();
        if (n.sqrMagnitude() == 0.0f) n = -transform()->forward();
        PlaneAxes(n, kernel.tileU, kernel.tileV);
        kernel.inverseTileSize = 1.0f / TileSize();
    }
    return PaintStamp::Stamp(group, position, reach, kernel);
}

} // namespace engine
