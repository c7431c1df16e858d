#pragma once
// A camera: projection settings, the viewport on its target, what it clears and which layers it sees,
// and the conversions between world, screen and viewport space.
//
// Spaces: the camera looks along its transform's +z. View space (worldToCameraMatrix) is right-handed
// with -z forward, as GL expects, so projectionMatrix is a plain GL projection. Screen space is in
// pixels from the bottom left of the target (Screen or targetTexture); viewport space is 0..1 over
// the camera's rect. In the points returned and taken, z is the distance in front of the camera along
// its forward axis, in world units.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// What a camera clears before drawing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// Extra textures a camera renders (bit flags).
enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2 };

class Camera : public Behaviour {
public:
    Camera() = default;
    ~Camera() override;

    /// First enabled camera whose object is tagged "MainCamera" (in the order they were enabled), or null.
    static Camera* main();
    /// Every enabled camera, sorted by depth (ties keep the order they were enabled in).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the vertical size of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Part of the target drawn into, normalized 0..1 from the bottom left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Cameras draw from lowest to highest depth.
    float depth = 0.0f;
    /// Bit i set: objects on layer i are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    /// Render into this texture instead of the screen; null for the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Bit mask of DepthTextureMode values.
    int depthTextureMode = 0;

    /// Width / height of the pixel rect unless an aspect was set.
    float aspect() const;
    /// Overrides the aspect; ResetAspect goes back to the pixel rect's.
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = 0.0f; }

    /// The viewport in pixels of the target (targetTexture, else Screen).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    /// GL-style projection from view space (-z forward) to clip space.
    Matrix4x4 projectionMatrix() const;
    /// World to view space: the inverse of the camera's position and rotation (scale ignored), with z
    /// flipped so the camera's +z becomes -z.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    /// Pixels from the bottom left of the target; z = distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// (0, 0) bottom left of the camera's rect, (1, 1) top right; z = distance in front.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    /// The world point at screen (x, y) and z units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    /// From the near plane through the screen point (z of the argument ignored).
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ViewPointAtDepth(float ndcX, float ndcY, float distance) const;
    float aspectOverride = 0.0f;
};

} // namespace engine
