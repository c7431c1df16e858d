#pragma once
// Watches one paintable texture through a mesh mask and "reads it back" at an interval. Reading back
// is cheap: stamps report exactly which texels they changed, so subclasses keep their results up to
// date as paint lands and only recount everything after an untracked change (a clear, a fill from a
// saved image, a new texture, a new mask). Each read-back publishes the results and calls
// HandleComplete.

#include "engine/core/Component.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class PaintableTexture;
class RenderTexture;
class TexelMask;

class TextureMonitor : public Behaviour {
public:
    ~TextureMonitor() override;

    /// Seconds of real time between read-backs.
    float interval = 0.1f;

    /// The channel whose current texture is watched (a destroyed one reads as none).
    PaintableTexture* paintableTexture() const { return watchedChannel.Get(); }
    void SetPaintableTexture(PaintableTexture* value);
    /// The mask mesh: the one set here, else the watched channel's Paintable mesh.
    std::shared_ptr<Mesh> mesh() const;
    void SetMesh(std::shared_ptr<Mesh> value);

    /// Texels under the mask, as of the latest read-back (0 before the first one).
    int total() const { return publishedTotal; }
    /// The mask in use (null until a read-back found a texture and a mesh).
    const TexelMask* mask() const { return currentMask.get(); }
    /// Read-backs completed so far.
    int readBackCount() const { return readBacks; }

    /// Brings the results up to date and publishes them now, then calls HandleComplete; Update does
    /// this every `interval` seconds.
    void ReadBack();

    /// Called after every read-back. `boost` is the number of mask texels whose paint changed since
    /// the previous read-back (every texel after a full recount).
    virtual void HandleComplete(int boost) { (void)boost; }

    /// Stamps call this with the mask positions (in `stampMask`) of the texels they changed in the
    /// watched texture, whose pixels are `pixels`.
    void NotifyChanged(const TexelMask& stampMask, const std::vector<std::uint32_t>& changed, const Color32* pixels);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    TextureMonitor() = default;

    /// Rebuild every result from the pixels of the texture under `mask`.
    virtual void Recount(const TexelMask& mask, const Color32* pixels) {
        (void)mask;
        (void)pixels;
    }
    /// Update results for the changed texels (positions in mask()).
    virtual void TexelsChanged(const std::uint32_t* positions, std::size_t count, const Color32* pixels) {
        (void)positions;
        (void)count;
        (void)pixels;
    }
    /// Copy the live results to what readers see; runs during ReadBack before HandleComplete.
    virtual void Publish() {}
    /// Makes the next read-back recount from the pixels.
    void RequestRecount() { recountRequested = true; }
    /// False when the subclass wants a recount at the next read-back (its settings changed).
    virtual bool ResultsCurrent() const { return true; }

private:
    void Unwatch();
    /// Registration, mask and results brought up to date; false when there is nothing to watch.
    bool Sync();

    Ref<PaintableTexture> watchedChannel;
    std::shared_ptr<Mesh> explicitMesh;
    std::shared_ptr<RenderTexture> watched;
    std::shared_ptr<const TexelMask> currentMask;
    std::shared_ptr<const Mesh> maskMesh;
    std::uint64_t maskMeshVersion = 0;
    std::uint64_t seenEpoch = 0;
    bool recountRequested = true;
    int publishedTotal = 0;
    int changedSinceReadBack = 0;
    int readBacks = 0;
    float elapsed = 0.0f;
    std::vector<std::uint32_t> translated;
};

} // namespace engine
