#pragma once
// Scene queries and the global physics settings: gravity, the 32x32 layer collision matrix, and
// whether queries see triggers. Queries look at enabled colliders on active objects.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
public:
    /// Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    /// World units per second squared; (0, -9.81, 0) by default.
    static Vector3 gravity() { return gravityValue; }
    static void SetGravity(const Vector3& value);

    /// Whether colliders on layers a and b pass through each other (and send no events).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Whether colliders on the two layers interact.
    static bool LayersCollide(int layerA, int layerB) { return !GetIgnoreLayerCollision(layerA, layerB); }
    /// Bumped by every change of the matrix, so the world refilters its pairs.
    static std::uint64_t LayerMatrixVersion() { return matrixVersion; }

    /// What QueryTriggerInteraction::UseGlobal means; true by default.
    static inline bool queriesHitTriggers = true;

    /// Nearest hit along the ray within maxDistance among colliders on layers of `layerMask`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything is hit, without the details.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider hit (one hit each, its nearest), sorted by distance.
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
               std::uint32_t layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere (mesh colliders: their surface), in registration order.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, std::uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Pushes transform changes into the world now (the world does it before every step anyway).
    static void SyncTransforms();
    /// Runs one physics step of `step` seconds at once (tools and tests; the engine steps by itself).
    static void Simulate(float step);

private:
    static bool HitsTriggers(QueryTriggerInteraction triggers);
    static inline Vector3 gravityValue{0.0f, -9.81f, 0.0f};
    static inline std::array<std::uint32_t, 32> ignoreMasks{};
    static inline std::uint64_t matrixVersion = 1;
};

} // namespace engine
