#pragma once
// The OpenGL renderer. Each frame it draws every enabled camera in depth order (its culling mask,
// viewport and clear flags respected) into an offscreen frame, or into the camera's target
// RenderTexture (whose CPU image then receives the result), draws the interface on top, and blits
// the frame to the window when the context has one. Keeping the frame offscreen means a screenshot
// or test can read the last frame at any time, with or without a display.
//
// Materials: "Standard" (lit: albedo map x colour over the base colour, metallic/gloss map, normal
// map), "Unlit", "Sprite"/"UI/..."/"Particles/..." (texture x colour x vertex colour, blended when
// in the transparent queue), "Skybox/Gradient" ("_Color1" top, "_Color2" bottom). Lighting is one
// key and one fill directional light (the two strongest scene lights, or a default rig when the
// scene has none) plus the ambient colour of RenderSettings.
//
// Canvases: see Canvas.h for what is drawn in which pass. World-space canvases draw inside each
// camera pass after its opaque objects; the interface pass draws the pixel-space canvases with the 3D
// objects under them in hierarchy order, through PixelView.

#include "engine/gl/CanvasBatcher.h"
#include "engine/gl/FrameBuffer.h"
#include "engine/gl/GpuResourceCache.h"
#include "engine/gl/RenderBackend.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Component;
class Font;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class GLContext;
class Material;
class Renderer;
class Texture;
class Texture2D;

class GLRenderer final : public RenderBackend {
public:
    /// Counts of the last frame, for benchmarks and tests.
    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int uiBatches = 0;
        int uiGraphics = 0;
        GpuResourceCache::Stats uploads;
    };

    /// `context` must outlive the renderer and be current whenever it is used.
    explicit GLRenderer(GLContext& context);
    /// Deletes its GL objects with the context made current.
    ~GLRenderer() override;

    /// Compiles the programs; false with the reason (logged too) when the driver refuses them.
    bool Initialize(std::string* error = nullptr);
    /// True once Initialize succeeded; RenderFrame does nothing before.
    bool IsReady() const { return ready; }

    /// Fixes the frame's pixel size (offscreen default: the Screen size at Initialize). With a
    /// window and no fixed size the frame follows the drawable. Screen and the interface's screen
    /// size are kept equal to the frame size, so cameras and canvases lay out for what is drawn.
    void SetFrameSize(int width, int height);
    /// Pixel size of the frame drawn last (or about to be drawn).
    int frameWidth() const { return frameW; }
    int frameHeight() const { return frameH; }

    const char* Name() const override { return "GL"; }
    void RenderFrame() override;
    bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) override;

    /// Counts of the last RenderFrame.
    const FrameStats& lastFrameStats() const { return stats; }
    /// The GL copies of meshes and textures (tests and benchmarks read its statistics).
    GpuResourceCache& Resources() { return resources; }

private:
    struct Lighting {
        Vector3 keyDirection;
        Color keyColor;
        std::uint32_t keyMask = 0xFFFFFFFFu;
        Vector3 fillDirection;
        Color fillColor;
        std::uint32_t fillMask = 0xFFFFFFFFu;
        Color ambient;
    };
    struct DrawItem;
    struct ViewState {
        Matrix4x4 viewProjection;
        Vector3 cameraPosition;
        Rect viewport;
    };

    /// Half the depth, in pixel units, that 3D objects under a pixel-space canvas may span.
    static constexpr float PixelDepthRange = 10000.0f;

    void UpdateFrameSize();
    void RenderCamera(Camera& camera);
    /// Opaque items by queue and distance, then (with a camera) its world-space canvases, then the
    /// transparent items back to front.
    void DrawItems(std::vector<DrawItem>& items, const ViewState& view, Camera* camera);
    void DrawWorldCanvases(Camera& camera, const ViewState& view);
    void AppendMeshItems(MeshRenderer& renderer, const ViewState& view, std::vector<DrawItem>& items);
    void AppendSpriteItem(SpriteRenderer& renderer, const ViewState& view, std::vector<DrawItem>& items);
    void AppendParticleItem(ParticleSystem& system, const Vector3& right, const Vector3& up, const ViewState& view,
                            std::vector<DrawItem>& items);
    /// The interface pass's projection: frame pixels, z into the screen.
    ViewState PixelView() const;
    void BeginCanvasState(const ViewState& view, bool world);
    void DrawCanvasBatches(const CanvasBatcher& batcher, const ViewState& view, bool world);
    void DrawInterfaceObject(Component& object, const ViewState& view);
    void SetScissor(bool clipped, const Rect& clip);
    void Clear(Camera& camera, const ViewState& view);
    void DrawGradient(const Material& material, const ViewState& view, const Matrix4x4* model, unsigned vao,
                      int firstIndex, int indexCount);
    void CollectItems(Camera& camera, const ViewState& view, std::vector<DrawItem>& items);
    void DrawItemNow(const DrawItem& item, const ViewState& view);
    void DrawMesh(const DrawItem& item, const ViewState& view);
    void DrawDynamic(const DrawItem& item, const ViewState& view);
    void BindMaterial(ShaderProgram& program, const Material& material,
                      const std::shared_ptr<Texture>& mainTexture, bool lit, int layer,
                      const ViewState& view);
    void DrawInterface();
    unsigned AtlasTexture(Font* font, int pixelSize);
    std::shared_ptr<Material> ParticleMaterial(const std::string& name);
    std::shared_ptr<Texture> ParticleTexture(const std::string& path);
    Lighting GatherLights() const;
    ShaderProgram& ProgramFor(const Material& material, int& kind);

    GLContext& context;
    bool ready = false;
    bool fixedSize = false;
    int frameW = 0;
    int frameH = 0;
    FrameBuffer frame;
    GpuResourceCache resources;
    ShaderProgram standard;
    ShaderProgram unlit;
    ShaderProgram gradient;
    ShaderProgram ui;
    unsigned dynamicVao = 0;
    unsigned dynamicVbo = 0;
    unsigned dynamicIbo = 0;
    unsigned fullscreenVao = 0;
    unsigned fullscreenVbo = 0;
    unsigned uiVao = 0;
    unsigned uiVbo = 0;
    unsigned uiIbo = 0;
    struct AtlasEntry {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
    };
    std::map<std::pair<Font*, int>, AtlasEntry> atlases;
    CanvasBatcher canvasBatcher;
    CanvasBatcher worldBatcher;
    Lighting lighting;
    FrameStats stats;
    long long frameIndex = 0;
    std::shared_ptr<Material> defaultMaterial;
    std::shared_ptr<Material> spriteMaterial;
    std::shared_ptr<Material> particleMaterial;
    std::shared_ptr<Texture2D> softDisc;
    std::map<std::string, std::shared_ptr<Texture2D>> particleTextures;
};

} // namespace engine
