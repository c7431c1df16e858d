/*
 * Turns an image's settings into UI vertices. The per-image setters store a value and mark the
 * vertices dirty; PopulateMesh later reads that state, gets the active sprite's metrics through
 * the shared resolver and picks a builder by type. Simple and Filled draw into DrawingRect, which
 * may shrink the rect to the sprite's aspect, while Sliced uses the full rect. The preferred sizes
 * and SetNativeSize convert the same metrics from sprite pixels to canvas units through
 * pixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    spriteValue = std::move(value);
    SetVerticesDirty();
}
void Image::SetOverrideSprite(std::shared_ptr<Sprite> value) {
    overrideValue = std::move(value);
    SetVerticesDirty();
}
void Image::SetType(Type value) {
    typeValue = value;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod value) {
    fillMethodValue = value;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int value) {
    fillOriginValue = value;
    SetVerticesDirty();
}
void Image::SetFillAmount(float value) {
    // PopulateFilled uses this directly as a fraction of the rect or of 360 degrees, so the clamp
    // keeps its vertices inside the rect and its sweep within one turn.
    fillAmountValue = Mathf::Clamp01(value);
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool value) {
    fillClockwiseValue = value;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool value) {
    fillCenterValue = value;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool value) {
    preserveAspectValue = value;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float value) {
    // PopulateSliced divides the border by this factor, so the floor of 0.01 keeps a zero or
    // negative multiplier out of that division.
    ppuMultiplier = std::max(0.01f, value);
    SetVerticesDirty();
}

// The resolver is static and shared by all images, so there is no single image to mark dirty here;
// a mesh that is already built keeps its old metrics until it is populated again.
void Image::SetSpriteInfoResolver(SpriteInfoResolver value) {
    resolver = std::move(value);
}

UISpriteInfo Image::ActiveSpriteInfo() const {
    UISpriteInfo info;
    const auto& s = activeSprite();
    // A resolver that fails may already have written some fields, so the info is reset to its
    // defaults instead of being returned half filled.
    if (s && resolver && !resolver(*s, info)) info = UISpriteInfo();
    return info;
}

// A sprite with 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 sprite
// pixels cover 32 canvas units. Without a canvas the reference is 100, and a reference of zero or
// less gives a ratio of 1.
float Image::pixelsPerUnit() const {
    const UISpriteInfo info = ActiveSpriteInfo();
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return reference > 0 ? info.pixelsPerUnit / reference : 1.0f;
}

float Image::preferredWidth() const {
    if (!activeSprite()) return 0;
    const UISpriteInfo info = ActiveSpriteInfo();
    // A sliced image can shrink until only its side borders remain, so it asks for their sum and
    // not for the sprite's width.
    if (typeValue == Type::Sliced) return (info.border.x + info.border.z) / pixelsPerUnit();
    return info.size.x / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!activeSprite()) return 0;
    const UISpriteInfo info = ActiveSpriteInfo();
    if (typeValue == Type::Sliced) return (info.border.y + info.border.w) / pixelsPerUnit();
    return info.size.y / pixelsPerUnit();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !activeSprite()) return;
    const UISpriteInfo info = ActiveSpriteInfo();
    const float ppu = pixelsPerUnit();
    // With both anchors at one point the rect no longer stretches with its parent, so the size
    // delta set next is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(info.size.x / ppu, info.size.y / ppu));
}

// Fits the sprite's aspect inside the rect by shrinking one axis and sharing the freed space by
// the pivot. A square sprite in a 200 by 100 rect becomes 100 wide, and a pivot of 0.5 moves x by
// 50. Empty rects or sprite sizes return the rect unchanged, which also avoids dividing by zero.
// The caller must have checked that the RectTransform exists.
Rect Image::DrawingRect(const UISpriteInfo& info) const {
    const RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    if (!preserveAspectValue || info.size.x <= 0 || info.size.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const float spriteRatio = info.size.x / info.size.y;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
    if (rectRatio > spriteRatio) {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    } else {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    if (rectTransform() == nullptr) return;
    const UISpriteInfo info = ActiveSpriteInfo();
    const bool hasBorder = info.border.x > 0 || info.border.y > 0 || info.border.z > 0 || info.border.w > 0;
    switch (typeValue) {
    case Type::Sliced:
        // Without a sprite or a border there is nothing to slice, so a single quad covers the
        // whole rect.
        if (activeSprite() && hasBorder) {
            PopulateSliced(mesh, rectTransform()->rect(), info);
            return;
        }
        PopulateSimple(mesh, rectTransform()->rect(), info.uv);
        return;
    case Type::Filled:
        PopulateFilled(mesh, DrawingRect(info), info.uv);
        return;
    case Type::Simple:
        break;
    }
    PopulateSimple(mesh, DrawingRect(info), info.uv);
}

void Image::PopulateSimple(UIMesh& mesh, const Rect& r, const Rect& uv) const {
    const Color c = color();
    auto v = [&](float x, float y, float u, float w) { return UIVertex{Vector3(x, y, 0), c, Vector2(u, w)}; };
    mesh.AddQuad(v(r.xMin(), r.yMin(), uv.xMin(), uv.yMin()), v(r.xMin(), r.yMax(), uv.xMin(), uv.yMax()),
                 v(r.xMax(), r.yMax(), uv.xMax(), uv.yMax()), v(r.xMax(), r.yMin(), uv.xMax(), uv.yMin()));
}

void Image::PopulateSliced(UIMesh& mesh, const Rect& r, const UISpriteInfo& info) const {
    const float ppu = pixelsPerUnit() * ppuMultiplier;
    // Border in canvas units; shrunk proportionally when the rect is smaller than both borders.
    float left = info.border.x / ppu, bottom = info.border.y / ppu;
    float right = info.border.z / ppu, top = info.border.w / ppu;
    // Both sides shrink by the same factor so that the inner edges meet and don't cross. Borders
    // of 10 and 30 in a rect 20 wide give k = 0.5, hence 5 and 15, and the middle column vanishes.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const Rect& uv = info.uv;
    // Texture coordinates per sprite pixel. A sprite 64 pixels wide over a uv width of 0.5 maps a
    // 16-pixel border to 0.125. The unshrunk border is used below, so a small rect squeezes the
    // border art and doesn't crop it.
    const float su = info.size.x > 0 ? uv.width / info.size.x : 0;
    const float sv = info.size.y > 0 ? uv.height / info.size.y : 0;
    const float us[4] = {uv.xMin(), uv.xMin() + info.border.x * su, uv.xMax() - info.border.z * su,
                         uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + info.border.y * sv, uv.yMax() - info.border.w * sv,
                         uv.yMax()};
    const Color c = color();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenterValue) continue;
            // A side without a border, or a middle squeezed to nothing, yields a cell with no
            // area, which adds no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            auto v = [&](int xi, int yi) {
                return UIVertex{Vector3(xs[xi], ys[yi], 0), c, Vector2(us[xi], vs[yi])};
            };
            mesh.AddQuad(v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i + 1, j));
        }
    }
}

void Image::PopulateFilled(UIMesh& mesh, const Rect& r, const Rect& uv) const {
    if (fillAmountValue <= 0.001f) return;
    const Color c = color();
    // Maps a normalized point of the rect (0..1 on each axis) to a vertex.
    auto at = [&](float nx, float ny) {
        return UIVertex{Vector3(r.x + r.width * nx, r.y + r.height * ny, 0), c,
                        Vector2(uv.x + uv.width * nx, uv.y + uv.height * ny)};
    };
    if (fillMethodValue == FillMethod::Horizontal || fillMethodValue == FillMethod::Vertical) {
        float lo = 0, hi = fillAmountValue;
        // Origin 1 fills from the far edge: an amount of 0.25 covers 0.75 to 1. Any other origin
        // fills from the low edge. Position and uv both go through `at`, so the picture is
        // cropped, not squeezed.
        if (fillOriginValue == 1) {
            lo = 1.0f - fillAmountValue;
            hi = 1.0f;
        }
        if (fillMethodValue == FillMethod::Horizontal)
            mesh.AddQuad(at(lo, 0), at(lo, 1), at(hi, 1), at(hi, 0));
        else
            mesh.AddQuad(at(0, lo), at(0, hi), at(1, hi), at(1, lo));
        return;
    }
    // Radial: a fan from the centre, in normalized square space so the corners sit at 45 degrees.
    static constexpr float kStartAngles[4] = {270.0f, 0.0f, 90.0f, 180.0f}; // Bottom, Right, Top, Left
    const float start = kStartAngles[std::clamp(fillOriginValue, 0, 3)];
    const float sweep = 360.0f * fillAmountValue;
    const float dir = fillClockwiseValue ? -1.0f : 1.0f;
    auto edgePoint = [&](float degrees) {
        const float rad = degrees * Mathf::Deg2Rad;
        float dx = std::cos(rad), dy = std::sin(rad);
        // Dividing by the larger component pushes the point from the unit circle out to the
        // square's edge; at 45 degrees both become 1, which is the corner. The larger one is at
        // least about 0.7, so it is never zero.
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        dx /= m;
        dy /= m;
        return at(0.5f + 0.5f * dx, 0.5f + 0.5f * dy);
    };
    std::vector<float> angles{start};
    // Corners lie at 45 + 90k degrees; include those strictly inside the sweep, in sweep order.
    std::vector<float> cornerOffsets;
    for (int k = 0; k < 4; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        float offset = dir > 0 ? corner - start : start - corner;
        // Adding two turns makes the value positive before fmod, which would otherwise keep a
        // negative sign. Starting at 270 clockwise with half a fill, the offsets are 225, 135, 45
        // and 315; those below the sweep of 180 give the angles 270, 225, 135 and 90. Without the
        // corner points a triangle would cut straight across the corner.
        offset = std::fmod(offset + 720.0f, 360.0f);
        if (offset > 0 && offset < sweep) cornerOffsets.push_back(offset);
    }
    std::sort(cornerOffsets.begin(), cornerOffsets.end());
    for (float o : cornerOffsets)
        angles.push_back(start + dir * o);
    angles.push_back(start + dir * sweep);
    const UIVertex center = at(0.5f, 0.5f);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const UIVertex a = edgePoint(angles[i]);
        const UIVertex b = edgePoint(angles[i + 1]);
        // Keep counter-clockwise winding whatever the sweep direction.
        if (dir > 0)
            mesh.AddTriangle(center, a, b);
        else
            mesh.AddTriangle(center, b, a);
    }
}

} // namespace engine
