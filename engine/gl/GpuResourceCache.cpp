/*
 * Keeps GL copies of meshes and textures, keyed by the address of the engine object. Each entry
 * also holds a non-owning reference, which exposes a reused address, and the version last
 * uploaded, which tells whether the copy is stale. Requests go through Mesh, Texture or
 * BindRenderTarget, which find or create the entry and upload only when something changed.
 * ReadBack goes the other way, from a render target to its CPU image. Entries of dead objects stay
 * until Collect, Release or reuse of their address. Everything here works on the current GL
 * context.
 */
#include "engine/gl/GpuResourceCache.h"

#include "engine/gl/GLApi.h"
#include "engine/gl/ShaderProgram.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace engine {

using namespace gl;

namespace {

// Interleaved vertex: position, normal, uv, colour.
struct PackedVertex {
    // Twelve tightly packed floats, 48 bytes with 4-byte floats: position at byte 0, normal at 12,
    // uv at 24, colour at 32. Mesh takes its attribute offsets from this layout, so a new field
    // needs an attribute call there.
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

GLint GlWrap(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    // GL_MIRRORED_REPEAT goes on mirroring without end, so MirrorOnce behaves just like Mirror.
    case TextureWrapMode::Mirror:
    case TextureWrapMode::MirrorOnce:
        return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat:
        break;
    }
    return GL_REPEAT;
}

// Gives null for a texture that is neither kind. glTexImage2D accepts that and allocates storage
// with undefined contents.
const Color32* PixelsOf(engine::Texture& texture) {
    if (auto* t2d = dynamic_cast<Texture2D*>(&texture)) return t2d->RawPixels().data();
    if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) return rt->Pixels().data();
    return nullptr;
}

// Only a Texture2D can ask for mipmaps, so render textures are sampled from level 0 alone.
bool WantsMipmaps(const engine::Texture& texture) {
    if (auto* t2d = dynamic_cast<const Texture2D*>(&texture)) return t2d->mipChain();
    return false;
}

} // namespace

GpuResourceCache::~GpuResourceCache() {
    Release();
}

// Zeroing the names makes a second call do nothing and lets the `!entry.id` style checks create
// fresh objects.
void GpuResourceCache::Delete(TextureEntry& entry) {
    if (entry.fbo) glDeleteFramebuffers(1, &entry.fbo);
    if (entry.depth) glDeleteRenderbuffers(1, &entry.depth);
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry.fbo = entry.depth = entry.id = 0;
}

void GpuResourceCache::Delete(GpuMesh& mesh) {
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
    mesh.vao = mesh.vbo = mesh.ibo = 0;
}

void GpuResourceCache::Release() {
    // Without loaded GL entry points there is nothing to call, so the maps are left as they are.
    if (!FunctionsLoaded()) return;
    for (auto& [key, entry] : textures)
        Delete(entry);
    for (auto& [key, entry] : meshes)
        Delete(entry.gpu);
    textures.clear();
    meshes.clear();
    if (white) glDeleteTextures(1, &white);
    white = 0;
}

