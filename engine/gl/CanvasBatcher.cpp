/*
 * Flattens canvases into one vertex list, one index list and an ordered list of batches. Build and
 * BuildWorld first clear the previous result, then AddCanvas walks each canvas and passes graphics
 * to AddGraphic and 3D objects to AddObject. AddGraphic transforms and tints the vertices, and
 * asks BatchFor for each triangle whether the current batch can take it. Only the last batch ever
 * grows, so batch order is draw order and each batch covers one unbroken range of indices.
 */
#include "engine/gl/CanvasBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUICameraProjector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"

namespace engine {

namespace {

// An Image uses its active sprite and a RawImage its own texture, even when that is null; only
// other graphics fall back to their material's main texture.
std::shared_ptr<Texture> TextureOf(const Graphic& graphic) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        const auto& sprite = image->activeSprite();
        return sprite ? std::shared_ptr<Texture>(sprite->texture()) : nullptr;
    }
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) return raw->texture();
    if (graphic.material()) return graphic.material()->mainTexture();
    return nullptr;
}

// The rects count only when both sides are clipped, since an unclipped batch's rect has no meaning
// and must not prevent merging.
bool SameClip(bool clippedA, const Rect& a, bool clippedB, const Rect& b) {
    return clippedA == clippedB && (!clippedA || a == b);
}

} // namespace

// Looks only at the last batch: joining an earlier one would change what is drawn over what and
// break its contiguous index range. The returned reference holds only until the next batch is
// added.
CanvasBatcher::Batch& CanvasBatcher::BatchFor(const std::shared_ptr<Texture>& texture, Font* font,
                                              int pixelSize, bool clipped, const Rect& clip) {
    if (!batchList.empty()) {
        Batch& last = batchList.back();
        // An object batch is never extended, so triangles that follow a 3D object start a new
        // batch and are drawn after it.
        if (last.object == nullptr && last.texture == texture && last.font == font && last.pixelSize == pixelSize &&
            SameClip(last.clipped, last.clip, clipped, clip))
            return last;
    }
    Batch batch;
    batch.texture = texture;
    batch.font = font;
    batch.pixelSize = pixelSize;
    batch.clipped = clipped;
    batch.clip = clip;
    // The new batch starts empty at the current end of the index list; the caller must append its
    // indices there and raise indexCount to match.
    batch.firstIndex = static_cast<int>(indexList.size());
    batchList.push_back(std::move(batch));
    return batchList.back();
}

void CanvasBatcher::AddGraphic(Graphic& graphic, const IUICameraProjector* camera, bool world) {
    // An active mask with showMaskGraphic off hides its own graphic; a disabled mask does not.
    if (const auto* mask = graphic.GetComponent<Mask>();
        mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic())
        return;
    UIMesh mesh;
    graphic.PopulateMesh(mesh);
    if (mesh.indices.empty()) return;
    const Color tint = graphic.RendererTint();
    // A fully transparent tint would draw nothing, so leave before any vertices are added.
    if (tint.a <= 0.0f) return;

    Rect clip;
    // World canvases skip the clip query altogether. For the others an empty clip rect means the
    // masks hide everything, so no geometry is added.
    const bool clipped = !world && Clipping::GetScreenClipRect(graphic.transform(), camera, clip);
    if (clipped && (clip.width <= 0 || clip.height <= 0)) return;

    const Matrix4x4& toWorld = graphic.transform()->localToWorldMatrix();
    // Mesh indices count from zero within each graphic, so they are shifted by the vertices
    // already stored: with 100 present, index 2 becomes 102.
    const auto base = static_cast<std::uint32_t>(vertexList.size());
    for (const UIVertex& source : mesh.vertices) {
        const Vector3 point = toWorld.MultiplyPoint3x4(source.position);
        const Vector3 placed = camera ? camera->WorldToScreenPoint(point) : point;
        Vertex v;
        v.x = placed.x;
        v.y = placed.y;
        // Projected points are flattened to z 0, as their depth has no use in pixel space; without
        // a camera the transformed z is kept, which world canvases need.
        v.z = camera ? 0.0f : placed.z;
        v.u = source.uv.x;
        v.v = source.uv.y;
        v.r = source.color.r * tint.r;
        v.g = source.color.g * tint.g;
        v.b = source.color.b * tint.b;
        v.a = source.color.a * tint.a;
        vertexList.push_back(v);
    }

    const auto* text = dynamic_cast<const Text*>(&graphic);
    const TextLayout* layout = text ? &text->GetLayout() : nullptr;
    // Text carries no texture of its own here: its batches are told apart by font and pixel size
    // instead.
    const std::shared_ptr<Texture> texture = text ? nullptr : TextureOf(graphic);
    const std::size_t triangleCount = mesh.indices.size() / 3;
    // The batch is chosen per triangle because one text can mix fonts and sizes. For other
    // graphics each triangle asks for the same key, so they all land in one batch.
    for (std::size_t t = 0; t < triangleCount; ++t) {
        Font* font = nullptr;
        int pixelSize = 0;
        if (layout) {
            // Two triangles per glyph quad, quads in layout order.
            const std::size_t quad = mesh.indices[t * 3] / 4;
            // With four vertices per quad, a triangle whose first index is 9 belongs to quad 2.
            // Triangles beyond the layout's quads, or whose quad has no font, are left out.
            if (quad >= layout->quads.size()) continue;
            font = layout->quads[quad].font;
            pixelSize = layout->quads[quad].pixelSize;
            if (!font) continue;
        }
        Batch& batch = BatchFor(texture, font, pixelSize, clipped, clip);
        for (int k = 0; k < 3; ++k)
            indexList.push_back(base + mesh.indices[t * 3 + k]);
        batch.indexCount += 3;
    }
    ++graphicsDrawn;
}

