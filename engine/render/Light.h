#pragma once
// A light source as data for the backend: kind, colour, intensity, reach and shadows.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
public:
    Light() = default;
    ~Light() override;

    /// Every enabled light, in the order they were enabled.
    static const std::vector<Light*>& allLights();

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    /// Reach in world units (point and spot).
    float range = 10.0f;
    /// Full cone angle in degrees (spot).
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    /// Bit i set: objects on layer i are lit.
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