// Frees the GL objects of meshes and textures whose last shared owner is gone. erase returns the
// following element, so the iterator advances only when the entry is kept.
void GpuResourceCache::Collect() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            Delete(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            Delete(it->second.gpu);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned GpuResourceCache::White() {
    if (!white) {
        const Color32 pixel(255, 255, 255, 255);
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        // GL's default minifying filter expects mipmaps. With only level 0 present the texture
        // would be incomplete and would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white;
}

// Returns the up-to-date GL copy, or null for a missing or empty mesh. The pointer refers to the
// cache entry, so do not hold it past a Collect or Release that may remove that entry.
const GpuResourceCache::GpuMesh* GpuResourceCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh || mesh->vertexCount() == 0) return nullptr;
    auto it = meshes.find(mesh.get());
    if (it != meshes.end() && it->second.owner.lock() != mesh) {
        // A dead mesh's address was reused by a new one.
        Delete(it->second.gpu);
        meshes.erase(it);
        it = meshes.end();
    }
    if (it == meshes.end()) {
        it = meshes.emplace(mesh.get(), MeshEntry{}).first;
        it->second.owner = mesh;
    }
    GpuMesh& gpu = it->second.gpu;
    if (gpu.vao && gpu.version == mesh->Version()) return &gpu;

    const auto& positions = mesh->vertices();
    const auto& normals = mesh->normals();
    const auto& uvs = mesh->uv();
    const auto& colors = mesh->colors();
    const std::size_t count = positions.size();
    // An optional array counts only when it has exactly one element per vertex. With 4 vertices
    // and 3 normals, all four get the zero normal and hasNormals is false.
    const bool hasNormals = normals.size() == count;
    const bool hasUvs = uvs.size() == count;
    const bool hasColors = colors.size() == count;
    std::vector<PackedVertex> packed(count);
    for (std::size_t i = 0; i < count; ++i) {
        PackedVertex& v = packed[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        const Vector3 n = hasNormals ? normals[i] : Vector3(0, 0, 0);
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        v.uv[0] = hasUvs ? uvs[i].x : 0.0f;
        v.uv[1] = hasUvs ? uvs[i].y : 0.0f;
        const Color c = hasColors ? colors[i] : Color::white();
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
    }
    std::vector<std::uint32_t> indices;
    // The entry is reused across versions, so ranges from the previous upload must go first.
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& tris = mesh->GetTriangles(s);
        // All submeshes share one index buffer and are told apart by offset. Submeshes of 6 and 3
        // indices get the ranges {0, 6} and {6, 3}.
        SubMeshRange range{static_cast<int>(indices.size()), 0};
        for (int index : tris)
            if (index >= 0 && static_cast<std::size_t>(index) < count)
                indices.push_back(static_cast<std::uint32_t>(index));
        range.count = static_cast<int>(indices.size()) - range.first;
        // Rounds down to whole triangles: 7 indices draw as 6. The spare one stays in the buffer,
        // and the next range starts after it.
        range.count -= range.count % 3;
        gpu.subMeshes.push_back(range);
    }

    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // The vertex array object records the index buffer binding and the attribute setup, so it has
    // to be bound before both.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    // Each pointer refers to the buffer bound to GL_ARRAY_BUFFER at the time of the call, and
    // `offset` is a byte position within it.
    const auto attribute = [&](VertexSlot slot, int size, std::size_t offset) {
        glEnableVertexAttribArray(static_cast<GLuint>(slot));
        glVertexAttribPointer(static_cast<GLuint>(slot), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(VertexSlot::Position, 3, offsetof(PackedVertex, position));
    attribute(VertexSlot::Normal, 3, offsetof(PackedVertex, normal));
    attribute(VertexSlot::Uv, 2, offsetof(PackedVertex, uv));
    attribute(VertexSlot::Color, 4, offsetof(PackedVertex, color));
    // Unbinding keeps a later index buffer bind from replacing the one recorded in this mesh.
    glBindVertexArray(0);
    gpu.version = mesh->Version();
    gpu.hasNormals = hasNormals;
    gpu.hasColors = hasColors;
    ++counters.meshUploads;
    return &gpu;
}

GpuResourceCache::TextureEntry& GpuResourceCache::EntryFor(const std::shared_ptr<engine::Texture>& texture) {
    auto it = textures.find(texture.get());
    // Same address check as in Mesh. An expired owner locks to null, which differs from the live
    // texture, so a newcomer never inherits the old picture even if size and version happen to
    // match.
    if (it != textures.end() && it->second.owner.lock() != texture) {
        Delete(it->second);
        textures.erase(it);
        it = textures.end();
    }
    if (it == textures.end()) {
        it = textures.emplace(texture.get(), TextureEntry{}).first;
        it->second.owner = texture;
    }
    return it->second;
}

// Brings the GL copy up to date in the cheapest way open to it: a band of rows, the whole image
// into existing storage, or new storage when the size changed. The texture is left bound on every
// path, which ApplySampling relies on.
void GpuResourceCache::Upload(TextureEntry& entry, engine::Texture& texture) {
    const int w = texture.width();
    const int h = texture.height();
    const Color32* pixels = PixelsOf(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    auto* t2d = dynamic_cast<Texture2D*>(&texture);
    auto* rt = dynamic_cast<RenderTexture*>(&texture);
    const std::size_t rowLength = static_cast<std::size_t>(w);
    const std::size_t total = rowLength * static_cast<std::size_t>(h);
    // Storage can be overwritten in place only if an earlier upload allocated it at this size.
    const bool sameSize = entry.width == w && entry.height == h && entry.version != 0;
    std::optional<Texture2D::RowRange> rows = t2d ? t2d->DirtyRows() : std::nullopt;
    // A render texture is compared with `shadow`, a CPU copy of what GL holds, to find its changed
    // rows. With 4 rows of which 1 and 2 changed, `first` stops at 1 and `last` drops from 3 to 2,
    // so two rows are sent.
    if (rt && sameSize && pixels && entry.shadow.size() == total) {
        // Find the band of rows that differs from the GL copy.
        int first = 0;
        while (first < h && std::equal(pixels + first * rowLength, pixels + (first + 1) * rowLength,
                                       entry.shadow.begin() + static_cast<std::ptrdiff_t>(first * rowLength)))
            ++first;
        int last = h - 1;
        while (last > first &&
               std::equal(pixels + last * rowLength, pixels + (last + 1) * rowLength,
                          entry.shadow.begin() + static_cast<std::ptrdiff_t>(last * rowLength)))
            --last;
        // No row differs, so only the version needs recording.
        if (first >= h) {
            entry.version = texture.Version();
            return;
        }
        rows = Texture2D::RowRange{first, last};
    }
    if (sameSize && rows) {
        // Keeps the range inside the image: rows 2 to 9 of a 4-row texture become 2 to 3.
        const int first = std::clamp(rows->first, 0, h - 1);
        const int last = std::clamp(rows->last, first, h - 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, w, last - first + 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels ? pixels + static_cast<std::size_t>(first) * rowLength : nullptr);
        // `rows` is set for a render texture only after the size check on `shadow` above, so this
        // copy fits.
        if (rt && pixels)
            std::copy(pixels + first * rowLength, pixels + (last + 1) * rowLength,
                      entry.shadow.begin() + static_cast<std::ptrdiff_t>(first * rowLength));
        ++counters.textureRowUploads;
        counters.uploadedRows += last - first + 1;
    } else {
        if (sameSize) {
            // Changed without a recorded row range (another backend took it, or the whole image moved).
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            entry.width = w;
            entry.height = h;
            // Invalidates the remembered sampling key so that ApplySampling sets the parameters
            // again.
            entry.filter = -1;
        }
        if (rt && pixels) entry.shadow.assign(pixels, pixels + total);
        ++counters.textureFullUploads;
        counters.uploadedRows += h;
    }
    if (t2d) t2d->ClearDirtyRows();
    entry.mipmapped = WantsMipmaps(texture);
    // The smaller levels derive from level 0, so even a partial row upload has to rebuild them.
    if (entry.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    entry.version = texture.Version();
}

void GpuResourceCache::ApplySampling(TextureEntry& entry, const engine::Texture& texture) {
    // The key combines filter mode and mipmap state, so a change in either is noticed. Mode 1
    // gives 1 without mipmaps and 9 with them; this holds while mode values stay below 8.
    const int filter = static_cast<int>(texture.filterMode) + (entry.mipmapped ? 8 : 0);
    const int wrap = static_cast<int>(texture.wrapMode);
    if (entry.filter == filter && entry.wrap == wrap) return;
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    if (texture.filterMode == FilterMode::Point) {
        minFilter = entry.mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
    } else if (entry.mipmapped) {
        // Only the minifying filter can use mipmaps. Trilinear blends two levels, the other mode
        // picks the nearest one.
        minFilter =
            texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture.wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture.wrapMode));
    entry.filter = filter;
    entry.wrap = wrap;
}

// Leaves the texture bound to the active texture unit and returns its name. A null texture yields
// the white pixel, which is neutral where colours are multiplied.
unsigned GpuResourceCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, White());
        return white;
    }
    TextureEntry& entry = EntryFor(texture);
    if (!entry.id || entry.version != texture->Version() || entry.width != texture->width() ||
        entry.height != texture->height()) {
        Upload(entry, *texture);
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.id);
    }
    ApplySampling(entry, *texture);
    return entry.id;
}

