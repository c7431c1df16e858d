/*
 * Keeps a subclass's paint results in step with one texture, through a mask built from a mesh.
 * Update calls ReadBack once per interval; ReadBack runs Sync, then Publish, then HandleComplete.
 * Sync settles the texture registration first, the mask second and the recount last, since each
 * depends on the one before. Between read-backs, NotifyChanged feeds stamped texels straight to
 * TexelsChanged, and recountRequested marks results that must be rebuilt from the pixels instead.
 */
#include "engine/paint/TextureMonitor.h"

#include "engine/core/Time.h"
#include "engine/paint/PaintTextureWatch.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/TexelMask.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine {

TextureMonitor::~TextureMonitor() {
    Unwatch();
}

void TextureMonitor::SetPaintableTexture(PaintableTexture* value) {
    watchedChannel = value;
    recountRequested = true;
}

std::shared_ptr<Mesh> TextureMonitor::mesh() const {
    if (explicitMesh) return explicitMesh;
    if (PaintableTexture* channel = watchedChannel.Get())
        if (Paintable* owner = channel->paintable()) return owner->mesh();
    return nullptr;
}

void TextureMonitor::SetMesh(std::shared_ptr<Mesh> value) {
    explicitMesh = std::move(value);
    recountRequested = true;
}

// The watch is keyed by the raw texture pointer and holds a raw `this`, so the entry must go
// before the texture reference is dropped and before the monitor dies.
void TextureMonitor::Unwatch() {
    if (watched) PaintTextureWatch::Remove(watched.get(), this);
    watched.reset();
}

void TextureMonitor::OnEnable() {
    elapsed = 0.0f;
    recountRequested = true;
}

void TextureMonitor::OnDisable() {
    // A disabled monitor hears no stamps; it recounts when it comes back.
    Unwatch();
}

void TextureMonitor::Update() {
    elapsed += Time::unscaledDeltaTime();
    if (elapsed < interval) return;
    elapsed = 0.0f;
    ReadBack();
}

bool TextureMonitor::Sync() {
    PaintableTexture* channel = watchedChannel.Get();
    const std::shared_ptr<RenderTexture> texture = channel ? channel->current() : nullptr;
    if (texture != watched) {
        Unwatch();
        watched = texture;
        if (watched) PaintTextureWatch::Add(watched.get(), this);
        recountRequested = true;
    }
    const std::shared_ptr<Mesh> source = mesh();
    // Without a mask NotifyChanged ignores stamps; the mask built once a mesh returns forces a
    // recount.
    if (!watched || !source) {
        currentMask.reset();
        maskMesh.reset();
        return false;
    }
    // Holding maskMesh keeps its address from being reused, so the pointer comparison is reliable;
    // the version catches edits to the same mesh.
    if (!currentMask || source != maskMesh || source->Version() != maskMeshVersion ||
        currentMask->width() != watched->width() || currentMask->height() != watched->height()) {
        currentMask = TexelMask::ForMesh(source, watched->width(), watched->height());
        maskMesh = source;
        maskMeshVersion = source->Version();
        recountRequested = true;
    }
    const std::uint64_t epoch = PaintTextureWatch::Epoch(watched.get());
    if (epoch != seenEpoch || !ResultsCurrent()) recountRequested = true;
    if (recountRequested) {
        Recount(*currentMask, watched->Pixels().data());
        seenEpoch = epoch;
        recountRequested = false;
        // Set, not added to: a recount treats every mask texel as changed, including those already
        // counted from stamps.
        changedSinceReadBack = currentMask->count();
    }
    return true;
}

void TextureMonitor::ReadBack() {
    if (Sync()) {
        publishedTotal = currentMask->count();
    } else {
        publishedTotal = 0;
    }
    Publish();
    // Taken and zeroed before HandleComplete, so stamps made inside that callback count towards
    // the next read-back.
    const int boost = changedSinceReadBack;
    changedSinceReadBack = 0;
    ++readBacks;
    HandleComplete(boost);
}

void TextureMonitor::NotifyChanged(const TexelMask& stampMask, const std::vector<std::uint32_t>& changed,
                                   const Color32* pixels) {
    const TexelMask* own = currentMask.get();
    // A pending recount will read these pixels anyway, so applying the change now would be wasted
    // work.
    if (!own || recountRequested) return;
    // The same mask object means the positions are already ours and need no translation.
    if (&stampMask == own) {
        TexelsChanged(changed.data(), changed.size(), pixels);
        changedSinceReadBack += static_cast<int>(changed.size());
        return;
    }
    if (own->width() != stampMask.width() || own->height() != stampMask.height()) return;
    if (!own->MayOverlap(stampMask)) return;
    // Another section's mask over the same texture: only texels both masks cover concern us (none,
    // unless the two meshes overlap in UV space).
    translated.clear();
    const auto& stampIndices = stampMask.indices();
    for (std::uint32_t position : changed) {
        const std::uint32_t index = stampIndices[position];
        if (!own->Covers(index)) continue;
        const int mine = own->LocalIndexOf(index);
        if (mine >= 0) translated.push_back(static_cast<std::uint32_t>(mine));
    }
    if (translated.empty()) return;
    TexelsChanged(translated.data(), translated.size(), pixels);
    changedSinceReadBack += static_cast<int>(translated.size());
}

} // namespace engine
