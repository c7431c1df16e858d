/*
 * Links a collider's lifetime and setters to the physics world and resolves which body and
 * transform a hit belongs to. Enabling adds the collider to the world; disabling or destroying it
 * removes it. A null state means there is nothing to remove or rebuild, so those calls return
 * early.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone already (OnDisable); this covers a world that outlived an odd teardown order.
    if (state != nullptr) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(this);
    }
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody>(true);
}

int Collider::layer() const {
    return gameObject()->layer();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled()) return false;
    // Filled separately so that the caller's hit stays untouched on a miss.
    RaycastHit found;
    if (!RaycastShape(ray, maxDistance, found)) return false;
    found.collider = const_cast<Collider*>(this);
    hit = found;
    return true;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider::OnDisable() {
    if (state == nullptr) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(this);
}

void Collider::ShapeChanged() {
    // Setters may run before the collider is enabled; the new values are then simply stored.
    if (state == nullptr) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->ColliderChanged(this);
}

Vector3 Collider::WorldCenter() const {
    return transform()->TransformPoint(ShapeCenter());
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (collider == nullptr) return nullptr;
    // The body's transform wins, so a hit on a child collider reports the object that moves as a
    // whole.
    if (Rigidbody* body = collider->attachedRigidbody()) return body->transform();
    return collider->transform();
}

} // namespace engine
