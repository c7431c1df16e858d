/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies and turns Bullet's
 * contacts into trigger and collision calls. Components register first; Sync, which Step runs
 * before simulating, then brings shapes, bodies and poses up to date. After simulating, Step
 * writes the results to the transforms and compares the contacts with the pairs known from before
 * to send events. A solid collider under a registered body becomes a child of that body's compound
 * shape, while static colliders and triggers get a collision object of their own. Version counters
 * on transforms, meshes and the layer matrix tell what must be redone.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::BodyState;
using detail::ColliderState;
using detail::FromBt;
using detail::ObjectInfo;
using detail::Pose;
using detail::ToBt;

namespace {

/// Contacts closer than this count as touching for collision events (Bullet keeps points a little
/// apart too); triggers need a real overlap.
constexpr btScalar CollisionTouchDistance = 0.005f;
// A distance of exactly 0 still counts, since GatherContacts skips only points above the limit.
constexpr btScalar TriggerTouchDistance = 0.0f;

// The pointers are weak, so this map keeps no world alive. An entry whose world is gone yields
// null, even if a new Engine was allocated at the old address.
std::unordered_map<const Engine*, std::weak_ptr<PhysicsWorld>>& Worlds() {
    static std::unordered_map<const Engine*, std::weak_ptr<PhysicsWorld>> worlds;
    return worlds;
}

// A compound belongs to its own body. A standalone object belongs to the body its trigger follows,
// or to none when it is static.
BodyState* OwnerOf(const ObjectInfo& info) {
    return info.body ? info.body : (info.collider ? info.collider->owner : nullptr);
}

bool IsDynamic(const BodyState* body) {
    return body != nullptr && !body->rigidbody->isKinematic();
}

// Once installed, this callback replaces Bullet's group and mask test, which is why objects are
// added with DefaultFilter and AllFilter. It is asked when two boxes begin to overlap and not
// again while they stay so; a layer change therefore needs RefilterAll.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
        const auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
        if (i0 == nullptr || i1 == nullptr) return false;
        const BodyState* b0 = OwnerOf(*i0);
        const BodyState* b1 = OwnerOf(*i1);
        if (b0 == nullptr && b1 == nullptr) return false; // nothing moves: no contact, no trigger
        if (b0 != nullptr && b0 == b1) return false;      // parts of one body
        // Layers of compound parts are checked per child pair (ChildPairAllowed).
        if (i0->collider && i1->collider)
            return Physics::LayersCollide(i0->collider->layer, i1->collider->layer);
        // At least one side is a compound here, and its parts may lie on different layers, so the
        // pair must pass for ChildPairAllowed to judge the parts.
        return true;
    }
};

// Bullet calls this for pairs of shapes inside compounds. EnsureShape stored the collider's record
// in the shape's user pointer; a shape without one, such as the compound itself, is let through.
bool ChildPairAllowed(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* c0 = static_cast<const ColliderState*>(shape0->getUserPointer());
    const auto* c1 = static_cast<const ColliderState*>(shape1->getUserPointer());
    if (c0 == nullptr || c1 == nullptr) return true;
    if (c0->owner != nullptr && c0->owner == c1->owner) return false;
    return Physics::LayersCollide(c0->layer, c1->layer);
}

/// Linear damping per step of the engine the game was written for (v *= 1 - drag * dt) expressed as
/// Bullet's damping (v *= (1 - d)^dt).
btScalar DampingFromDrag(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0;
    // With drag 1 and dt 0.02, perStep is 0.98 and the result is 1 - 0.98^50, about 0.636. Bullet
    // then scales by 0.364^0.02, which is 0.98 again, and splitting the step into substeps gives
    // the same product. Once drag * dt reaches 1, the body loses all its speed.
    const float perStep = std::max(0.0f, 1.0f - drag * dt);
    if (perStep <= 0.0f) return 1;
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

Vector3 AbsScale(const Transform* t) {
    const Vector3 s = t->lossyScale();
    return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// The tolerance is 1e-5 up to scale 1 and grows with larger scales, to 0.001 at scale 100, so
// rounding in lossyScale does not cause shape rebuilds.
bool SameScale(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= 1e-5f * std::max(1.0f, std::fabs(a.x)) &&
           std::fabs(a.y - b.y) <= 1e-5f * std::max(1.0f, std::fabs(a.y)) &&
           std::fabs(a.z - b.z) <= 1e-5f * std::max(1.0f, std::fabs(a.z));
}

// Scale is left out on purpose: it is built into the shapes and into the offsets from ShapePose.
btTransform RootPose(const Transform* t) {
    return Pose(t->position(), t->rotation());
}

/// Behaviours that hear about a collider: those on its object and on its rigid body's object.
std::vector<Ref<Behaviour>> ReceiversOf(Collider* collider) {
    // The list is complete before a handler runs, because handlers may add or destroy behaviours.
    // The body's object is added only if it differs from the collider's own; otherwise its
    // behaviours would be called twice.
    std::vector<Ref<Behaviour>> out;
    GameObject* own = collider->gameObject();
    for (Behaviour* b : own->GetComponents<Behaviour>())
        out.emplace_back(b);
    if (Rigidbody* body = collider->attachedRigidbody()) {
        if (body->gameObject() != own)
            for (Behaviour* b : body->gameObject()->GetComponents<Behaviour>())
                out.emplace_back(b);
    }
    return out;
}

// Asked right before each call, as an earlier handler in the same round may have destroyed or
// deactivated the receiver.
bool CanReceive(Behaviour* b) {
    return b != nullptr && !b->IsDestroyRequested() && b->IsAwake() && b->gameObject()->activeInHierarchy() &&
           !b->gameObject()->IsDestroyRequested();
}

void SendTrigger(Collider* receiver, Collider* other, bool enter) {
    for (auto& ref : ReceiversOf(receiver)) {
        Behaviour* b = ref.Get();
        if (!CanReceive(b)) continue;
        if (enter)
            Scene::SafeCall(b, "OnTriggerEnter", [b, other] { b->OnTriggerEnter(other); });
        else
            Scene::SafeCall(b, "OnTriggerExit", [b, other] { b->OnTriggerExit(other); });
    }
}

/// A body's centre of mass in its root's frame: the middle of its parts' box (`locals` are the
/// parts' poses in that frame, in the order of `parts`); the root itself without parts.
btVector3 CentreOf(const std::vector<ColliderState*>& parts, const std::vector<btTransform>& locals) {
    btVector3 lo(0, 0, 0);
    btVector3 hi(0, 0, 0);
    // Every part's shape must be built by now. Two boxes one unit wide, centred at x = 0 and x =
    // 2, span -0.5 to 2.5 and give a centre of x = 1, whatever their volumes.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        btVector3 mn;
        btVector3 mx;
        parts[i]->shape->getAabb(locals[i], mn, mx);
        if (i == 0) {
            lo = mn;
            hi = mx;
        } else {
            lo.setMin(mn);
            hi.setMax(mx);
        }
    }
    return (lo + hi) * 0.5f;
}

} // namespace

