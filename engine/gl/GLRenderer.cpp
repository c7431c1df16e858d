/*
 * Draws the current scene, its world-space canvases and the pixel-space interface into an
 * offscreen frame through OpenGL, then stretches that frame onto the window when the context has
 * one. Initialize must succeed first, since RenderFrame and ReadFrame do nothing useful until the
 * ready flag is set. Each frame runs in a fixed order: size, lights, canvas layout, one pass per
 * active camera, the interface, the blit, and now and then a cleanup of stale textures. Meshes,
 * sprites and particles are turned into draw items that one routine sorts and draws, and 3D
 * objects placed inside the interface go through the same routine. The passes share GL state, so a
 * pass that changes depth, blending or scissor has to restore what the next one relies on.
 */
#include "engine/gl/GLRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gl/GLApi.h"
#include "engine/gl/GLContext.h"
#include "engine/gl/Shaders.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

using namespace gl;

namespace {

// Picks the shader program and also how a material is bound: only the standard kind receives
// lighting uniforms, and the gradient kind bypasses BindMaterial entirely.
enum ProgramKind { KindStandard = 0, KindUnlit = 1, KindGradient = 2 };

// The first queue drawn in the blended pass. It also ends the range in which unlit materials use
// their alpha cutoff, so both uses must move together.
constexpr int TransparentQueueStart = 2500;

// Interleaved vertex of geometry built each frame (sprites, particles); same layout as meshes.
struct DynamicVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Limiting rfind to position 0 compares just the start of the text instead of searching all of it.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Maps a shader name to a program by prefix, so "Unlit/Texture" gives KindUnlit and
// "Skybox/Anything" gives KindGradient. A name that matches no prefix, including an empty one,
// falls back to lit standard shading.
int KindOf(const std::string& shader) {
    if (StartsWith(shader, "Skybox")) return KindGradient;
    if (StartsWith(shader, "Unlit") || StartsWith(shader, "Sprite") || StartsWith(shader, "UI/") ||
        StartsWith(shader, "Particles") || StartsWith(shader, "Legacy Shaders/Particles"))
        return KindUnlit;
    return KindStandard;
}

// Describes DynamicVertex to the vertex array that is bound at the time of the call, reading from
// the bound GL_ARRAY_BUFFER. With 4-byte floats the stride is 48 and the offsets are 0, 12, 24 and
// 32; they come from offsetof, so reordering the fields stays correct, while changing a component
// count needs an edit here.
void SetupDynamicLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
    const auto attribute = [&](VertexSlot slot, int size, std::size_t offset) {
        glEnableVertexAttribArray(static_cast<GLuint>(slot));
        glVertexAttribPointer(static_cast<GLuint>(slot), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(VertexSlot::Position, 3, offsetof(DynamicVertex, position));
    attribute(VertexSlot::Normal, 3, offsetof(DynamicVertex, normal));
    attribute(VertexSlot::Uv, 2, offsetof(DynamicVertex, uv));
    attribute(VertexSlot::Color, 4, offsetof(DynamicVertex, color));
}

// Like UniformMatrix below, this writes to whichever program is current, so the given program must
// already be in use.
void UniformColor(ShaderProgram& program, const char* name, const Color& c) {
    glUniform4f(program.Uniform(name), c.r, c.g, c.b, c.a);
}

void UniformMatrix(ShaderProgram& program, const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, m.values);
}

Vector3 LightDirection(const Quaternion& rotation) {
    // Lights shine along their forward axis; shading wants the direction towards the light.
    const Vector3 forward = rotation * Vector3(0, 0, 1);
    // An unrotated light shines along +z and therefore yields (0, 0, -1).
    return Vector3(-forward.x, -forward.y, -forward.z).normalized();
}

// Builds a vertex in the z = 0 plane whose normal points to -z. The value-initialised struct
// supplies the zero x and y of the normal; particle code overwrites the z position afterwards.
DynamicVertex MakeVertex(float x, float y, float u, float v, const Color& color) {
    DynamicVertex out{};
    out.position[0] = x;
    out.position[1] = y;
    out.position[2] = 0.0f;
    out.normal[2] = -1.0f;
    out.uv[0] = u;
    out.uv[1] = v;
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
    return out;
}

// Splits [a, b] at the given inner cut points (in order) for nine-slicing.
std::vector<float> Cuts(float a, float lowInset, float highInset, float b) {
    float inner0 = a + lowInset;
    float inner1 = b - highInset;
    // When the two insets are wider than the whole span, both cuts meet halfway between their
    // positions and the middle slice gets no width. For a span 0 to 1 with insets 0.8 and 0.6, the
    // cuts 0.8 and 0.4 both become 0.6.
    if (inner0 > inner1) inner0 = inner1 = (inner0 + inner1) * 0.5f;
    return {a, inner0, inner1, b};
}

// Appends the sprite as quads in its local space, with the pivot at the origin: one quad normally,
// or nine when it is sliced and has a border. Without a sprite or texture nothing is appended,
// which AppendSpriteItem notices by the empty index list.
void AppendSprite(const SpriteRenderer& renderer, std::vector<DynamicVertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
    const auto& sprite = renderer.sprite();
    if (!sprite || !sprite->texture()) return;
    const Vector4 uv = sprite->uvRect();
    const Rect r = sprite->rect();
    const float ppu = sprite->pixelsPerUnit();
    const Vector2 pivot = sprite->pivotNormalized();
    // Pixels become world units here: a 64 pixel wide rect at 100 pixels per unit is 0.64 units
    // wide.
    float width = r.width / ppu;
    float height = r.height / ppu;
    // Any mode other than Simple takes its size from the renderer instead of from the sprite's
    // pixels.
    const bool sliced = renderer.drawMode != SpriteDrawMode::Simple;
    if (sliced) {
        width = renderer.size.x;
        height = renderer.size.y;
    }
    // Shifts the quad so that the pivot lands on the origin: a width of 2 with pivot 0.5 runs from
    // -1 to 1.
    const float x0 = -pivot.x * width;
    const float y0 = -pivot.y * height;
    std::vector<float> xs{x0, x0 + width};
    std::vector<float> ys{y0, y0 + height};
    std::vector<float> us{uv.x, uv.z};
    std::vector<float> vs{uv.y, uv.w};
    const Vector4 border = sprite->border(); // left, bottom, right, top in pixels
    if (sliced && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0)) {
        const float texW = static_cast<float>(sprite->texture()->width());
        const float texH = static_cast<float>(sprite->texture()->height());
        // The border keeps its own size in units however large the renderer is, so only the middle
        // row and column stretch.
        xs = Cuts(x0, border.x / ppu, border.z / ppu, x0 + width);
        ys = Cuts(y0, border.y / ppu, border.w / ppu, y0 + height);
        // Border pixels are converted to texture coordinates by the full texture size, not the
        // sprite's rect, because uvRect is measured against the whole texture: 8 pixels of a 64
        // pixel texture move the cut by 0.125.
        us = {uv.x, uv.x + border.x / texW, uv.z - border.z / texW, uv.z};
        vs = {uv.y, uv.y + border.y / texH, uv.w - border.w / texH, uv.w};
    }
    const Color color = renderer.color;
    // Walks the grid cells between neighbouring cuts: two cuts per axis make one cell, four per
    // axis make nine cells with 36 vertices and 54 indices.
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Indices are relative to the whole vertex list, so each cell starts at the number of
            // vertices already present.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            float ax = xs[i], bx = xs[i + 1], ay = ys[j], by = ys[j + 1];
            // Flipping mirrors the positions around the pivot and leaves the texture coordinates
            // alone. A single flip reverses the winding, which works because DrawDynamic turns
            // face culling off.
            if (renderer.flipX) {
                ax = -ax;
                bx = -bx;
            }
            if (renderer.flipY) {
                ay = -ay;
                by = -by;
            }
            vertices.push_back(MakeVertex(ax, ay, us[i], vs[j], color));
            vertices.push_back(MakeVertex(ax, by, us[i], vs[j + 1], color));
            vertices.push_back(MakeVertex(bx, by, us[i + 1], vs[j + 1], color));
            vertices.push_back(MakeVertex(bx, ay, us[i + 1], vs[j], color));
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
    }
}

} // namespace

