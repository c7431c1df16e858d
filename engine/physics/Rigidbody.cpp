/*
 * Guards a body's settings and turns the game's pushes into Bullet calls. Enabling asks the
 * current world to register the component, and the code treats a non-null `state` as being
 * registered. While registered, velocities are read from and written to the Bullet body; otherwise
 * they rest in the stored fields. Setters keep their value here first and then have the world
 * apply it, so a change made outside a world is kept in the field. Kinematic bodies ignore
 * velocity writes, forces, torques, Sleep and WakeUp.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

Rigidbody::~Rigidbody() {
    if (state != nullptr) {
        // Existing() rather than Current(), so that destroying a body during teardown cannot
        // create a new world.
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (state == nullptr) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(this);
}

void Rigidbody::SettingsChanged() {
    if (state == nullptr) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->BodySettingsChanged(this);
}

void Rigidbody::SetMass(float value) {
    // The floor keeps the division by mass in AddForce defined: SetMass(0) stores 1e-7. Bullet
    // would also take a mass of exactly zero to mean a static body.
    massValue = std::max(value, 1e-7f);
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again must not wipe the stored velocities below.
    if (kinematic == value) return;
    kinematic = value;
    storedVelocity = Vector3::zero();
    storedAngularVelocity = Vector3::zero();
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
    gravity = value;
    SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
    linearDrag = std::max(0.0f, value);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDragValue = std::max(0.0f, value);
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraintFlags = value;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    return state ? detail::FromBt(state->body->getLinearVelocity()) : storedVelocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (kinematic) return;
    if (state == nullptr) {
        storedVelocity = value;
        return;
    }
    // Bullet's setter does not apply the freeze factor itself, so it is multiplied in here: with a
    // linear factor of (1, 0, 1), a value of (3, 4, 5) becomes (3, 0, 5).
    state->body->setLinearVelocity(detail::ToBt(value) * state->body->getLinearFactor());
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    state->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state ? detail::FromBt(state->body->getAngularVelocity()) : storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (kinematic) return;
    if (state == nullptr) {
        storedAngularVelocity = value;
        return;
    }
    state->body->setAngularVelocity(detail::ToBt(value) * state->body->getAngularFactor());
    state->body->activate(true);
}

Vector3 Rigidbody::centerOfMass() const {
    return state ? state->centerOfMass : Vector3::zero();
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (kinematic) return;
    if (state == nullptr) {
        // Outside a world only instant changes mean anything.
        if (mode == ForceMode::Impulse) storedVelocity += force / massValue;
        // Mass plays no part here: with mass 2, a vector of 6 adds 6, while the Impulse case adds
        // 3. The two continuous modes leave no trace.
        if (mode == ForceMode::VelocityChange) storedVelocity += force;
        return;
    }
    btRigidBody& body = *state->body;
    const btVector3 f = detail::ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides forces by mass, so multiplying by it first leaves the requested
        // acceleration.
        body.applyCentralForce(f * massValue);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
        break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    // Unlike AddForce, nothing is stored outside a world: the torque is dropped in every mode.
    if (kinematic || state == nullptr) return;
    btRigidBody& body = *state->body;
    const btVector3 t = detail::ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Inverting the inverse tensor gives the world-space inertia. Torque equals inertia times
        // angular acceleration, so Bullet's own multiplication by the inverse cancels it out.
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (kinematic || state == nullptr) return;
    btRigidBody& body = *state->body;
    const btVector3 f = detail::ToBt(force);
    // Bullet wants the offset from the centre of mass, in world axes, not from the transform's
    // origin. A point at (3, 0, 0) with the centre at (1, 0, 0) gives an arm of (2, 0, 0).
    const btVector3 arm = detail::ToBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        body.applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        body.applyForce(f * massValue, arm);
        break;
    case ForceMode::Impulse:
        body.applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        // Scaling by mass makes the centre's velocity change by `f` whatever the mass; the spin it
        // adds still depends on the inertia.
        body.applyImpulse(f * massValue, arm);
        break;
    }
    body.activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // Nothing moves yet: the target is only held, and a second call before it is used replaces the
    // first.
    pendingPosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    pendingRotation = rotation;
}

void Rigidbody::Sleep() {
    if (state == nullptr || kinematic) return;
    state->body->setLinearVelocity(btVector3(0, 0, 0));
    state->body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because the plain setter leaves a body alone when its deactivation is disabled. The
    // velocities are cleared first so that it wakes from rest.
    state->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state == nullptr || kinematic) return;
    state->body->forceActivationState(ACTIVE_TAG);
    // Also resets Bullet's idle timer, so the body does not drop off again at once.
    state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (state == nullptr || kinematic) return false;
    return !state->body->isActive();
}

} // namespace engine