// All contact points between two colliders in the current update. Collider a is the one with the
// lower sequence, and the normals point from b to a whichever order Bullet used.
struct PhysicsWorld::Touch {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    struct Point {
        Vector3 position;
        Vector3 normalForA;
        float separation;
    };
    std::vector<Point> points;
};

// A touching pair remembered from one update to the next. enterDelivered is set just before the
// enter calls, so an exit goes out only for a pair whose enter did.
struct PhysicsWorld::PairRecord {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    bool enterDelivered = false;
};

/// Where a collider's shape sits in the world: the object's position and rotation, moved by the
/// shape's centre (scaled with the object).
btTransform PhysicsWorld::ShapePose(const Collider* collider) {
    const Transform* t = collider->transform();
    // The offset is turned with the object: a centre of (0, 1, 0) at scale 2 lies two units along
    // the object's own up axis, not the world's.
    return Pose(t->position(), t->rotation()) *
           btTransform(btQuaternion::getIdentity(),
                       ToBt(Vector3::Scale(collider->ShapeCenter(), t->lossyScale())));
}

// ---- world lifetime ---------------------------------------------------------------------------------

PhysicsWorld* PhysicsWorld::Existing() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    auto& worlds = Worlds();
    auto it = worlds.find(engine);
    if (it == worlds.end()) return nullptr;
    // The temporary shared pointer ends here; the raw one stays valid because the engine's stage
    // hook holds the world.
    return it->second.lock().get();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    if (PhysicsWorld* existing = Existing()) return existing;
    auto& worlds = Worlds();
    // Entries of finished worlds are swept when a new one is made, so the map does not grow with
    // every engine that comes and goes.
    std::erase_if(worlds, [](const auto& entry) { return entry.second.expired(); });
    // The engine's hook owns the world, so the world goes when the engine does (after its scene was
    // cleared, which took every collider and body out of it).
    auto world = std::make_shared<PhysicsWorld>();
    worlds[engine] = world;
    engine->AddStageHook(FrameStage::Physics, [world](float dt) { world->Step(dt); });
    return world.get();
}

PhysicsWorld::PhysicsWorld() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(btVector3(0, 0, 0)); // each body gets its own (useGravity)
    // These hooks are global to Bullet, not part of one world. ChildPairAllowed works only from
    // the shapes it is given, so several worlds can install it.
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    appliedGravity = Physics::gravity();
    matrixVersion = Physics::LayerMatrixVersion();
}

PhysicsWorld::~PhysicsWorld() {
    // Components can outlive the world, so their state pointers are cleared here rather than left
    // pointing at freed records.
    for (auto& [key, body] : bodies) {
        if (body->inWorld) world->removeRigidBody(body->body.get());
        body->rigidbody->state = nullptr;
    }
    for (auto& [key, state] : colliders) {
        if (state->object) world->removeCollisionObject(state->object.get());
        state->collider->state = nullptr;
    }
    // Bodies go before the colliders, whose shapes their compounds point to. The Bullet world goes
    // before the filter, solver, broadphase and dispatcher, which it uses through raw pointers.
    pairs.clear();
    bodies.clear();
    colliders.clear();
    world.reset();
    filter.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
}