// One draw call's worth of work, gathered per camera or per interface object. It carries either a
// shared mesh or its own vertices and indices; DrawItemNow decides between them by whether the
// mesh is null. The shared pointers keep the resources alive until the item has been drawn.
struct GLRenderer::DrawItem {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;           // null for dynamic geometry
    std::shared_ptr<Texture> mainTexture; // replaces the material's "_MainTex" when set
    int subMesh = 0;
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    Matrix4x4 model;
    // Selects which of the two lights reach the item, by their culling masks; the camera's mask
    // has been applied before the item exists.
    int layer = 0;
    int queue = 0;
    // Compared only among blended items; opaque ones are ordered by queue and distance.
    int sortingOrder = 0;
    // Distance to the view's camera position in world units, the last sort key in both passes.
    float distance = 0;
    std::size_t order = 0;
};

// The body issues no GL calls, leaving those to Initialize. The context must outlive the renderer,
// because the destructor makes it current again.
GLRenderer::GLRenderer(GLContext& glContext) : context(glContext) {
    defaultMaterial = std::make_shared<Material>("Standard");
    spriteMaterial = std::make_shared<Material>("Sprite");
}

// Detach runs even when Initialize never succeeded. GL names belong to a context, so they are
// deleted only once that context is current; if it cannot be made current, the deletions are
// skipped rather than sent to some other context.
GLRenderer::~GLRenderer() {
    Detach();
    if (!ready || !context.MakeCurrent()) return;
    for (auto& [key, atlas] : atlases)
        if (atlas.id) glDeleteTextures(1, &atlas.id);
    const unsigned vaos[] = {dynamicVao, fullscreenVao, uiVao};
    for (unsigned vao : vaos)
        if (vao) glDeleteVertexArrays(1, &vao);
    const unsigned buffers[] = {dynamicVbo, dynamicIbo, fullscreenVbo, uiVbo, uiIbo};
    for (unsigned buffer : buffers)
        if (buffer) glDeleteBuffers(1, &buffer);
    resources.Release();
    frame.Release();
}

// Compiles the programs and creates the vertex arrays used for per-frame geometry, the sky and
// canvases. A repeated call after success returns true at once. On failure the reason is logged,
// copied to error when that is not null, and ready stays false.
bool GLRenderer::Initialize(std::string* error) {
    if (ready) return true;
    std::string reason;
    const auto fail = [&](const std::string& text) {
        Log::Error("GLRenderer: " + text);
        if (error) *error = text;
        return false;
    };
    if (!context.MakeCurrent()) return fail("cannot make the GL context current");
    if (!FunctionsLoaded()) return fail("GL functions are not loaded");
    const bool es = context.IsEs();
    if (!standard.Build("Standard", shaders::StandardVertex, shaders::StandardFragment, es, reason) ||
        !unlit.Build("Unlit", shaders::UnlitVertex, shaders::UnlitFragment, es, reason) ||
        !gradient.Build("Skybox/Gradient", shaders::GradientVertex, shaders::GradientFragment, es, reason) ||
        !ui.Build("UI", shaders::UiVertex, shaders::UiFragment, es, reason))
        return fail(reason);

    // Sampler uniforms keep their value in the program, so the texture units are assigned once
    // here. They must match the units BindMaterial activates: 0 for the main texture, 1 for the
    // metallic map, 2 for the normal map. Each program has to be in use while its uniforms are
    // set.
    standard.Use();
    glUniform1i(standard.Uniform("_MainTex"), 0);
    glUniform1i(standard.Uniform("_MetallicGlossMap"), 1);
    glUniform1i(standard.Uniform("_Normal"), 2);
    unlit.Use();
    glUniform1i(unlit.Uniform("_MainTex"), 0);
    ui.Use();
    glUniform1i(ui.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVbo);
    glGenBuffers(1, &dynamicIbo);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    // The index buffer binding is stored in the vertex array, so binding it while dynamicVao is
    // bound lets DrawDynamic upload and draw without binding it again. The GL_ARRAY_BUFFER binding
    // is not stored this way.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo);
    SetupDynamicLayout();

    // One triangle covering the viewport, in clip space (sky).
    const float fullscreen[] = {-1.0f, -1.0f, 0.0f, 3.0f, -1.0f, 0.0f, -1.0f, 3.0f, 0.0f};
    // The triangle's long edge, x + y = 2, passes through the corner (1, 1), so the square from -1
    // to 1 is fully covered with no diagonal seam. DrawGradient draws it without indices.
    glGenVertexArrays(1, &fullscreenVao);
    glGenBuffers(1, &fullscreenVbo);
    glBindVertexArray(fullscreenVao);
    glBindBuffer(GL_ARRAY_BUFFER, fullscreenVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof fullscreen, fullscreen, GL_STATIC_DRAW);
    glEnableVertexAttribArray(static_cast<GLuint>(VertexSlot::Position));
    glVertexAttribPointer(static_cast<GLuint>(VertexSlot::Position), 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    // The layout follows CanvasBatcher::Vertex directly, as DrawCanvasBatches uploads the
    // batcher's vertices unchanged.
    const auto uiStride = static_cast<GLsizei>(sizeof(CanvasBatcher::Vertex));
    glEnableVertexAttribArray(static_cast<GLuint>(VertexSlot::Position));
    glVertexAttribPointer(static_cast<GLuint>(VertexSlot::Position), 3, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(CanvasBatcher::Vertex, x)));
    glEnableVertexAttribArray(static_cast<GLuint>(VertexSlot::Uv));
    glVertexAttribPointer(static_cast<GLuint>(VertexSlot::Uv), 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(CanvasBatcher::Vertex, u)));
    glEnableVertexAttribArray(static_cast<GLuint>(VertexSlot::Color));
    glVertexAttribPointer(static_cast<GLuint>(VertexSlot::Color), 4, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(CanvasBatcher::Vertex, r)));
    // Unbinding protects uiVao from later index buffer binds, which would otherwise be recorded in
    // it.
    glBindVertexArray(0);

    // A size requested through SetFrameSize before initialisation is kept.
    if (!fixedSize) {
        frameW = context.HasDefaultFramebuffer() ? context.DrawableWidth() : Screen::width();
        frameH = context.HasDefaultFramebuffer() ? context.DrawableHeight() : Screen::height();
    }
    ready = true;
    Log::Info("GLRenderer: " + context.Description() + (es ? " (GLES)" : ""));
    return true;
}

