/*
 * Finds a texture's CPU pixel array by trying the two supported kinds in turn, and afterwards
 * sends the change notice to whichever kind it was.
 */
#include "engine/paint/PaintSurface.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

Color32* PaintSurface::Pixels(Texture* texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) return rt->Pixels().data();
    if (auto* t2 = dynamic_cast<Texture2D*>(texture)) return t2->RawPixels().data();
    return nullptr;
}

const Color32* PaintSurface::Pixels(const Texture* texture) {
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) return rt->Pixels().data();
    if (auto* t2 = dynamic_cast<const Texture2D*>(texture)) return t2->RawPixels().data();
    return nullptr;
}

void PaintSurface::MarkWritten(Texture* texture, int firstRow, int lastRow) {
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
        // The row range is not passed on here; firstRow and lastRow matter only for a Texture2D.
        rt->MarkWritten();
    } else if (auto* t2 = dynamic_cast<Texture2D*>(texture)) {
        t2->MarkRowsWritten(firstRow, lastRow);
        t2->Apply(false);
    }
}

} // namespace engine