// ---- registration -----------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
    // Adding twice has no effect. Only a record is made here; ResolveStructure gives the collider
    // its place in a compound or its own object at the next sync.
    if (colliders.count(collider)) return;
    auto state = std::make_unique<ColliderState>();
    state->collider = collider;
    state->trigger = collider->isTrigger();
    state->layer = collider->layer();
    // The record sits behind a unique_ptr, so this pointer and the ones held by the collider, the
    // bodies and Bullet survive a rehash of the map.
    state->info.collider = state.get();
    // A collider that is removed and added again gets a new number, so its pairs start afresh and
    // can send a new enter.
    state->sequence = nextSequence++;
    collider->state = state.get();
    colliders.emplace(collider, std::move(state));
    colliderOrder.push_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    auto it = colliders.find(collider);
    if (it == colliders.end()) return;
    ColliderState& state = *it->second;

    // Exits first collected, sent once the world no longer holds the collider (handlers may change it).
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    // Solid pairs are dropped without a call, as the end of a collision is not reported. So are
    // trigger pairs whose enter has not gone out.
    for (auto p = pairs.begin(); p != pairs.end();) {
        if (p->first.a == state.sequence || p->first.b == state.sequence) {
            if (p->second.trigger && p->second.enterDelivered) exits.emplace_back(p->second.a, p->second.b);
            p = pairs.erase(p);
        } else {
            ++p;
        }
    }

    // Bullet has to let go of the shape before colliders.erase frees it, through the collider's
    // own object or through its body's compound.
    if (state.object) DetachStandalone(state);
    if (state.owner != nullptr && state.childIndex >= 0) {
        BodyState* owner = state.owner;
        std::erase(owner->parts, &state);
        RebuildBody(*owner); // drops the compound's pointer to this collider's shape
    }
    collider->state = nullptr;
    std::erase(colliderOrder, collider);
    colliders.erase(it);

    // Both refs are tested before each call, since the first handler may destroy either collider.
    for (auto& [a, b] : exits) {
        if (a && b) SendTrigger(a.Get(), b.Get(), false);
        if (a && b) SendTrigger(b.Get(), a.Get(), false);
    }
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
    auto it = colliders.find(collider);
    if (it == colliders.end()) return;
    ColliderState& state = *it->second;
    if (state.trigger != collider->isTrigger()) {
        // A collider that stops or starts being a trigger leaves its pairs like a disabled one.
        RemoveCollider(collider);
        // RemoveCollider has freed the record, so state must not be used from here on. Its exit
        // handlers may have disabled the collider, hence the check before adding it back.
        if (collider->isActiveAndEnabled()) AddCollider(collider);
        return;
    }
    // The next sync rebuilds the shape. A standalone collider also gets a new object then, which
    // reads friction and bounciness again.
    state.shapeDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody* rigidbody) {
    // The body starts with an empty shape and no parts. Colliders under it join in the next
    // ResolveStructure, which marks the body dirty and rebuilds it.
    if (bodies.count(rigidbody)) return;
    auto body = std::make_unique<BodyState>();
    body->rigidbody = rigidbody;
    body->info.body = body.get();
    body->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody->mass(), nullptr, body->empty.get());
    info.m_friction = 0.6f;
    body->body = std::make_unique<btRigidBody>(info);
    // Keeps Bullet from replacing the body's own gravity with the world's zero gravity when the
    // body is added.
    body->body->setFlags(body->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->body->setUserPointer(&body->info);
    BodyState* raw = body.get();
    rigidbody->state = raw;
    bodies.emplace(rigidbody, std::move(body));
    bodyOrder.push_back(rigidbody);
    RebuildBody(*raw);
    // RemoveBody stores the velocities read here, so a dynamic body that leaves the world and
    // returns can go on moving. A kinematic body gets its velocity from its moves in
    // SyncBodyTransform.
    if (!rigidbody->isKinematic()) {
        raw->body->setLinearVelocity(ToBt(rigidbody->storedVelocity));
        raw->body->setAngularVelocity(ToBt(rigidbody->storedAngularVelocity));
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* rigidbody) {
    auto it = bodies.find(rigidbody);
    if (it == bodies.end()) return;
    BodyState& body = *it->second;
    rigidbody->storedVelocity = FromBt(body.body->getLinearVelocity());
    rigidbody->storedAngularVelocity = FromBt(body.body->getAngularVelocity());
    if (body.inWorld) world->removeRigidBody(body.body.get());
    body.inWorld = false;
    body.compound.reset();
    // All colliders are searched, not just body.parts, because triggers that follow the body are
    // missing from that list yet hold a pointer to it.
    for (auto& [key, state] : colliders) {
        if (state->owner != &body) continue;
        // Parts and followers are placed again (static, or under another body) by the next sync.
        if (state->object) DetachStandalone(*state);
        state->owner = nullptr;
        state->childIndex = -1;
    }
    rigidbody->state = nullptr;
    std::erase(bodyOrder, rigidbody);
    bodies.erase(it);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rigidbody) {
    auto it = bodies.find(rigidbody);
    if (it == bodies.end()) return;
    BodyState& body = *it->second;
    // Bullet's flag shows how the body was last set up; the component says what it should be now.
    const bool isKinematicNow =
        (body.body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    if (isKinematicNow != rigidbody->isKinematic()) {
        // Bullet keeps kinematic and dynamic bodies in different lists: take it out and put it back.
        RebuildBody(body);
        // A body that turns dynamic starts at rest instead of keeping the speed of its last
        // kinematic move.
        if (!rigidbody->isKinematic()) {
            body.body->setLinearVelocity(btVector3(0, 0, 0));
            body.body->setAngularVelocity(btVector3(0, 0, 0));
        }
    } else {
        ApplyBodySettings(body);
    }
}

// ---- structure --------------------------------------------------------------------------------------

void PhysicsWorld::EnsureShape(ColliderState& state, bool forceConvex) {
    const Collider* collider = state.collider;
    const Vector3 scale = AbsScale(collider->transform());
    const std::uint64_t content = collider->ContentVersion();
    // All inputs of the last build are compared. When a kinematic body turns dynamic, forceConvex
    // may be the only difference, and it alone has to replace a triangle mesh by its hull.
    if (state.shapeBuilt && !state.shapeDirty && SameScale(scale, state.builtScale) &&
        forceConvex == state.builtForceConvex && content == state.builtContent)
        return;
    // The shape goes before the triangle data it points into. Nothing in Bullet may still use it:
    // RebuildBody drops its compound first, and ResolveStructure detaches a stale collider's
    // object.
    state.shape.reset();
    state.meshData.reset();
    collider->BuildShape(state, scale, forceConvex);
    // A collider with nothing to build, such as one without a mesh, gets an empty shape, so
    // state.shape is set whenever this method returns.
    if (!state.shape) state.shape = std::make_unique<btEmptyShape>();
    state.shape->setUserPointer(&state);
    // Bullet counts the empty shape among the concave types, so it has to be ruled out separately.
    state.concave = state.shape->isConcave() && state.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE;
    state.shapeBuilt = true;
    state.shapeDirty = false;
    state.builtScale = scale;
    state.builtForceConvex = forceConvex;
    state.builtContent = content;
}

void PhysicsWorld::AttachStandalone(ColliderState& state) {
    // A triangle mesh may keep its triangles here, because the solver never moves a standalone
    // object.
    EnsureShape(state, false);
    const Collider* collider = state.collider;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(state.shape.get());
    object->setWorldTransform(ShapePose(collider));
    // A trigger with an owner moves along with that body, so it is kinematic; without an owner the
    // object is static.
    int flags = state.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (state.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Triggers stay awake so that they keep seeing resting bodies (and see them leave).
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    object->setCollisionFlags(flags);
    object->setFriction(collider->friction);
    object->setRestitution(collider->bounciness);
    object->setUserPointer(&state.info);
    // Shape, pose and user pointer must be set by now: adding computes the box and can ask
    // PairFilter about overlaps at once, and the filter refuses objects without a user pointer.
    world->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    state.object = std::move(object);
    state.transformVersion = collider->transform()->Version();
    state.childIndex = -1;
}

void PhysicsWorld::DetachStandalone(ColliderState& state) {
    if (!state.object) return;
    world->removeCollisionObject(state.object.get());
    state.object.reset();
}

void PhysicsWorld::RebuildBody(BodyState& body) {
    Rigidbody* rb = body.rigidbody;
    // The body leaves the world first so that Bullet drops the contacts made with the old shape.
    // The compound goes next, because EnsureShape may free the child shapes it points to.
    if (body.inWorld) world->removeRigidBody(body.body.get());
    body.inWorld = false;
    body.compound.reset();

    // Bullet does not simulate triangle meshes on dynamic bodies, so those need hulls; a kinematic
    // body may keep its triangles.
    const bool forceConvex = !rb->isKinematic();
    const Transform* root = rb->transform();
    const btTransform rootPose = RootPose(root);
    const btTransform rootInverse = rootPose.inverse();
    std::vector<btTransform> locals;
    locals.reserve(body.parts.size());
    for (ColliderState* part : body.parts) {
        EnsureShape(*part, forceConvex);
        const auto* mesh = dynamic_cast<const MeshCollider*>(part->collider);
        if (forceConvex && mesh != nullptr && !mesh->convex() && !part->warnedConvex) {
            part->warnedConvex = true;
            Log::Warning("Non-convex MeshCollider on '" + mesh->GetName() +
                         "' under a dynamic Rigidbody: its convex hull is used instead");
        }
        locals.push_back(rootInverse * ShapePose(part->collider));
    }
    // Bullet takes a body's origin as its centre of mass, so the origin is placed at com and each
    // child is shifted back by it. With com at (1, 0, 0), a part at (3, 0, 0) from the root
    // becomes a child at (2, 0, 0).
    const btVector3 com = CentreOf(body.parts, locals);
    body.centerOfMass = FromBt(com);
    if (!body.parts.empty()) {
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.parts.size()));
        for (std::size_t i = 0; i < body.parts.size(); ++i) {
            btTransform child = locals[i];
            child.setOrigin(child.getOrigin() - com);
            body.compound->addChildShape(child, body.parts[i]->shape.get());
            // ColliderOfContact uses Bullet's child index to look into parts, so both lists must
            // have the same order.
            body.parts[i]->childIndex = static_cast<int>(i);
        }
        body.body->setCollisionShape(body.compound.get());
    } else {
        body.body->setCollisionShape(body.empty.get());
    }
    const btTransform bodyPose = rootPose * btTransform(btQuaternion::getIdentity(), com);
    body.body->setWorldTransform(bodyPose);
    body.body->setInterpolationWorldTransform(bodyPose);
    // Recorded in the order of parts, so that the next sync does not take the poses just built for
    // new movement.
    body.partVersions.clear();
    for (ColliderState* part : body.parts)
        body.partVersions.push_back(part->collider->transform()->Version());
    body.transformVersion = root->Version();

    // Bullet sorts a body into its lists by flags and mass when it is added, so both must be right
    // beforehand.
    ApplyBodySettings(body);
    world->addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    ApplyBodySettings(body); // adding resets some state (gravity, activation)
    body.dirty = false;
}

void PhysicsWorld::ApplyBodySettings(BodyState& state) {
    Rigidbody* rb = state.rigidbody;
    btRigidBody& body = *state.body;
    // Bullet sets the static bit itself for a mass of 0, so both bits are cleared before the
    // body's kind is chosen again.
    const int baseFlags = body.getCollisionFlags() &
                          ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->isKinematic()) {
        body.setCollisionFlags(baseFlags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(baseFlags);
        btVector3 inertia(0, 0, 0);
        // Without parts there is no shape to compute inertia from. A tenth of the mass per axis,
        // 0.2 for a mass of 2, still lets torque turn the body.
        if (state.compound && state.compound->getNumChildShapes() > 0)
            state.compound->calculateLocalInertia(rb->mass(), inertia);
        else
            inertia = btVector3(1, 1, 1) * (rb->mass() * 0.1f);
        body.setMassProps(rb->mass(), inertia);
        // An ordinary state change does not undo DISABLE_DEACTIVATION, so a body that was
        // kinematic needs the forced one before it can fall asleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    const bool gravityOn = rb->useGravity() && !rb->isKinematic();
    // This follows setMassProps because Bullet turns the acceleration into a force using the mass.
    body.setGravity(gravityOn ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
    body.setDamping(DampingFromDrag(rb->drag(), lastStep), DampingFromDrag(rb->angularDrag(), lastStep));
    const int c = static_cast<int>(rb->constraints());
    // Bits 2, 4 and 8 stop movement along x, y and z; bits 16, 32 and 64 stop rotation about them.
    // A value of 112 gives an angular factor of (0, 0, 0) and leaves movement free.
    body.setLinearFactor(btVector3((c & 2) ? 0 : 1, (c & 4) ? 0 : 1, (c & 8) ? 0 : 1));
    body.setAngularFactor(btVector3((c & 16) ? 0 : 1, (c & 32) ? 0 : 1, (c & 64) ? 0 : 1));
    body.setSleepingThresholds(0.1f, 0.1f);
    body.setFriction(0.6f);
    SizeSweptSphere(state);
}

void PhysicsWorld::SizeSweptSphere(BodyState& state) {
    // Fast small objects (a dropped shoe) must not pass through floors between two steps. Bullet
    // sweeps a sphere about the centre of mass and stops the body where the sphere first touches;
    // the shape reaches its half extent beyond the centre, so a small sphere lets it sink that much
    // minus the radius into what it hits (and through a floor thinner than that). The sphere is
    // therefore nearly the body's smallest half extent, its inscribed size.
    if (!state.compound || state.compound->getNumChildShapes() == 0) return;
    btVector3 mn;
    btVector3 mx;
    state.compound->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 extent = (mx - mn) * 0.5f;
    // A body of 0.3 by 0.1 by 0.2 has a smallest half extent of 0.05, so sweeping starts at a
    // motion of 0.025 per step with a radius of 0.045. The lower limit keeps the threshold above
    // 0, which Bullet reads as no sweeping.
    const btScalar smallest = std::max<btScalar>(extent[extent.minAxis()], 0.001f);
    state.body->setCcdMotionThreshold(smallest * 0.5f);
    state.body->setCcdSweptSphereRadius(smallest * 0.9f);
}

void PhysicsWorld::ResolveStructure() {
    // Where each collider belongs now: a part of a body's compound, or its own object (static
    // colliders; triggers, following their body if they have one).
    for (Collider* collider : colliderOrder) {
        ColliderState& state = *colliders[collider];
        Rigidbody* rb = collider->attachedRigidbody();
        // A rigid body that is not registered in this world counts as none, and its colliders are
        // then treated as static.
        auto found = rb ? bodies.find(rb) : bodies.end();
        BodyState* desired = found != bodies.end() ? found->second.get() : nullptr;
        const bool wantsPart = desired != nullptr && !state.trigger;
        const bool isPart = state.owner != nullptr && state.childIndex >= 0;
        // Nothing to do if owner and role are unchanged and the collider is placed. A newly added
        // static collider matches the first two conditions but has no object yet, so it goes on.
        if (desired == state.owner && wantsPart == isPart && (isPart || state.object)) continue;
        if (isPart) {
            // The indices of the remaining parts are out of date until RebuildBody numbers them
            // again, which the dirty flag brings about further down.
            std::erase(state.owner->parts, &state);
            state.owner->dirty = true;
            state.childIndex = -1;
        }
        if (state.object) DetachStandalone(state);
        state.owner = desired;
        if (wantsPart) {
            desired->parts.push_back(&state);
            // Any index from 0 up marks the collider as a part; RebuildBody assigns the final one.
            state.childIndex = static_cast<int>(desired->parts.size()) - 1;
            desired->dirty = true;
        }
    }
    // Shape changes (parameters, scale, mesh edits).
    for (Collider* collider : colliderOrder) {
        ColliderState& state = *colliders[collider];
        const Vector3 scale = AbsScale(collider->transform());
        const bool stale = state.shapeDirty || !state.shapeBuilt || !SameScale(scale, state.builtScale) ||
                           state.builtContent != collider->ContentVersion();
        const bool isPart = state.owner != nullptr && state.childIndex >= 0;
        if (isPart) {
            // A body that changed between kinematic and dynamic needs its shapes checked again,
            // even when no collider was edited.
            if (stale || state.builtForceConvex != !state.owner->rigidbody->isKinematic())
                state.owner->dirty = true;
        } else if (stale && state.object) {
            DetachStandalone(state); // re-attached with the new shape below
        }
    }
    // Bodies first: their compounds stop pointing at shapes that are about to be rebuilt.
    for (Rigidbody* rb : bodyOrder) {
        BodyState& body = *bodies[rb];
        if (body.dirty) RebuildBody(body);
    }
    // This catches new colliders, those that left a body and those detached above because their
    // shape was stale.
    for (Collider* collider : colliderOrder) {
        ColliderState& state = *colliders[collider];
        const bool isPart = state.owner != nullptr && state.childIndex >= 0;
        if (!isPart && !state.object) AttachStandalone(state);
    }
}

void PhysicsWorld::RefilterAll() {
    // Removing an object clears its overlaps from Bullet's pair cache, and adding it finds them
    // again through PairFilter with the new layers. The records in pairs stay, so colliders still
    // touching after the step get no second enter.
    for (Rigidbody* rb : bodyOrder) {
        BodyState& body = *bodies[rb];
        if (!body.inWorld) continue;
        world->removeRigidBody(body.body.get());
        world->addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ApplyBodySettings(body);
    }
    for (Collider* collider : colliderOrder) {
        ColliderState& state = *colliders[collider];
        if (!state.object) continue;
        world->removeCollisionObject(state.object.get());
        world->addCollisionObject(state.object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    }
}

// ---- per-step sync ----------------------------------------------------------------------------------

void PhysicsWorld::SyncBodyTransform(BodyState& body) {
    Rigidbody* rb = body.rigidbody;
    Transform* root = rb->transform();
    body.moved = false;
    // WriteBack stores the version after its own writes, so a difference here means that something
    // else moved the transform.
    const bool teleported = root->Version() != body.transformVersion;
    const bool hasMove = rb->pendingPosition.has_value() || rb->pendingRotation.has_value();
    // Copied before the pose is replaced, because the kinematic velocity below is measured from
    // it.
    btTransform previous = body.body->getWorldTransform();
    if (teleported || hasMove) {
        // A move may set only position or only rotation; the other value then comes from the
        // transform.
        const Vector3 position = rb->pendingPosition.value_or(root->position());
        const Quaternion rotation = rb->pendingRotation.value_or(root->rotation());
        rb->pendingPosition.reset();
        rb->pendingRotation.reset();
        const btTransform pose =
            Pose(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(body.centerOfMass));
        body.body->setWorldTransform(pose);
        body.body->setInterpolationWorldTransform(pose);
        if (body.inWorld) world->updateSingleAabb(body.body.get());
        // Tells WriteBack to copy the pose to the transform, which a requested move has not
        // touched yet, even if the body is kinematic or asleep.
        body.moved = hasMove;
        if (!rb->isKinematic()) body.body->activate(true);
        body.transformVersion = root->Version();
    }
    if (rb->isKinematic()) {
        // Kinematic bodies push with the velocity of their move over this step.
        btVector3 linear(0, 0, 0);
        btVector3 angular(0, 0, 0);
        // A move of 0.1 units in a step of 0.02 seconds gives 5 units per second; without a move
        // the velocity returns to 0. Step records this value for the relative velocity in
        // collision events.
        if ((teleported || hasMove) && lastStep > 0.0f)
            btTransformUtil::calculateVelocity(previous, body.body->getWorldTransform(), lastStep, linear,
                                               angular);
        body.body->setLinearVelocity(linear);
        body.body->setAngularVelocity(angular);
    }
    // Parts moved relative to the body (an animated child collider).
    if (body.compound) {
        bool moved = false;
        // A changed version only hints at movement; UpdatePartPoses compares the actual poses and
        // may find nothing to do.
        for (std::size_t i = 0; i < body.parts.size(); ++i) {
            const std::uint64_t version = body.parts[i]->collider->transform()->Version();
            if (version == body.partVersions[i]) continue;
            body.partVersions[i] = version;
            moved = true;
        }
        if (moved) UpdatePartPoses(body);
    }
}

void PhysicsWorld::UpdatePartPoses(BodyState& body) {
    Rigidbody* rb = body.rigidbody;
    const btTransform rootInverse = RootPose(rb->transform()).inverse();
    const btVector3 oldCom = ToBt(body.centerOfMass);
    std::vector<btTransform> locals;
    locals.reserve(body.parts.size());
    bool changed = false;
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        locals.push_back(rootInverse * ShapePose(body.parts[i]->collider));
        const btTransform& before = body.compound->getChildTransform(static_cast<int>(i));
        // An animation that writes the same pose again, or a root moved with its parts, changes
        // nothing (and lets the body sleep); the tolerance absorbs the rounding of the round trip.
        const btTransform& now = locals.back();
        // Children are stored relative to the centre of mass, so oldCom is added back first. The
        // limit is a squared distance: 1e-10 stands for a shift of 0.00001 units.
        if ((before.getOrigin() + oldCom).distance2(now.getOrigin()) > 1e-10f) changed = true;
        for (int row = 0; row < 3 && !changed; ++row)
            if (before.getBasis()[row].distance2(now.getBasis()[row]) > 1e-10f) changed = true;
    }
    if (!changed) return;

    // The centre of mass follows the parts, as it does when the body is built; otherwise gravity and
    // contacts act about where the parts used to be, and a body whose parts turned lands tipped
    // over a point beside its shape and rolls. Moving it is no push: the root keeps its pose and
    // the body its motion, seen from the new centre.
    const btVector3 com = CentreOf(body.parts, locals);
    // The root is derived from Bullet's own pose by undoing the old offset, so changing the centre
    // does not move the body.
    const btTransform rootPose =
        body.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -oldCom);
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        btTransform child = locals[i];
        child.setOrigin(child.getOrigin() - com);
        // Passing false skips the box update for each child; recalculateLocalAabb does it once
        // after the loop.
        body.compound->updateChildTransform(static_cast<int>(i), child, false);
    }
    body.compound->recalculateLocalAabb();
    const btVector3 shift = rootPose.getBasis() * (com - oldCom);
    const btVector3 angular = body.body->getAngularVelocity();
    // A point away from the old centre moves with the spin as well. With an angular velocity of
    // (0, 0, 2) and a shift of (0.5, 0, 0), the new centre gains (0, 1, 0).
    body.body->setLinearVelocity(body.body->getLinearVelocity() + angular.cross(shift));
    const btTransform bodyPose = rootPose * btTransform(btQuaternion::getIdentity(), com);
    body.body->setWorldTransform(bodyPose);
    body.body->setInterpolationWorldTransform(bodyPose);
    body.centerOfMass = FromBt(com);
    if (!rb->isKinematic()) {
        // Inertia depends on how the parts are laid out, so it is computed again even though the
        // mass is the same.
        btVector3 inertia(0, 0, 0);
        body.compound->calculateLocalInertia(rb->mass(), inertia);
        body.body->setMassProps(rb->mass(), inertia);
        body.body->updateInertiaTensor();
        body.body->activate();
    }
    SizeSweptSphere(body);
    if (body.inWorld) world->updateSingleAabb(body.body.get());
}

void PhysicsWorld::SyncStandaloneTransform(ColliderState& state) {
    const Collider* collider = state.collider;
    const Transform* t = collider->transform();
    // An unchanged transform costs just this comparison. A collider that is part of a compound has
    // no object and is handled by SyncBodyTransform.
    if (t->Version() == state.transformVersion || !state.object) return;
    state.transformVersion = t->Version();
    state.object->setWorldTransform(ShapePose(collider));
    // Bullet finds overlaps by box, so the box must follow the new pose.
    world->updateSingleAabb(state.object.get());
}

void PhysicsWorld::Sync() {
    bool refilter = false;
    if (Physics::LayerMatrixVersion() != matrixVersion) {
        matrixVersion = Physics::LayerMatrixVersion();
        refilter = true;
    }
    // Layers are copied to the records before ResolveStructure, because objects added there are
    // filtered by the recorded layer at once.
    for (Collider* collider : colliderOrder) {
        ColliderState& state = *colliders[collider];
        const int layer = collider->layer();
        if (layer != state.layer) {
            state.layer = layer;
            refilter = true;
        }
    }
    // Each body holds its own copy of gravity, so a new value must be handed to all of them;
    // ApplyBodySettings also wakes sleeping dynamic bodies so that they feel it.
    if (Physics::gravity() != appliedGravity) {
        appliedGravity = Physics::gravity();
        for (Rigidbody* rb : bodyOrder)
            ApplyBodySettings(*bodies[rb]);
    }
    // Structure comes before poses: SyncBodyTransform relies on the compound, the centre of mass
    // and the part versions that RebuildBody sets up.
    ResolveStructure();
    for (Rigidbody* rb : bodyOrder)
        SyncBodyTransform(*bodies[rb]);
    for (Collider* collider : colliderOrder)
        SyncStandaloneTransform(*colliders[collider]);
    // Pairs already found were filtered with the old layers: find them again.
    if (refilter) RefilterAll();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodyOrder) {
        BodyState& body = *bodies[rb];
        if (!body.inWorld) continue;
        // Kinematic bodies are driven by their transform, so there is nothing to copy back unless
        // MovePosition or MoveRotation set the pose. Sleeping bodies are skipped so that their
        // transform versions stay the same.
        if (rb->isKinematic() && !body.moved) continue;
        if (!rb->isKinematic() && !body.body->isActive() && !body.moved) continue;
        // Bullet's pose is that of the centre of mass; undoing the offset gives the pose of the
        // object's root.
        const btTransform root = body.body->getWorldTransform() *
                                 btTransform(btQuaternion::getIdentity(), -ToBt(body.centerOfMass));
        Transform* t = rb->transform();
        t->SetPositionAndRotation(FromBt(root.getOrigin()), FromBt(root.getRotation()));
        // Read after the write, which changes the version; otherwise the next sync would take this
        // result for a teleport. The parts' versions are refreshed for the same reason.
        body.transformVersion = t->Version();
        for (std::size_t i = 0; i < body.parts.size(); ++i)
            body.partVersions[i] = body.parts[i]->collider->transform()->Version();
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    if (std::fabs(dt - lastStep) > 1e-6f) {
        lastStep = dt; // drag conversion depends on the step
        for (Rigidbody* rb : bodyOrder)
            ApplyBodySettings(*bodies[rb]);
    }
    Sync();
    // Taken after Sync, which sets the kinematic velocities, and before the solver changes them:
    // events report the speed before the impact.
    for (Rigidbody* rb : bodyOrder) {
        BodyState& body = *bodies[rb];
        body.preStepVelocity = FromBt(body.body->getLinearVelocity());
    }
    // The step is simulated in equal substeps of at most MaxSubstep: Bullet makes contacts once
    // shapes come within a couple of centimetres, so a body that moves less than that per substep
    // (a shoe dropped into its box at a few units per second) meets the floor before it is inside it;
    // a deep overlap would be resolved by pushing it out sideways or tipping it over.
    // Bullet clears forces after each of its steps; the game's forces act over the whole step.
    const int substeps = std::max(1, static_cast<int>(std::ceil(dt / MaxSubstep - 1e-3f)));
    // Kept in the order of bodyOrder, which the loop below uses to match each body with its force
    // and torque.
    std::vector<std::pair<btVector3, btVector3>> forces;
    forces.reserve(bodyOrder.size());
    for (Rigidbody* rb : bodyOrder) {
        const btRigidBody& body = *bodies[rb]->body;
        forces.emplace_back(body.getTotalForce(), body.getTotalTorque());
    }
    // The 1e-3 taken off the quotient above keeps rounding from adding a substep: a quotient of
    // 2.0001 still gives 2.
    for (int i = 0; i < substeps; ++i) {
        // The first substep still has the forces the game applied; only the later ones need them
        // again.
        if (i > 0) {
            for (std::size_t b = 0; b < bodyOrder.size(); ++b) {
                btRigidBody& body = *bodies[bodyOrder[b]]->body;
                body.applyCentralForce(forces[b].first);
                body.applyTorque(forces[b].second);
            }
        }
        // With 0 as the limit, Bullet advances by exactly the given time in one step instead of
        // saving up time for fixed steps.
        world->stepSimulation(dt / static_cast<float>(substeps), 0);
    }
    // Transforms are written before events go out, so handlers see the positions after the step.
    WriteBack();
    UpdatePairs();
}

// ---- events -----------------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOfContact(const ObjectInfo& info, int partId, int index,
                                          const Vector3& point) const {
    // A standalone object stands for one collider, so Bullet's indices are not needed.
    if (info.collider != nullptr) return info.collider->collider;
    const BodyState* body = info.body;
    if (body == nullptr || body->parts.empty()) return nullptr;
    // Compound algorithms tag points with the child's index (part id -1); a triangle mesh child
    // overwrites that with its triangle, so such points go to the nearest mesh part.
    if (partId < 0 && index >= 0 && static_cast<std::size_t>(index) < body->parts.size() &&
        !body->parts[static_cast<std::size_t>(index)]->concave)
        return body->parts[static_cast<std::size_t>(index)]->collider;
    // With a single part the answer is clear, whatever index Bullet reported.
    if (body->parts.size() == 1) return body->parts.front()->collider;
    Collider* best = nullptr;
    float bestDistance = Mathf::Infinity;
    for (const ColliderState* part : body->parts) {
        if (!part->concave) continue;
        // Distance is measured to the part's box and is 0 inside it, so when boxes overlap the
        // earlier part wins. Without a mesh part the result is null and the caller skips the
        // point.
        const float d = part->collider->bounds().SqrDistance(point);
        if (d < bestDistance) {
            bestDistance = d;
            best = part->collider;
        }
    }
    return best;
}

