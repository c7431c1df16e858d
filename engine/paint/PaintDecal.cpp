/*
 * Paints a box-shaped projection by mapping texel positions into a space where the box spans -1 to
 * 1 on each axis. Paint builds that frame and fills a kernel once per stamp; PaintStamp then
 * adapts the kernel to each section through Begin and asks Evaluate for a colour texel by texel.
 */
#include "engine/paint/PaintDecal.h"

#include "engine/core/Transform.h"
#include "engine/paint/PaintAffine.h"
#include "engine/paint/PaintStamp.h"
#include "engine/paint/TextureSampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct DecalKernel {
    PaintAffine worldToDecal; // world point -> decal box space, the box being [-1, 1]³
    PaintAffine toDecal;
    PaintAffine toWorld;
    Color color;
    float opacity = 1.0f;
    const float* falloff = nullptr;
    TextureSampler image;
    TextureSampler shape;
    int shapeChannel = 3;
    TextureSampler tile;
    Vector3 tileU, tileV;
    float inverseTileSize = 1.0f;

    // Folding both maps into one leaves a single transform per texel for the box test; toWorld is
    // kept for tiling.
    void Begin(const Matrix4x4& localToWorld) {
        toWorld = PaintAffine::FromMatrix(localToWorld);
        toDecal = PaintAffine::Compose(worldToDecal, toWorld);
    }
    bool Evaluate(const Vector3& p, Color& src) const {
        const Vector3 q = toDecal.Point(p);
        if (!(std::fabs(q.x) <= 1.0f && std::fabs(q.y) <= 1.0f && std::fabs(q.z) <= 1.0f)) return false;
        // Strength fades with depth alone: under the linear fade, q.z = -0.25 gives 0.75 times
        // opacity wherever the texel lies across the box.
        float strength = PaintEmitter::FalloffFromTable(falloff, std::fabs(q.z)) * opacity;
        const float u = (q.x + 1.0f) * 0.5f, v = (q.y + 1.0f) * 0.5f;
        if (shape.valid()) strength *= shape.Sample(u, v, false)[shapeChannel];
        if (!(strength > 0.0f)) return false;
        src = color;
        if (image.valid()) src = src * image.Sample(u, v, false);
        if (tile.valid()) {
            // Tiles are sampled by world position, so stamps sharing a normal continue one
            // pattern.
            const Vector3 w = toWorld.Point(p);
            src = src * tile.Sample(Vector3::Dot(w, tileU) * inverseTileSize, Vector3::Dot(w, tileV) * inverseTileSize);
        }
        src.a *= strength;
        return true;
    }
};

} // namespace

int PaintDecal::Paint(const Vector3& position, const Vector3& normal) {
    if (!isActiveAndEnabled()) return 0;
    const Vector3 axes = scale * radius;
    if (!(std::fabs(axes.x) > 0.0f && std::fabs(axes.y) > 0.0f && std::fabs(axes.z) > 0.0f)) return 0;

    // Projection frame: depth into the surface, the emitter's up turned into the surface plane.
    Vector3 depth = -normal.normalized();
    if (depth.sqrMagnitude() == 0.0f) depth = transform()->forward();
    Vector3 right = Vector3::Cross(transform()->up(), depth).normalized();
    Vector3 up;
    // The emitter's up runs parallel to the depth, so the cross product vanishes and PlaneAxes
    // supplies the frame instead.
    if (right.sqrMagnitude() == 0.0f) {
        PaintEmitter::PlaneAxes(depth, right, up);
    } else {
        up = Vector3::Cross(depth, right);
    }
    // Dividing by the half sizes puts the box faces at 1: with radius 0.1 and scale.x 2, a point
    // 0.2 along right maps to x = 1.
    const Vector3 rows[3] = {right / axes.x, up / axes.y, depth / axes.z};
    DecalKernel kernel;
    for (int i = 0; i < 3; ++i) {
        kernel.worldToDecal.m[i][0] = rows[i].x;
        kernel.worldToDecal.m[i][1] = rows[i].y;
        kernel.worldToDecal.m[i][2] = rows[i].z;
        kernel.worldToDecal.m[i][3] = -Vector3::Dot(rows[i], position);
    }
    kernel.color = color;
    kernel.opacity = opacity;
    kernel.falloff = FalloffTable();
    kernel.image = TextureSampler(texture.get());
    kernel.shape = TextureSampler(shape.get());
    kernel.shapeChannel = std::clamp(shapeChannel, 0, 3);
    if (tileTexture) {
        kernel.tile = TextureSampler(tileTexture.get());
        // The tile axes come from the normal alone, so turning the emitter about it does not turn
        // the pattern.
        PaintEmitter::PlaneAxes(-depth, kernel.tileU, kernel.tileV);
        kernel.inverseTileSize = 1.0f / TileSize();
    }
    // The reach is the half diagonal, which takes in the box corners: half sizes of 0.1 give about
    // 0.173.
    return PaintStamp::Stamp(group, position, axes.magnitude(), kernel);
}

} // namespace engine
