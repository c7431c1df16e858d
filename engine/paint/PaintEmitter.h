#pragma once
// Settings every paint emitter shares (sphere and decal): which channel group it paints, its size,
// strength, edge falloff, colour and optional tiling texture. Emitters paint when a hit component
// (or game code) calls Paint with a world position and surface normal.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cmath>
#include <memory>

namespace engine {

class Texture;
class Transform;

class PaintEmitter : public Behaviour {
public:
    /// Channel group painted: the PaintableTexture components with this group take the paint.
    int group = 0;
    /// Per-axis size multiplier of the brush shape, in the emitter's own axes.
    Vector3 scale = Vector3::one();
    /// Brush radius in world units (times scale per axis).
    float radius = 0.1f;
    /// 0..1: alpha of the paint laid down at full strength.
    float opacity = 1.0f;
    /// Edge sharpness: strength at normalised distance d (0 centre, 1 edge) is 1 − d^hardness, so 1
    /// fades linearly and larger values keep full strength closer to the edge.
    float hardness = 1.0f;
    /// Paint colour (multiplied by the tile and decal textures where set).
    Color color = Color::white();
    /// Optional repeating texture multiplied into the paint, projected along the stamp normal.
    std::shared_ptr<Texture> tileTexture;
    /// Tile repeats per world unit (divided by tileTransform's local x scale when set).
    float tiling = 1.0f;
    /// Optional transform whose local scale enlarges the tiles.
    Ref<Transform> tileTransform;

    /// Paints at a world position with the surface normal there (pointing out of the surface).
    /// Returns the number of texels changed. Does nothing while the emitter is not active and enabled.
    virtual int Paint(const Vector3& position, const Vector3& normal) = 0;

    /// Strength factor 0..1 for a normalised distance 0..1 from the centre and a hardness.
    static float Falloff(float distance, float hardness) {
        if (distance <= 0.0f) return 1.0f;
        if (!(distance < 1.0f)) return 0.0f;
        const float h = hardness > 0.001f ? hardness : 0.001f;
        if (h == 1.0f) return 1.0f - distance;
        return 1.0f - std::pow(distance, h);
    }
    /// Two unit vectors spanning the plane perpendicular to the unit vector `n`.
    static void PlaneAxes(const Vector3& n, Vector3& u, Vector3& v) {
        const Vector3 helper = std::fabs(n.y) < 0.99f ? Vector3::up() : Vector3::right();
        u = Vector3::Cross(helper, n).normalized();
        v = Vector3::Cross(n, u);
    }
    /// Number of steps of the falloff table over distances 0..1.
    static constexpr int FalloffSteps = 1024;
    /// Falloff(d, hardness) sampled at d = i / FalloffSteps for i = 0..FalloffSteps (so stamps avoid
    /// a pow per texel); null for hardness 1, which is the plain linear fade. Rebuilt only when
    /// hardness changed since the last call.
    const float* FalloffTable() const;
    /// Table lookup with linear interpolation, `distance` in 0..1.
    static float FalloffFromTable(const float* table, float distance) {
        if (!table) return 1.0f - distance;
        const float x = distance * static_cast<float>(FalloffSteps);
        if (!(x < static_cast<float>(FalloffSteps))) return 0.0f;
        const int i = x > 0.0f ? static_cast<int>(x) : 0;
        return table[i] + (table[i + 1] - table[i]) * (x - static_cast<float>(i));
    }
    /// World units per tile repeat, never zero.
    float TileSize() const;

protected:
    PaintEmitter() = default;

private:
    mutable std::array<float, FalloffSteps + 1> falloffTable{};
    mutable float tableHardness = -1.0f;
};

} // namespace engine