void PhysicsWorld::GatherContacts(std::map<PairKey, Touch>& touches) {
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        // Bullet keeps a manifold for shapes that are merely near each other, so it can be empty.
        if (count == 0) continue;
        const auto* i0 = static_cast<const ObjectInfo*>(manifold->getBody0()->getUserPointer());
        const auto* i1 = static_cast<const ObjectInfo*>(manifold->getBody1()->getUserPointer());
        if (i0 == nullptr || i1 == nullptr) continue;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const Vector3 onA = FromBt(point.getPositionWorldOnA());
            const Vector3 onB = FromBt(point.getPositionWorldOnB());
            Collider* c0 = ColliderOfContact(*i0, point.m_partId0, point.m_index0, onA);
            Collider* c1 = ColliderOfContact(*i1, point.m_partId1, point.m_index1, onB);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
            const ColliderState& s0 = *colliders.at(c0);
            const ColliderState& s1 = *colliders.at(c1);
            const bool trigger = s0.trigger || s1.trigger;
            if (point.getDistance() > (trigger ? TriggerTouchDistance : CollisionTouchDistance)) continue;
            if (!Physics::LayersCollide(s0.layer, s1.layer)) continue;
            // Two colliders without a body send no trigger events, but a kinematic body is enough.
            // A solid collision needs a dynamic body on at least one side.
            if (trigger) {
                if (s0.owner == nullptr && s1.owner == nullptr) continue;
            } else if (!IsDynamic(s0.owner) && !IsDynamic(s1.owner)) {
                continue;
            }
            // Bullet may list the pair in either order. Sequences 7 and 3 become the key {3, 7}
            // both ways, so the pair is recognised again in the next step.
            const bool swap = s1.sequence < s0.sequence;
            const PairKey key{swap ? s1.sequence : s0.sequence, swap ? s0.sequence : s1.sequence};
            Touch& touch = touches[key];
            // Only the first point fills in the colliders; further points of the same pair, even
            // from another manifold, are added to the same Touch.
            if (!touch.a) {
                touch.a = swap ? c1 : c0;
                touch.b = swap ? c0 : c1;
                touch.trigger = trigger;
            }
            // The normal on B points from B towards A.
            const Vector3 normal = FromBt(point.m_normalWorldOnB);
            // The reported position lies midway between the two surface points. Bullet's normal
            // already suits a in the usual order and is reversed when a and b were swapped.
            touch.points.push_back(
                {(onA + onB) * 0.5f, swap ? -normal : normal, static_cast<float>(point.getDistance())});
        }
    }
}