// Pins the frame size, so UpdateFrameSize no longer follows the window or Screen. Zero and
// negative sizes become 1.
void GLRenderer::SetFrameSize(int width, int height) {
    fixedSize = true;
    frameW = std::max(1, width);
    frameH = std::max(1, height);
}

// Settles the frame size for this frame and passes it on to Screen and CanvasScreen, so scripts,
// cameras and canvas layout can work with the same numbers as the framebuffer.
void GLRenderer::UpdateFrameSize() {
    if (!fixedSize) {
        if (context.HasDefaultFramebuffer()) {
            frameW = context.DrawableWidth();
            frameH = context.DrawableHeight();
        } else {
            frameW = Screen::width();
            frameH = Screen::height();
        }
    }
    // A drawable of 0 x 0 becomes 1 x 1, so the framebuffer and the matrices built from the size
    // never see a zero.
    frameW = std::max(1, frameW);
    frameH = std::max(1, frameH);
    // Setting the size only on a difference avoids announcing a resolution change every frame.
    if (Screen::width() != frameW || Screen::height() != frameH) Screen::SetResolution(frameW, frameH);
    if (CanvasScreen::width() != frameW || CanvasScreen::height() != frameH)
        CanvasScreen::SetSize(frameW, frameH);
}

// Reduces the scene's lights to a key and a fill, the two strongest active directional ones. With
// intensities 0.5, 1.2 and 0.8, the key is 1.2, the fill is 0.8 and the third is ignored; other
// light types are not considered.
GLRenderer::Lighting GLRenderer::GatherLights() const {
    Lighting result;
    std::vector<const Light*> directional;
    for (const Light* light : Light::allLights())
        if (light && light->type == LightType::Directional && light->isActiveAndEnabled())
            directional.push_back(light);
    // The stable sort keeps lights of equal intensity in list order, so key and fill do not swap
    // between frames while that order holds.
    std::stable_sort(directional.begin(), directional.end(),
                     [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
    if (directional.empty()) {
        // A scene without lights still reads: a key from above-front-left and a soft fill.
        result.keyDirection = LightDirection(Quaternion::Euler(50.0f, -30.0f, 0.0f));
        result.keyColor = Color(1.0f, 0.98f, 0.95f, 1.0f);
        result.fillDirection = LightDirection(Quaternion::Euler(20.0f, 150.0f, 0.0f));
        result.fillColor = Color(0.35f, 0.37f, 0.4f, 1.0f);
    } else {
        const Light* key = directional[0];
        result.keyDirection = LightDirection(key->transform()->rotation());
        result.keyColor = key->color * key->intensity;
        result.keyMask = key->cullingMask;
        if (directional.size() > 1) {
            const Light* fill = directional[1];
            result.fillDirection = LightDirection(fill->transform()->rotation());
            result.fillColor = fill->color * fill->intensity;
            result.fillMask = fill->cullingMask;
        } else {
            // With a single light the fill is black, so its direction contributes nothing but is
            // still a valid unit vector for the shader.
            result.fillDirection = Vector3(0, 1, 0);
            result.fillColor = Color(0, 0, 0, 1);
        }
    }
    result.ambient = RenderSettings::ambientLight() * RenderSettings::ambientIntensity();
    return result;
}

ShaderProgram& GLRenderer::ProgramFor(const Material& material, int& kind) {
    kind = KindOf(material.shader());
    if (kind == KindGradient) return gradient;
    if (kind == KindUnlit) return unlit;
    return standard;
}

// Draws one complete frame. It returns silently when the renderer is not ready or the context
// cannot be made current, leaving the previous frame's contents and statistics as they were.
void GLRenderer::RenderFrame() {
    if (!ready || !context.MakeCurrent()) return;
    // Serves as the clock for the atlas ages and for the periodic cleanup below.
    ++frameIndex;
    // The size comes before the framebuffer and the canvas layout because both depend on it.
    UpdateFrameSize();
    frame.Ensure(frameW, frameH);
    stats = {};
    resources.ResetStats();
    // Gathered once and shared by every camera and by 3D objects in the interface.
    lighting = GatherLights();
    // Layout and canvas placement first: world-space canvases draw inside the camera passes.
    Canvas::ForceUpdateCanvases();

    frame.Bind();
    glViewport(0, 0, frameW, frameH);
    // Scissor, colour mask and depth mask all limit glClear, so state left from the previous frame
    // has to be reset before clearing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Cameras draw over each other in list order, each clearing only as much as its own flags ask
    // for.
    for (Camera* camera : Camera::allCameras()) {
        if (!camera || !camera->isActiveAndEnabled()) continue;
        RenderCamera(*camera);
        ++stats.cameras;
    }
    DrawInterface();
    // Copied after the cameras and the interface, since both may upload resources while drawing.
    stats.uploads = resources.stats();

    if (context.HasDefaultFramebuffer()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The scissor test also clips blits. The frame and the drawable can differ in size when
        // the frame size is pinned, for instance 1280 x 720 shown on 1920 x 1080, so the copy
        // scales with linear filtering.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, frameW, frameH, 0, 0, context.DrawableWidth(), context.DrawableHeight(),
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        context.Present();
    }
    // Every 120 frames, atlas textures unused for more than 600 frames are dropped. One last used
    // at frame 100 survives the check at frame 600 (age 500) and goes at frame 720 (age 620). A
    // font size that shows up again later gets a new texture from AtlasTexture.
    if (frameIndex % 120 == 0) {
        resources.Collect();
        for (auto it = atlases.begin(); it != atlases.end();) {
            if (frameIndex - it->second.lastUsed > 600) {
                glDeleteTextures(1, &it->second.id);
                it = atlases.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Copies the offscreen frame, which still holds the last rendered picture after it has been shown.
// With no ready renderer, current context or framebuffer, the outputs are emptied and zeroed and
// the result is false.
bool GLRenderer::ReadFrame(std::vector<Color32>& pixels, int& width, int& height) {
    if (!ready || !context.MakeCurrent() || frame.id() == 0) {
        pixels.clear();
        width = height = 0;
        return false;
    }
    frame.ReadPixels(pixels);
    width = frame.width();
    height = frame.height();
    return true;
}

// Renders the scene as one camera sees it, into its target texture or into the shared frame:
// clear, collect, then draw. The local shared pointer keeps the target alive until it has been
// read back.
void GLRenderer::RenderCamera(Camera& camera) {
    const std::shared_ptr<RenderTexture> target = camera.targetTexture;
    if (target) {
        if (!resources.BindRenderTarget(target)) {
            Log::Error("GLRenderer: cannot render into the target texture of camera '" + camera.GetName() +
                       "'");
            // Puts the main frame back, so the next camera does not draw into a failed target.
            frame.Bind();
            return;
        }
    } else {
        frame.Bind();
    }
    ViewState view;
    view.viewport = camera.pixelRect();
    if (view.viewport.width < 1.0f || view.viewport.height < 1.0f) return;
    // The product applies right to left: world to camera space first, then the projection.
    view.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    view.cameraPosition = camera.transform()->position();
    const auto vx = static_cast<GLint>(std::lround(view.viewport.x));
    const auto vy = static_cast<GLint>(std::lround(view.viewport.y));
    const auto vw = static_cast<GLsizei>(std::lround(view.viewport.width));
    const auto vh = static_cast<GLsizei>(std::lround(view.viewport.height));
    // The rounded rectangle replaces the original, so the viewport, the clear's scissor and the
    // gradient shader agree on the same whole pixels. A width of 640.6 becomes 641 in all three.
    view.viewport =
        Rect(static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh));
    glViewport(vx, vy, vw, vh);

    // Needs the viewport set above, because the sky triangle is drawn through it.
    Clear(camera, view);

    std::vector<DrawItem> items;
    CollectItems(camera, view, items);
    DrawItems(items, view, &camera);

    if (target) {
        resources.ReadBack(target);
        // The following cameras and the interface expect the shared frame with a full-size
        // viewport.
        frame.Bind();
        glViewport(0, 0, frameW, frameH);
    }
}

// Draws the items in two passes, opaque then blended, with world-space canvases between them.
// Callers drawing interface objects pass a null camera: this leaves the canvases out, and it also
// keeps canvas drawing from calling itself again through its objects.
void GLRenderer::DrawItems(std::vector<DrawItem>& items, const ViewState& view, Camera* camera) {
    // Sorting pointers avoids moving items with their vertex lists; the vector must not grow while
    // they are in use.
    std::vector<DrawItem*> opaque;
    std::vector<DrawItem*> transparent;
    for (DrawItem& item : items)
        (item.queue >= TransparentQueueStart ? transparent : opaque).push_back(&item);
    // Near items go first so that the depth test can reject hidden pixels early. Ties keep their
    // collection order, which for the slots of one mesh is the material order.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        return a->distance < b->distance;
    });
    // Blending needs what lies behind to be drawn first, so the last key runs from far to near.
    // The sorting order outranks distance: order 1 at distance 9 still draws over order 0 at
    // distance 3.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->distance > b->distance;
    });

    // Set explicitly, since the canvas code that may have run before uses other depth and blend
    // settings.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (DrawItem* item : opaque)
        DrawItemNow(*item, view);
    // World-space canvases sit among the scene's objects: after the opaque ones, tested against them.
    if (camera != nullptr) DrawWorldCanvases(*camera, view);
    // Blending is enabled after the canvases because drawing them ends with it disabled. The
    // separate alpha factors accumulate coverage: 0.5 over 0.5 gives 0.75.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are tested against opaque depth but do not write it, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    for (DrawItem* item : transparent)
        DrawItemNow(*item, view);
    // Depth writes must be on again before the next depth clear, which would otherwise have no
    // effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Draws the root canvases that live in the world and whose layer the camera sees, in the canvases'
// own draw order.
void GLRenderer::DrawWorldCanvases(Camera& camera, const ViewState& view) {
    const std::uint32_t mask = camera.cullingMask;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (canvas->renderMode() != Canvas::RenderMode::WorldSpace) continue;
        const int layer = canvas->gameObject()->layer();
        // The range check comes before the shift, which is undefined for negative counts and for
        // 32 or more.
        if (layer < 0 || layer >= 32 || (mask & (1u << layer)) == 0) continue;
        // One batcher is reused for all canvases, so each canvas is drawn before the next one is
        // built.
        worldBatcher.BuildWorld(*canvas);
        if (worldBatcher.batches().empty()) continue;
        DrawCanvasBatches(worldBatcher, view, true);
    }
    // Canvas drawing leaves depth writes off, while the caller's next steps start from the opaque
    // settings.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Clears only the camera's own rectangle, according to its flags, and draws the sky when a
// gradient skybox is set.
void GLRenderer::Clear(Camera& camera, const ViewState& view) {
    // glClear ignores the viewport, so the scissor is what protects the areas of other cameras.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y),
              static_cast<GLsizei>(view.viewport.width), static_cast<GLsizei>(view.viewport.height));
    glDepthMask(GL_TRUE);
    const Color bg = camera.backgroundColor;
    const std::shared_ptr<Material> sky = RenderSettings::skybox();
    switch (camera.clearFlags) {
    // The skybox mode also clears to the background colour, which is what remains visible when
    // there is no skybox or its shader is not a gradient.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        // Keeps the picture of earlier cameras and lets this one draw over it regardless of their
        // depth.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
    // Index -1 with a count of 3 asks for the unindexed fullscreen triangle, and the null model
    // marks it as background.
    if (camera.clearFlags == CameraClearFlags::Skybox && sky && KindOf(sky->shader()) == KindGradient)
        DrawGradient(*sky, view, nullptr, fullscreenVao, -1, 3);
}

// Serves two uses. With a null model it paints the sky, whose vertices are already in clip space;
// with a model it draws part of a mesh in the world using the same shader. A negative firstIndex
// means the geometry has no index buffer.
void GLRenderer::DrawGradient(const Material& material, const ViewState& view, const Matrix4x4* model,
                              unsigned vao, int firstIndex, int indexCount) {
    gradient.Use();
    const Matrix4x4 identity = Matrix4x4::identity();
    UniformMatrix(gradient, "uModel", model ? *model : identity);
    // Both matrices are the identity for the sky, so its clip-space corners pass through
    // unchanged.
    UniformMatrix(gradient, "uViewProjection", model ? view.viewProjection : identity);
    UniformColor(gradient, "_Color1", material.GetColor("_Color1"));
    UniformColor(gradient, "_Color2", material.GetColor("_Color2"));
    glUniform1f(gradient.Uniform("_Exponent"),
                material.HasProperty("_Exponent") ? material.GetFloat("_Exponent") : 1.0f);
    glUniform4f(gradient.Uniform("uViewport"), view.viewport.x, view.viewport.y, view.viewport.width,
                view.viewport.height);
    const bool background = model == nullptr;
    if (background) {
        // The sky must neither be rejected by depth nor write it, or it could hide the scene drawn
        // after it. A mesh keeps the depth state of the pass it belongs to.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao);
    if (firstIndex < 0) {
        glDrawArrays(GL_TRIANGLES, 0, indexCount);
    } else {
        // With an index buffer bound, the last argument is a byte offset: index 6 starts at byte
        // 24.
        glDrawElements(
            GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)));
    }
    ++stats.drawCalls;
    if (background) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
}

// Gathers everything this camera should draw into items. Without a current scene the list stays
// empty, and the camera still shows its background.
void GLRenderer::CollectItems(Camera& camera, const ViewState& view, std::vector<DrawItem>& items) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    const std::uint32_t mask = camera.cullingMask;
    // Objects under a pixel-space canvas belong to the interface pass (see Canvas.h).
    const auto visible = [&](const Component& c) {
        // Layers outside 0 to 31 have no bit in the mask, so such objects are invisible to every
        // camera.
        const int layer = c.gameObject()->layer();
        return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0 &&
               Canvas::PixelSpaceRootOf(c.transform()) == nullptr;
    };
    for (MeshRenderer* renderer : scene->FindObjectsOfType<MeshRenderer>())
        if (renderer->isActiveAndEnabled() && visible(*renderer)) AppendMeshItems(*renderer, view, items);
    for (SpriteRenderer* renderer : scene->FindObjectsOfType<SpriteRenderer>())
        if (renderer->isActiveAndEnabled() && visible(*renderer)) AppendSpriteItem(*renderer, view, items);
    // Particle quads are spanned by the camera's right and up axes, which is why their geometry is
    // built anew for each camera.
    const Transform* eye = camera.transform();
    for (ParticleSystem* system : scene->FindObjectsOfType<ParticleSystem>())
        if (system->isActiveAndEnabled() && system->particleCount() > 0 && visible(*system))
            AppendParticleItem(*system, eye->right(), eye->up(), view, items);
}

