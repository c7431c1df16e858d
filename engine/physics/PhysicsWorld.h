#pragma once
// The physics world of one engine, over Bullet. Created on first use for Engine::Current() and stepped
// from the engine's Physics stage (once per fixed step); it lives as long as that engine.
//
// Each step: push what the game changed (transforms of static colliders and kinematic bodies, teleported
// dynamic bodies, shape and setting changes), simulate, write dynamic bodies back to their transforms,
// then send trigger and collision events.

#include "engine/math/Vector3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class btCollisionConfiguration;
class btTransform;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Engine;
class Rigidbody;

namespace detail {
struct BodyState;
struct ColliderState;
struct ObjectInfo;
} // namespace detail

class PhysicsWorld {
public:
    /// The world of Engine::Current(), created (and hooked into its Physics stage) on first use;
    /// null when there is no engine.
    static PhysicsWorld* Current();
    /// The world of Engine::Current() if one was created; never creates.
    static PhysicsWorld* Existing();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Longest stretch Bullet is stepped over at once, seconds; a longer step runs as equal substeps.
    static constexpr float MaxSubstep = 1.0f / 200.0f;

    /// One simulation step of `dt` seconds (in substeps of at most MaxSubstep), with the syncing
    /// before and the events after (once, for the whole step).
    void Step(float dt);
    /// Pushes the game's changes into Bullet without stepping.
    void Sync();

    /// Colliders in the world, in the order they joined.
    const std::vector<Collider*>& Colliders() const { return colliderOrder; }
    std::size_t BodyCount() const { return bodies.size(); }

    // Registration, called by the components.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void AddBody(Rigidbody* rigidbody);
    void RemoveBody(Rigidbody* rigidbody);
    /// Applies mass, kinematic state, gravity, drag and constraints at once.
    void BodySettingsChanged(Rigidbody* rigidbody);

private:
    /// Registration numbers of the two colliders, lower first: pairs (and their events) keep a stable
    /// order from run to run.
    struct PairKey {
        std::uint64_t a;
        std::uint64_t b;
        bool operator<(const PairKey& o) const { return a < o.a || (a == o.a && b < o.b); }
    };
    struct PairRecord;
    struct Touch;

    static btTransform ShapePose(const Collider* collider);
    void ResolveStructure();
    void AttachStandalone(detail::ColliderState& state);
    void DetachStandalone(detail::ColliderState& state);
    void EnsureShape(detail::ColliderState& state, bool forceConvex);
    void RebuildBody(detail::BodyState& body);
    void ApplyBodySettings(detail::BodyState& body);
    void SyncBodyTransform(detail::BodyState& body);
    /// After a part moved relative to its body: the compound's children, centre of mass, inertia
    /// and swept sphere follow, the root keeping its pose and the body its motion.
    void UpdatePartPoses(detail::BodyState& body);
    static void SizeSweptSphere(detail::BodyState& body);
    void SyncStandaloneTransform(detail::ColliderState& state);
    void RefilterAll();
    void WriteBack();
    void GatherContacts(std::map<PairKey, Touch>& touches);
    void UpdatePairs();
    void DropPairsOf(const Collider* collider);
    Collider* ColliderOfContact(const detail::ObjectInfo& info, int partId, int index,
                                const Vector3& point) const;

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::unordered_map<const Collider*, std::unique_ptr<detail::ColliderState>> colliders;
    std::vector<Collider*> colliderOrder;
    std::unordered_map<const Rigidbody*, std::unique_ptr<detail::BodyState>> bodies;
    std::vector<Rigidbody*> bodyOrder;
    std::map<PairKey, PairRecord> pairs;
    std::uint64_t nextSequence = 1;
    std::uint64_t matrixVersion = 0;
    Vector3 appliedGravity;
    float lastStep = 0.02f;
};

} // namespace engine
