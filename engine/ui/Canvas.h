#pragma once
// The root of a piece of interface. A root canvas in a screen-space mode sizes its RectTransform to
// the screen (CanvasScreen) divided by scaleFactor and places it so that one canvas unit covers
// scaleFactor pixels:
// - ScreenSpaceOverlay: world space is screen pixels (origin bottom-left), drawn over everything.
// - ScreenSpaceCamera: the canvas faces `worldCamera` at `planeDistance` in front of it, filling its
//   view; without a camera it behaves like an overlay.
// - WorldSpace: the canvas keeps its own placement; raycasts use `worldCamera`.
//
// The interface pass (Canvas::ForceUpdateCanvases: scalers, canvas placement, layout) runs in a
// Render-stage hook that the first enabled canvas registers and the last disabled one removes.
// Renderers that draw the interface should call ForceUpdateCanvases right before drawing as well, so
// the order of hooks within the stage does not matter. Nested canvases draw and raycast with their
// root canvas (no override sorting).
//
// What the renderer draws where (the rule every canvas and every 3D object under one follows):
// - A root canvas laid out in screen pixels (overlay, or camera mode without a camera) draws in the
//   interface pass, over the cameras. 3D objects under it (mesh renderers, sprites, particle systems)
//   draw in that pass too, in hierarchy order among its graphics (after the graphics before them in
//   the hierarchy, under the ones after), through the canvas's pixel projection: one world unit is
//   one pixel, x right, y up, z into the screen, with a fresh depth buffer for every run of 3D
//   objects, so they are depth-tested among themselves only. A 3D object is sized by its parents'
//   scale like any UI element; a spawner that puts a shoe into a rect scales the rect.
// - A world-space canvas draws in the 3D pass of every camera whose culling mask holds its layer,
//   depth-tested against the scene (not writing depth), after the opaque objects. `worldCamera` only
//   turns touches into rays.
// - A camera-mode canvas with a camera draws its graphics in the interface pass, projected through
//   that camera; 3D objects under it are world objects in front of that camera and draw in its 3D
//   pass.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
class IUICameraProjector;

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas() = default;
    ~Canvas() override;

    RenderMode renderMode() const { return mode; }
    void SetRenderMode(RenderMode value);
    /// Camera of a ScreenSpaceCamera or WorldSpace canvas; shared with whoever made the adapter.
    const std::shared_ptr<IUICameraProjector>& worldCamera() const { return camera; }
    void SetWorldCamera(std::shared_ptr<IUICameraProjector> value);
    /// World units in front of the camera for ScreenSpaceCamera (default 100).
    float planeDistance() const { return distance; }
    void SetPlaneDistance(float value);
    /// Higher draws later (on top) and is raycast first; ties keep creation order.
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    /// Screen pixels per canvas unit (set by a CanvasScaler, default 1); values below 1e-4 are raised.
    float scaleFactor() const { return scale; }
    void SetScaleFactor(float value);
    /// Sprite pixels per canvas unit at scaleFactor 1 (default 100).
    float referencePixelsPerUnit() const { return referencePpu; }
    void SetReferencePixelsPerUnit(float value) { referencePpu = value; }

    RectTransform* rectTransform() const;
    /// No enabled canvas among the ancestors.
    bool isRootCanvas() const;
    /// The outermost enabled canvas of this one's chain (itself when root).
    Canvas* rootCanvas() const;
    /// The camera to convert screen points with: nullptr for overlay (or camera mode without camera).
    IUICameraProjector* EventCamera() const;
    std::shared_ptr<IUICameraProjector> EventCameraShared() const;
    /// The screen area of a screen-space root canvas, in pixels.
    Rect pixelRect() const;

    /// Sizes and places a root screen-space canvas from the screen size and scale factor.
    void UpdateRootPlacement();
    /// Enabled graphics under this canvas (nested canvases included), active in the hierarchy, in
    /// draw order: parents before children, earlier siblings first.
    std::vector<Graphic*> CollectGraphics() const;
    /// Calls `visit` for every object under this canvas (itself first) that is active in the
    /// hierarchy, in the same draw order.
    void ForEachActiveObject(const std::function<void(const GameObject&)>& visit) const;

    /// Root canvases that are active and enabled, in draw order (camera canvases before overlays,
    /// then ascending sortingOrder, then creation order). Raycasts walk it backwards.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// The root canvas above `transform` (itself included) when it is laid out in screen pixels
    /// (overlay, or camera mode without a camera): 3D objects under it draw in the interface pass.
    /// nullptr otherwise (no canvas above, a world-space canvas, a camera canvas with its camera).
    static Canvas* PixelSpaceRootOf(const Transform* transform);
    /// True for a root canvas whose graphics are placed in screen pixels (see PixelSpaceRootOf).
    bool DrawsInPixels() const;
    /// Runs the interface pass now: canvas scalers, root placement, layout of every canvas.
    static void ForceUpdateCanvases();
    /// Raised at the end of every interface pass; renderers may rebuild their batches from it.
    static inline Event<> WillRenderCanvases;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void RegisterPass();
    static void UnregisterPass();

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    std::shared_ptr<IUICameraProjector> camera;
    float distance = 100.0f;
    int order = 0;
    float scale = 1.0f;
    float referencePpu = 100.0f;

    static inline int enabledCount = 0;
    static inline EventToken passToken = 0;
    static inline bool inPass = false;
};

} // namespace engine
