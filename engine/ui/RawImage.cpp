/*
 * Turns the rect and the UV rect into one tinted quad, and marks the vertices dirty when the
 * texture or UV rect is replaced.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> value) {
    textureValue = std::move(value);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& value) {
    uvRectValue = value;
    SetVerticesDirty();
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
    // Clearing comes before the early return, so without a RectTransform the mesh ends up empty
    // instead of keeping an old quad.
    mesh.Clear();
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    const Rect& uv = uvRectValue;
    const Color c = color();
    auto v = [&](float x, float y, float u, float w) { return UIVertex{Vector3(x, y, 0), c, Vector2(u, w)}; };
    mesh.AddQuad(v(r.xMin(), r.yMin(), uv.xMin(), uv.yMin()), v(r.xMin(), r.yMax(), uv.xMin(), uv.yMax()),
                 v(r.xMax(), r.yMax(), uv.xMax(), uv.yMax()), v(r.xMax(), r.yMin(), uv.xMax(), uv.yMin()));
}

} // namespace engine