namespace {
float DistanceBetween(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
} // namespace

// Adds one item per filled material slot, so a renderer without materials draws nothing. An empty
// slot is skipped without shifting the others. With two submeshes and three materials, slots 0, 1
// and 2 draw submeshes 0, 1 and 1.
void GLRenderer::AppendMeshItems(MeshRenderer& renderer, const ViewState& view, std::vector<DrawItem>& items) {
    std::shared_ptr<Mesh> mesh = renderer.drawnMesh();
    if (!mesh || mesh->vertexCount() == 0) return;
    const auto& materials = renderer.sharedMaterials();
    const int subMeshes = std::max(1, mesh->subMeshCount());
    // Measured to the centre of the bounds and shared by all slots, so large objects are sorted by
    // their middle.
    const float distance = DistanceBetween(renderer.bounds().center, view.cameraPosition);
    for (std::size_t slot = 0; slot < materials.size(); ++slot) {
        if (!materials[slot]) continue;
        DrawItem item;
        item.material = materials[slot];
        item.mesh = mesh;
        // Extra materials draw the last submesh again, as the engine the game was made for does.
        item.subMesh = std::min(static_cast<int>(slot), subMeshes - 1);
        item.model = renderer.transform()->localToWorldMatrix();
        item.layer = renderer.gameObject()->layer();
        item.queue = item.material->renderQueue();
        item.sortingOrder = renderer.sortingOrder;
        item.distance = distance;
        item.order = items.size();
        items.push_back(std::move(item));
    }
}

void GLRenderer::AppendSpriteItem(SpriteRenderer& renderer, const ViewState& view, std::vector<DrawItem>& items) {
    if (!renderer.sprite()) return;
    DrawItem item;
    item.material = renderer.sharedMaterial() ? renderer.sharedMaterial() : spriteMaterial;
    AppendSprite(renderer, item.vertices, item.indices);
    // Nothing was appended, which happens when the sprite has no texture.
    if (item.indices.empty()) return;
    item.model = renderer.transform()->localToWorldMatrix();
    item.layer = renderer.gameObject()->layer();
    item.queue = item.material->renderQueue();
    item.sortingOrder = renderer.sortingOrder;
    item.distance = DistanceBetween(renderer.bounds().center, view.cameraPosition);
    item.order = items.size();
    // The sprite's own texture wins over the material's.
    item.mainTexture = renderer.sprite()->texture();
    items.push_back(std::move(item));
}

// Turns a system's live particles into a single item, so they share one draw call and are sorted
// as a whole by the system's own position. The axes come from the camera, or are plain x and y
// inside the interface.
void GLRenderer::AppendParticleItem(ParticleSystem& system, const Vector3& right, const Vector3& up,
                                    const ViewState& view, std::vector<DrawItem>& items) {
    std::vector<ParticleSystem::RenderParticle> particles;
    system.GetRenderParticles(particles);
    if (particles.empty()) return;
    DrawItem item;
    item.material = ParticleMaterial(system.renderer.material);
    item.mainTexture = ParticleTexture(system.renderer.texture);
    // The corners are computed straight from the particle positions, so no further model transform
    // applies.
    item.model = Matrix4x4::identity();
    item.layer = system.gameObject()->layer();
    // Raises the queue to at least RenderQueue::Transparent, while a material with a higher queue
    // keeps it.
    item.queue = std::max(item.material->renderQueue(), static_cast<int>(RenderQueue::Transparent));
    item.sortingOrder = system.renderer.sortingOrder;
    item.distance = DistanceBetween(system.transform()->position(), view.cameraPosition);
    item.order = items.size();
    // Each particle takes four vertices and six indices: 100 particles need 400 and 600.
    item.vertices.reserve(particles.size() * 4);
    item.indices.reserve(particles.size() * 6);
    for (const auto& p : particles) {
        // Camera-facing quad of side `size` around the particle.
        const Vector3 r = right * (p.size * 0.5f);
        const Vector3 u = up * (p.size * 0.5f);
        const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const auto base = static_cast<std::uint32_t>(item.vertices.size());
        for (int k = 0; k < 4; ++k) {
            DynamicVertex v = MakeVertex(corners[k].x, corners[k].y, uvs[k][0], uvs[k][1], p.color);
            // MakeVertex puts vertices at z = 0, so the corner's real depth is filled in here.
            v.position[2] = corners[k].z;
            item.vertices.push_back(v);
        }
        item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    items.push_back(std::move(item));
}

std::shared_ptr<Material> GLRenderer::ParticleMaterial(const std::string& name) {
    // Particle systems name their look; any name draws as an unlit, blended billboard.
    (void)name;
    // The "Sprite" prefix makes KindOf choose the unlit program. One instance is created on first
    // use and shared by all systems.
    if (!particleMaterial) particleMaterial = std::make_shared<Material>("Sprite");
    return particleMaterial;
}

// Returns the texture for a path, loading it on first use, or a generated soft disc when the path
// is empty or could not be loaded.
std::shared_ptr<Texture> GLRenderer::ParticleTexture(const std::string& path) {
    if (!path.empty()) {
        auto it = particleTextures.find(path);
        if (it == particleTextures.end()) {
            std::shared_ptr<Texture2D> loaded;
            if (auto bytes = Resources::LoadBytes(path)) {
                auto texture = std::make_shared<Texture2D>(1, 1);
                if (texture->LoadImage(*bytes)) loaded = texture;
            }
            if (!loaded)
                Log::Warning("GLRenderer: particle texture '" + path + "' not found; drawing soft discs");
            // Failures are stored too, as null, so a missing file is read and reported once
            // instead of every frame.
            it = particleTextures.emplace(path, loaded).first;
        }
        if (it->second) return it->second;
    }
    if (!softDisc) {
        // A round, soft-edged dot: what an untextured particle should look like.
        constexpr int size = 32;
        softDisc = std::make_shared<Texture2D>(size, size);
        std::vector<Color32> pixels(size * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Maps pixel centres to the range -1 to 1, so the disc is symmetric: column 0
                // gives -0.96875 and column 16 gives 0.03125.
                const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Fully opaque up to half the radius, then fading to nothing at the rim: r = 0.75
                // gives 0.5. The corners lie beyond radius 1 and clamp to 0. The colour stays
                // white so that the particle's own colour decides the tint.
                const float alpha = std::clamp((1.0f - r) * 2.0f, 0.0f, 1.0f);
                pixels[static_cast<std::size_t>(y * size + x)] =
                    Color32(255, 255, 255, Color32::ToByte(alpha));
            }
        }
        softDisc->SetPixels32(pixels);
        softDisc->Apply();
        softDisc->wrapMode = TextureWrapMode::Clamp;
    }
    return softDisc;
}

void GLRenderer::DrawItemNow(const DrawItem& item, const ViewState& view) {
    if (item.mesh)
        DrawMesh(item, view);
    else
        DrawDynamic(item, view);
}

// Makes the program current and uploads everything that depends on the material, the view and the
// lights. The callers add the model matrices afterwards. Uniforms persist in a program between
// draws, so each optional one is written with a default instead of being skipped.
void GLRenderer::BindMaterial(ShaderProgram& program, const Material& material,
                              const std::shared_ptr<Texture>& mainTexture, bool lit, int layer,
                              const ViewState& view) {
    program.Use();
    const Vector2 scale = material.GetTextureScale("_MainTex");
    const Vector2 offset = material.GetTextureOffset("_MainTex");
    glUniform4f(program.Uniform("_MainTex_ST"), scale.x, scale.y, offset.x, offset.y);
    UniformMatrix(program, "uViewProjection", view.viewProjection);
    const Color color = material.HasProperty("_Color") ? material.GetColor("_Color") : Color::white();
    UniformColor(program, "_Color", color);
    glActiveTexture(GL_TEXTURE0);
    // An item's own texture, such as a sprite's, takes precedence over the material's.
    resources.Texture(mainTexture ? mainTexture : material.mainTexture());
    if (!lit) {
        // Only queues from AlphaTest up to, but not including, TransparentQueueStart use the
        // material's cutoff. Other unlit materials get 0.
        const bool cutout = material.renderQueue() >= static_cast<int>(RenderQueue::AlphaTest) &&
                            material.renderQueue() < TransparentQueueStart;
        glUniform1f(program.Uniform("uAlphaCutoff"), cutout ? material.GetFloat("_Cutoff") : 0.0f);
        return;
    }
    std::shared_ptr<Texture> metallic = material.GetTexture("_MetallicGlossMap");
    std::shared_ptr<Texture> normal = material.GetTexture("_Normal");
    if (!normal) normal = material.GetTexture("_BumpMap");
    glActiveTexture(GL_TEXTURE1);
    resources.Texture(metallic);
    glActiveTexture(GL_TEXTURE2);
    resources.Texture(normal);
    // Unit 0 must be active again, because later texture binds act on whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    glUniform1f(program.Uniform("uHasMetallicMap"), metallic ? 1.0f : 0.0f);
    // The shader learns from these flags whether the maps exist, since the texture units are bound
    // either way.
    glUniform1f(program.Uniform("uHasNormalMap"), normal ? 1.0f : 0.0f);
    glUniform1f(program.Uniform("_Metallic"), material.GetFloat("_Metallic"));
    glUniform1f(program.Uniform("_Glossiness"), material.GetFloat("_Glossiness"));
    glUniform1f(program.Uniform("_GlossMapScale"),
                material.HasProperty("_GlossMapScale") ? material.GetFloat("_GlossMapScale") : 1.0f);
    glUniform1f(program.Uniform("_BumpScale"),
                material.HasProperty("_BumpScale") ? material.GetFloat("_BumpScale") : 1.0f);
    UniformColor(program, "_EmissionColor", material.GetColor("_EmissionColor"));
    // Off by default for meshes; DrawDynamic switches it on after this call.
    glUniform1f(program.Uniform("uUseVertexColor"), 0.0f);
    glUniform1f(program.Uniform("uAlpha"), 1.0f);
    glUniform3f(program.Uniform("uCameraPos"), view.cameraPosition.x, view.cameraPosition.y,
                view.cameraPosition.z);
    // Layer 3 becomes bit value 8. A layer outside the range becomes 0, which matches neither mask
    // and leaves the item without key and fill light.
    const std::uint32_t bit = (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
    const Color key = (lighting.keyMask & bit) ? lighting.keyColor : Color(0, 0, 0, 1);
    const Color fill = (lighting.fillMask & bit) ? lighting.fillColor : Color(0, 0, 0, 1);
    glUniform3f(program.Uniform("uKeyDir"), lighting.keyDirection.x, lighting.keyDirection.y,
                lighting.keyDirection.z);
    glUniform3f(program.Uniform("uKeyColor"), key.r, key.g, key.b);
    glUniform3f(program.Uniform("uFillDir"), lighting.fillDirection.x, lighting.fillDirection.y,
                lighting.fillDirection.z);
    glUniform3f(program.Uniform("uFillColor"), fill.r, fill.g, fill.b);
    glUniform3f(program.Uniform("uAmbient"), lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
}

void GLRenderer::DrawMesh(const DrawItem& item, const ViewState& view) {
    const GpuResourceCache::GpuMesh* gpu = resources.Mesh(item.mesh);
    // A mesh the cache cannot provide, or a submesh it does not hold, is skipped rather than drawn
    // from a wrong range.
    if (!gpu || item.subMesh >= static_cast<int>(gpu->subMeshes.size())) return;
    const GpuResourceCache::SubMeshRange range = gpu->subMeshes[static_cast<std::size_t>(item.subMesh)];
    if (range.count == 0) return;
    int kind = KindStandard;
    ShaderProgram& program = ProgramFor(*item.material, kind);
    // Gradient materials on a mesh use their own uniforms and return before the ordinary binding.
    if (kind == KindGradient) {
        DrawGradient(*item.material, view, &item.model, gpu->vao, range.first, range.count);
        return;
    }
    BindMaterial(program, *item.material, item.mainTexture, kind == KindStandard, item.layer, view);
    UniformMatrix(program, "uModel", item.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the model matrix itself would tilt them.
    if (kind == KindStandard) UniformMatrix(program, "uNormalMatrix", item.model.inverse().transpose());
    // Front faces wind clockwise on screen; a mirroring transform turns them around.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A scale of (-1, 1, 1) has determinant -1 and reverses the winding, so the front face setting
    // flips with it; otherwise the outside of the object would be culled.
    glFrontFace(item.model.determinant() < 0.0f ? GL_CCW : GL_CW);
    glBindVertexArray(gpu->vao);
    glDrawElements(
        GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
}

// Uploads and draws geometry built this frame. Gradient materials are not supported for it and
// draw nothing.
void GLRenderer::DrawDynamic(const DrawItem& item, const ViewState& view) {
    if (item.indices.empty()) return;
    int kind = KindUnlit;
    ShaderProgram& program = ProgramFor(*item.material, kind);
    if (kind == KindGradient) return;
    BindMaterial(program, *item.material, item.mainTexture, kind == KindStandard, item.layer, view);
    UniformMatrix(program, "uModel", item.model);
    if (kind == KindStandard) {
        UniformMatrix(program, "uNormalMatrix", item.model.inverse().transpose());
        // Must follow BindMaterial, which has just set it to 0. The lit program then takes in the
        // sprite or particle colour stored in the vertices.
        glUniform1f(program.Uniform("uUseVertexColor"), 1.0f);
    }
    // Flipped or mirrored quads may wind either way, and sprites are visible from behind as well.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    // Each item replaces the whole contents of the shared buffers; GL keeps earlier draws
    // unaffected by the new data. The index upload reaches dynamicIbo through the vertex array
    // bound above.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.vertices.size() * sizeof(DynamicVertex)),
                 item.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(item.indices.size() * sizeof(std::uint32_t)), item.indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
}

// Keeps one texture per font and pixel size and refreshes it when the font's atlas has changed.
// The texture is left bound to the active unit, and DrawCanvasBatches relies on that binding
// instead of the returned name.
unsigned GLRenderer::AtlasTexture(Font* font, int pixelSize) {
    const Font::Atlas& atlas = font->GetAtlas(pixelSize);
    AtlasEntry& entry = atlases[{font, pixelSize}];
    // Marking the use here is what keeps the entry from being removed by the cleanup in
    // RenderFrame.
    entry.lastUsed = frameIndex;
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    if (entry.version != atlas.version || entry.width != atlas.width || entry.height != atlas.height) {
        // Atlas rows are tightly packed single bytes. With GL's default alignment of 4, a row of 5
        // pixels would be read as 8 bytes and the glyphs would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int w = std::max(1, atlas.width);
        const int h = std::max(1, atlas.height);
        const std::uint8_t empty = 0;
        const std::uint8_t* data =
            atlas.pixels.size() >= static_cast<std::size_t>(w) * static_cast<std::size_t>(h)
                ? atlas.pixels.data()
                : &empty;
        if (data == &empty) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, data);
        } else if (entry.width == atlas.width && entry.height == atlas.height) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED, GL_UNSIGNED_BYTE, data);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, data);
        }
        // The texture has no mipmaps, and GL's default minifying filter expects them, so a plain
        // linear filter is required for it to be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry.version = atlas.version;
        entry.width = atlas.width;
        entry.height = atlas.height;
    }
    return entry.id;
}