// Records a 3D object as a batch with no indices, under the same clip rules as a graphic. The
// pointer is not owned, so the object has to outlive the use of this batch list.
void CanvasBatcher::AddObject(Component& object, const IUICameraProjector* camera) {
    Rect clip;
    const bool clipped = Clipping::GetScreenClipRect(object.transform(), camera, clip);
    if (clipped && (clip.width <= 0 || clip.height <= 0)) return;
    Batch batch;
    batch.object = &object;
    batch.clipped = clipped;
    batch.clip = clip;
    batch.firstIndex = static_cast<int>(indexList.size());
    batchList.push_back(std::move(batch));
}

void CanvasBatcher::AddCanvas(const Canvas& canvas, bool world) {
    // A null camera makes AddGraphic keep the transformed positions as they are, which is how
    // world canvases stay in world units.
    const IUICameraProjector* camera = world ? nullptr : canvas.EventCamera();
    const bool objects = !world && canvas.DrawsInPixels();
    // Hierarchy order, as Canvas::CollectGraphics walks it, with the 3D objects in their places.
    canvas.ForEachActiveObject([&](const GameObject& go) {
        // Graphics go in before the 3D objects of the same GameObject, so they are drawn first.
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) AddGraphic(*g, camera, world);
        // Ends the visit to this GameObject only; the walk goes on with the next one.
        if (!objects) return;
        if (auto* mesh = go.GetComponent<MeshRenderer>(); mesh && mesh->isActiveAndEnabled()) AddObject(*mesh, camera);
        if (auto* sprite = go.GetComponent<SpriteRenderer>(); sprite && sprite->isActiveAndEnabled())
            AddObject(*sprite, camera);
        if (auto* particles = go.GetComponent<ParticleSystem>();
            particles && particles->isActiveAndEnabled() && particles->particleCount() > 0)
            AddObject(*particles, camera);
    });
}

// Clearing the vectors keeps their capacity, so rebuilding an interface of similar size needs few
// allocations.
void CanvasBatcher::Clear() {
    vertexList.clear();
    indexList.clear();
    batchList.clear();
    graphicsDrawn = 0;
}

void CanvasBatcher::Build(int targetWidth, int targetHeight) {
    Clear();
    // Overlay canvases are laid out for the interface screen size, which the renderer keeps equal
    // to the target; the size is part of the signature so callers state what they draw into.
    (void)targetWidth;
    (void)targetHeight;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        if (canvas->renderMode() != Canvas::RenderMode::WorldSpace) AddCanvas(*canvas, false);
}

void CanvasBatcher::BuildWorld(const Canvas& canvas) {
    Clear();
    AddCanvas(canvas, true);
}

} // namespace engine
