#pragma once
// Scene-wide render settings: the sky material drawn behind cameras that clear to the skybox, and the
// ambient light.

#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

class RenderSettings {
public:
    /// Drawn by cameras with CameraClearFlags::Skybox; null draws their background colour instead.
    static std::shared_ptr<Material> skybox() { return skyboxMaterial; }
    static void SetSkybox(std::shared_ptr<Material> value) { skyboxMaterial = std::move(value); }
    static Color ambientLight() { return ambient; }
    static void SetAmbientLight(const Color& value) { ambient = value; }
    static float ambientIntensity() { return ambientScale; }
    static void SetAmbientIntensity(float value) { ambientScale = value; }
    /// Back to no sky and the default ambient light (a new scene).
    static void Reset();

private:
    static inline std::shared_ptr<Material> skyboxMaterial;
    static inline Color ambient{0.212f, 0.227f, 0.259f, 1.0f};
    static inline float ambientScale = 1.0f;
};

} // namespace engine