GLRenderer::ViewState GLRenderer::PixelView() const {
    // One unit per pixel, x right, y up, z into the screen; depth spans +-PixelDepthRange units.
    ViewState view;
    const auto w = static_cast<float>(frameW);
    const auto h = static_cast<float>(frameH);
    // The z flip turns GL's usual view down -z into one where larger z lies farther away.
    view.viewProjection = Matrix4x4::Ortho(0.0f, w, 0.0f, h, -PixelDepthRange, PixelDepthRange) *
                          Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
    // Centred at the near end of the depth range, so the distance sort measures interface objects
    // from the viewer's side.
    view.cameraPosition = Vector3(w * 0.5f, h * 0.5f, -PixelDepthRange);
    view.viewport = Rect(0.0f, 0.0f, w, h);
    return view;
}

// Draws the pixel-space canvases over the finished camera pictures. The graphic count is recorded
// even when there is nothing to draw.
void GLRenderer::DrawInterface() {
    canvasBatcher.Build(frameW, frameH);
    stats.uiGraphics = canvasBatcher.graphicCount();
    if (canvasBatcher.batches().empty()) return;
    // Bound explicitly, so the interface lands in the shared frame whatever the last camera drew
    // into.
    frame.Bind();
    glViewport(0, 0, frameW, frameH);
    DrawCanvasBatches(canvasBatcher, PixelView(), false);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Sets all the state canvas batches need. It is called again after each embedded 3D object,
// because drawing one changes the program, vertex array, depth, blending and culling.
void GLRenderer::BeginCanvasState(const ViewState& view, bool world) {
    if (world) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        // In pixel space the batch order alone decides what is on top; canvases in the world are
        // also tested against the scene.
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    ui.Use();
    glUniform2f(ui.Uniform("uTargetSize"), static_cast<float>(frameW), static_cast<float>(frameH));
    UniformMatrix(ui, "uViewProjection", view.viewProjection);
    glUniform1f(ui.Uniform("uWorld"), world ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
}

// Uploads the batcher's geometry once and then draws each batch as a range of the index buffer,
// keeping batch order so that later graphics cover earlier ones.
void GLRenderer::DrawCanvasBatches(const CanvasBatcher& batcher, const ViewState& view, bool world) {
    // Must come before the index upload: GL_ELEMENT_ARRAY_BUFFER belongs to the bound vertex
    // array, so the data would otherwise go to another array's buffer or fail with none bound.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const auto& vertices = batcher.vertices();
    const auto& indices = batcher.indices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CanvasBatcher::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    BeginCanvasState(view, world);
    bool afterObject = false;
    for (const CanvasBatcher::Batch& batch : batcher.batches()) {
        if (batch.object != nullptr) {
            // Each run of 3D objects gets a depth buffer of its own: tested among themselves, drawn
            // over the interface before them.
            if (!afterObject) {
                // glClear obeys the scissor and the depth mask, so both are opened up before the
                // depth is cleared.
                glDisable(GL_SCISSOR_TEST);
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            // Consecutive objects share the cleared depth. For object, object, image, object the
            // clear happens twice: before the first and before the last.
            afterObject = true;
            SetScissor(batch.clipped, batch.clip);
            DrawInterfaceObject(*batch.object, view);
            BeginCanvasState(view, world);
            continue;
        }
        afterObject = false;
        if (batch.indexCount == 0) continue;
        if (batch.font) {
            // Font atlases hold a single channel, so uAlphaOnly tells the shader to treat the
            // texel as coverage; ordinary textures switch it off again.
            AtlasTexture(batch.font, batch.pixelSize);
            glUniform1f(ui.Uniform("uAlphaOnly"), 1.0f);
        } else {
            resources.Texture(batch.texture);
            glUniform1f(ui.Uniform("uAlphaOnly"), 0.0f);
        }
        SetScissor(batch.clipped, batch.clip);
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) *
                                                     sizeof(std::uint32_t)));
        ++stats.drawCalls;
        ++stats.uiBatches;
    }
    // Leaves no clip or blending behind for the passes that follow.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Applies a clip rectangle in framebuffer pixels, or lifts clipping when the batch has none.
void GLRenderer::SetScissor(bool clipped, const Rect& clip) {
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Edges are rounded outwards so that partly covered pixels stay visible: x = 10.3 with width
    // 20.4 covers pixels 10 to 31, a width of 21.
    const float x0 = std::floor(clip.x);
    const float y0 = std::floor(clip.y);
    const float x1 = std::ceil(clip.x + clip.width);
    const float y1 = std::ceil(clip.y + clip.height);
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes, so an inverted rectangle becomes an empty one that hides
    // everything.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
              static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
}

// Draws a mesh, sprite or particle system that sits inside a canvas, using the same item code as
// the cameras but with the canvas's view. Components of other types add no items and are ignored.
void GLRenderer::DrawInterfaceObject(Component& object, const ViewState& view) {
    // A screen faded out by its canvas group takes its 3D objects with it.
    if (CanvasGroup::EffectiveAlpha(object.transform()) <= 0.001f) return;
    std::vector<DrawItem> items;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&object))
        AppendMeshItems(*mesh, view, items);
    else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&object))
        AppendSpriteItem(*sprite, view, items);
    else if (auto* particles = dynamic_cast<ParticleSystem*>(&object))
        AppendParticleItem(*particles, Vector3(1, 0, 0), Vector3(0, 1, 0), view, items);
    if (items.empty()) return;
    // The null camera keeps world-space canvases out of this nested pass. The caller has to set
    // its canvas state again afterwards.
    DrawItems(items, view, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
