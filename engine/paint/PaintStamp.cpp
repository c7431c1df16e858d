/*
 * Supplies the untemplated steps of a stamp: the coarse reach test, the reused change list and the
 * bookkeeping around writes. BeforeWrite precedes the first texel write, and Publish follows the
 * last one if anything changed, so monitors see the new pixels.
 */
#include "engine/paint/PaintStamp.h"

#include "engine/paint/PaintTextureWatch.h"
#include "engine/paint/TextureMonitor.h"

namespace engine {

std::vector<std::uint32_t>& PaintStamp::Scratch() {
    static std::vector<std::uint32_t> changed = [] {
        std::vector<std::uint32_t> v;
        v.reserve(1 << 16);
        return v;
    }();
    return changed;
}

void PaintStamp::BeforeWrite(const RenderTexture& texture) {
    PaintTextureWatch::Epoch(&texture);
}

void PaintStamp::Publish(RenderTexture& texture, const TexelMask& mask, const std::vector<std::uint32_t>& changed,
                         int firstRow, int lastRow) {
    PaintSurface::MarkWritten(&texture, firstRow, lastRow);
    PaintTextureWatch::Entry* entry = PaintTextureWatch::Find(&texture);
    if (!entry) return;
    const Color32* pixels = texture.Pixels().data();
    for (TextureMonitor* monitor : entry->monitors) monitor->NotifyChanged(mask, changed, pixels);
    PaintTextureWatch::NoteTrackedWrite(*entry);
}

// Encloses the transformed corners in a world box, which may admit a section that gets no paint
// but does not drop one within reach. The bits of corner pick the sides: 5 takes hi.x, lo.y, hi.z.
bool PaintStamp::WithinReach(const Bounds& local, const Matrix4x4& toWorld, const Vector3& centre, float reach) {
    const Vector3 lo = local.min(), hi = local.max();
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(toWorld.MultiplyPoint3x4(p));
    }
    return world.SqrDistance(centre) <= reach * reach;
}

} // namespace engine
