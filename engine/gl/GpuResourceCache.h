#pragma once
// GL copies of meshes and textures, keyed by the CPU resource and refreshed when its version moves
// on: meshes upload again as a whole; Texture2Ds upload only their dirty rows; a RenderTexture's
// image is uploaded when something other than this renderer wrote it (painting), again only the
// rows that differ from what the GL copy holds, and it gets a framebuffer when a camera renders
// into it. Entries whose resource died are dropped by Collect.
// Every method needs this cache's GL context current.

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class GpuResourceCache {
public:
    /// Index range of one submesh in a GpuMesh's index buffer.
    struct SubMeshRange {
        int first = 0;
        int count = 0;
    };
    /// A mesh on the GPU: interleaved vertex buffer, one index buffer holding every submesh.
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        std::uint64_t version = 0;
        std::vector<SubMeshRange> subMeshes;
        bool hasNormals = false;
        bool hasColors = false;
    };
    /// What was uploaded since the last ResetStats, for benchmarks and tests.
    struct Stats {
        int meshUploads = 0;
        int textureFullUploads = 0;
        int textureRowUploads = 0;
        long long uploadedRows = 0;
    };

    GpuResourceCache() = default;
    ~GpuResourceCache();
    GpuResourceCache(const GpuResourceCache&) = delete;
    GpuResourceCache& operator=(const GpuResourceCache&) = delete;

    /// The mesh's buffers, uploaded now if it changed; nullptr for a null or empty mesh.
    const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    /// The texture's GL name, up to date and with its sampling settings applied; the white 1 x 1
    /// texture for null.
    unsigned Texture(const std::shared_ptr<engine::Texture>& texture);
    /// A white 1 x 1 texture (missing albedo maps, untextured interface quads).
    unsigned White();

    /// Binds a framebuffer drawing into `target` (created or resized to match it).
    /// False when the driver refuses the attachment.
    bool BindRenderTarget(const std::shared_ptr<RenderTexture>& target);
    /// Reads the rendered image of `target` back into its CPU pixels and marks them written,
    /// remembering that the GL copy already holds them.
    void ReadBack(const std::shared_ptr<RenderTexture>& target);

    /// Drops entries whose resource was destroyed (call once per frame).
    void Collect();
    /// Deletes every GL object (with the context current).
    void Release();

    /// Uploads since the last ResetStats (the renderer resets it every frame).
    const Stats& stats() const { return counters; }
    void ResetStats() { counters = {}; }

private:
    struct TextureEntry {
        std::weak_ptr<engine::Texture> owner; // expired once the texture died
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        int filter = -1;
        int wrap = -1;
        bool mipmapped = false;
        unsigned fbo = 0;
        unsigned depth = 0;
        int fboWidth = 0;
        int fboHeight = 0;
        // What the GL copy of a render texture holds; its CPU writers (painting) say only that it
        // changed, so the changed rows are found by comparing against this.
        std::vector<Color32> shadow;
    };
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> owner;
        GpuMesh gpu;
    };

    TextureEntry& EntryFor(const std::shared_ptr<engine::Texture>& texture);
    void Upload(TextureEntry& entry, engine::Texture& texture);
    void ApplySampling(TextureEntry& entry, const engine::Texture& texture);
    static void Delete(TextureEntry& entry);
    static void Delete(GpuMesh& mesh);

    std::unordered_map<const engine::Texture*, TextureEntry> textures;
    std::unordered_map<const engine::Mesh*, MeshEntry> meshes;
    unsigned white = 0;
    Stats counters;
};

} // namespace engine
