/*
 * Answers ray and sphere queries by asking the world's registered colliders one after another, and
 * stores global settings that the world picks up at its next sync. Eligible first filters by
 * activity, trigger setting and layer, then the collider's own shape test decides. Queries look up
 * an existing world and report nothing when there is none, while Simulate may create one. The
 * settings are static, so all engines in the process share them.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// A layer outside 0 to 31 has no bit in the mask, so such a collider is not found. With
// DefaultRaycastLayers the bit of layer 2 is clear, so a collider on that layer is skipped.
bool Eligible(const Collider* collider, std::uint32_t layerMask, bool hitTriggers) {
    if (!collider->isActiveAndEnabled()) return false;
    if (collider->isTrigger() && !hitTriggers) return false;
    const int layer = collider->layer();
    return ValidLayer(layer) && (layerMask & (1u << layer)) != 0;
}
} // namespace

void Physics::SetGravity(const Vector3& value) {
    gravityValue = value;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    // Both rows are written to keep the matrix symmetric, which lets the getter read just one. For
    // layers 1 and 3, row 1 changes bit 3 and row 3 changes bit 1.
    if (ignore) {
        ignoreMasks[layerA] |= 1u << layerB;
        ignoreMasks[layerB] |= 1u << layerA;
    } else {
        ignoreMasks[layerA] &= ~(1u << layerB);
        ignoreMasks[layerB] &= ~(1u << layerA);
    }
    ++matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Invalid layers count as not ignored, so LayersCollide returns true for them.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (ignoreMasks[layerA] & (1u << layerB)) != 0;
}

bool Physics::HitsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
    case QueryTriggerInteraction::Ignore:
        return false;
    case QueryTriggerInteraction::Collide:
        return true;
    case QueryTriggerInteraction::UseGlobal:
    default:
        return queriesHitTriggers;
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    // The negated comparison also refuses a NaN distance, while infinity passes. On every failing
    // path hit keeps the caller's value.
    if (world == nullptr || ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
    const bool hitTriggers = HitsTriggers(triggers);
    bool found = false;
    RaycastHit best;
    float reach = maxDistance;
    for (Collider* collider : world->Colliders()) {
        if (!Eligible(collider, layerMask, hitTriggers)) continue;
        RaycastHit candidate;
        // Each hit shortens the reach for the colliders that follow. The strict comparison keeps
        // the earlier collider when two hits are equally far.
        if (collider->RaycastShape(ray, reach, candidate) && (!found || candidate.distance < best.distance)) {
            candidate.collider = collider;
            best = candidate;
            reach = candidate.distance;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(Ray(origin, direction), ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (world == nullptr || ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
    const bool hitTriggers = HitsTriggers(triggers);
    for (Collider* collider : world->Colliders()) {
        if (!Eligible(collider, layerMask, hitTriggers)) continue;
        RaycastHit candidate;
        // Each collider gets the full distance here, since a nearer hit must not hide those behind
        // it.
        if (collider->RaycastShape(ray, maxDistance, candidate)) {
            candidate.collider = collider;
            hits.push_back(candidate);
        }
    }
    // A stable sort leaves hits at equal distance in the order of the world's list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    PhysicsWorld* world = PhysicsWorld::Existing();
    // A radius of 0 is valid and tests a single point; negative and NaN radii give an empty
    // result.
    if (world == nullptr || !(radius >= 0.0f)) return found;
    const bool hitTriggers = HitsTriggers(triggers);
    for (Collider* collider : world->Colliders()) {
        if (Eligible(collider, layerMask, hitTriggers) && collider->OverlapsSphere(position, radius))
            found.push_back(collider);
    }
    return found;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Sync();
}

void Physics::Simulate(float step) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Step(step);
}

} // namespace engine