// Compares this step's touches with the remembered pairs in two stages: first all changes are
// collected and pairs is updated, then handlers run. They may add or remove colliders, which
// alters pairs, so no iterator into it is held across a call.
void PhysicsWorld::UpdatePairs() {
    std::map<PairKey, Touch> touches;
    GatherContacts(touches);

    struct Pending {
        PairKey key;
        bool enter;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        // Points into the local touches map, which does not change while events are sent; null for
        // an exit.
        const Touch* touch;
    };
    std::vector<Pending> events;
    // Exits are collected first, so within one step they are delivered before the enters.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (touches.count(it->first) == 0) {
            if (it->second.enterDelivered)
                events.push_back({it->first, false, it->second.trigger, it->second.a, it->second.b, nullptr});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [key, touch] : touches) {
        if (pairs.count(key)) continue;
        // Stored with enterDelivered false: if a handler removes one of the colliders before this
        // event's turn, RemoveCollider drops the pair without sending an exit.
        pairs.emplace(key, PairRecord{touch.a, touch.b, touch.trigger, false});
        events.push_back({key, true, touch.trigger, touch.a, touch.b, &touch});
    }

    for (const Pending& e : events) {
        // An earlier handler may have destroyed either collider.
        if (!e.a || !e.b) continue;
        if (e.enter) {
            auto it = pairs.find(e.key);
            // RemoveCollider erases the pairs of a collider it takes out, so a missing record
            // means that this enter no longer applies.
            if (it == pairs.end() || it->second.enterDelivered) continue; // left again meanwhile
            it->second.enterDelivered = true;
        }
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (e.trigger) {
            SendTrigger(a, b, e.enter);
            // The first round of handlers may have destroyed one of the two, so both are tested
            // again before the other side is told.
            if (e.b && e.a) SendTrigger(b, a, e.enter);
            continue;
        }
        if (!e.enter) continue; // only the start of a collision is reported
        // Parts and followers report their body's linear velocity, leaving out the speed from its
        // spin; a collider without a body counts as still.
        auto velocityOf = [this](Collider* c) {
            auto found = colliders.find(c);
            if (found == colliders.end() || found->second->owner == nullptr) return Vector3::zero();
            return found->second->owner->preStepVelocity;
        };
        const Vector3 va = velocityOf(a);
        const Vector3 vb = velocityOf(b);
        auto makeCollision = [&](Collider* self, Collider* other, bool flip, const Vector3& relative) {
            Collision collision;
            collision.collider = other;
            collision.rigidbody = other->attachedRigidbody();
            collision.gameObject =
                collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
            collision.transform = collision.gameObject->transform();
            collision.relativeVelocity = relative;
            for (const auto& p : e.touch->points)
                collision.contacts.push_back(
                    {p.position, flip ? -p.normalForA : p.normalForA, self, other, p.separation});
            return collision;
        };
        // Both are filled in before any handler runs. If a falls at (0, -3, 0) onto a static b, a
        // receives (0, 3, 0) and b receives (0, -3, 0).
        const Collision forA = makeCollision(a, b, false, vb - va);
        const Collision forB = makeCollision(b, a, true, va - vb);
        for (auto& ref : ReceiversOf(a)) {
            Behaviour* r = ref.Get();
            if (CanReceive(r))
                Scene::SafeCall(r, "OnCollisionEnter", [r, &forA] { r->OnCollisionEnter(forA); });
        }
        // The handlers of a may have destroyed a collider that forB refers to, so b is told only
        // while both exist.
        if (!e.a || !e.b) continue;
        for (auto& ref : ReceiversOf(b)) {
            Behaviour* r = ref.Get();
            if (CanReceive(r))
                Scene::SafeCall(r, "OnCollisionEnter", [r, &forB] { r->OnCollisionEnter(forB); });
        }
    }
}

} // namespace engine