// Makes the target's texture the colour attachment of its own framebuffer and leaves that bound
// for drawing. Returns false if the driver finds the framebuffer incomplete.
bool GpuResourceCache::BindRenderTarget(const std::shared_ptr<RenderTexture>& target) {
    TextureEntry& entry = EntryFor(target);
    const int w = target->width();
    const int h = target->height();
    if (!entry.id || entry.width != w || entry.height != h || entry.version != target->Version())
        Upload(entry, *target); // keeps what was painted into it; a camera may not clear
    // Depth storage has to follow the target's size. The colour texture keeps its name through
    // uploads, so its attachment stays valid when only pixels change.
    if (!entry.fbo || entry.fboWidth != w || entry.fboHeight != h) {
        if (!entry.fbo) glGenFramebuffers(1, &entry.fbo);
        if (!entry.depth) glGenRenderbuffers(1, &entry.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, entry.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.id, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
        entry.fboWidth = w;
        entry.fboHeight = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, entry.fbo);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GpuResourceCache::ReadBack(const std::shared_ptr<RenderTexture>& target) {
    TextureEntry& entry = EntryFor(target);
    // Without a framebuffer, BindRenderTarget has not prepared this target, so there is nothing to
    // read.
    if (!entry.fbo) return;
    auto& pixels = target->Pixels();
    // glReadPixels writes width x height pixels through a raw pointer, so the room must exist
    // beforehand.
    pixels.resize(static_cast<std::size_t>(target->width()) * static_cast<std::size_t>(target->height()));
    glBindFramebuffer(GL_FRAMEBUFFER, entry.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Later CPU painting is compared with this copy, so only the rows painted since are uploaded.
    entry.shadow = pixels;
    target->MarkWritten();
    // Read after MarkWritten, so the image just fetched counts as current and is not sent straight
    // back to GL.
    entry.version = target->Version();
}

} // namespace engine
