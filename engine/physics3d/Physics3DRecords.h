#pragma once

// Internal to engine_physics3d: what the physics world keeps for each collider and body, and the
// world itself. Only the module's .cpp files include this (it brings in Bullet).

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PushedPose.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics3d/ColliderShape.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RigidbodyConstraints.h"

namespace engine {

class Collider3D;
class Rigidbody3D;
class Transform;

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// What a Bullet object's user index says its user pointer is.
enum ProxyKind : int { kColliderProxy = 1, kBodyProxy = 2 };

// A collider's Bullet shape and the data a triangle mesh shape reads in place. Declared so that
// the shape goes first.
struct BuiltShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
    std::unique_ptr<btCollisionShape> shape;

    void Reset() {
        shape.reset();
        edgeInfo.reset();
        meshInterface.reset();
        vertices.clear();
        indices.clear();
    }
};

struct BodyProxy3D;

struct ColliderProxy3D {
    // First and together: what every step's pose push reads of every collider.
    Collider3D* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, which never changes
    BodyProxy3D* body = nullptr;           // the rigid body it is part of; none: static
    bool inWorld = false;
    PushedPose pushed;  // of a static collider's own object
    int32_t id = 0;
    ColliderShape desc;  // what `built` was built from
    bool isTrigger = false;
    int layer = 0;
    bool dirty = true;
    bool builtOnce = false;
    BuiltShape built;
    // Static colliders, triggers and mesh colliders have a Bullet object of their own; the
    // other colliders of a body are parts of the body's shape.
    std::unique_ptr<btCollisionObject> object;
    std::vector<const btCollisionObject*> ignoring;  // objects `object` does not collide with
    btTransform local = btTransform::getIdentity();  // shape pose relative to the body (or own object)
    int childIndex = -1;                             // in the body's compound shape
    std::size_t parkedAt = 0;                        // its place in Impl::parked while parked
};

struct BodyProxy3D {
    // First and together: what every step's pose push and pull read of every body.
    Rigidbody3D* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body's, which never changes
    bool inWorld = false;
    bool isKinematic = false;  // as last applied
    bool wasActive = true;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    PushedPose pushed;
    int32_t id = 0;
    btEmptyShape empty;  // the shape while no solid collider belongs to the body
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy3D*> colliders;  // every collider attached, in attach order
    std::vector<ColliderProxy3D*> parts;      // compound child index -> collider
    ColliderProxy3D* single = nullptr;        // the collider whose shape is the body's whole shape
    bool dirty = true;
    // The other settings as last applied.
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float dampingStep = 0.0f;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 stepVelocity;      // as the last step began, for the solid moments' relative velocity
    std::size_t parkedAt = 0;  // its place in Impl::parkedBodies while parked
};

// The dispatcher with room for the manifolds of one pair, which the world's near callback reads.
struct TriggerAwareDispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btManifoldArray pairManifolds;
};

struct Physics3DWorld::Impl {
    Impl();
    ~Impl();

    // Structure: proxies in and out, rebuilt shapes and bodies.
    ColliderProxy3D* AddCollider(Collider3D& collider);
    // Takes the collider out of the world; `park` keeps its proxy for the collider's next start.
    void RemoveCollider(Collider3D& collider, bool deliverExits, bool park);
    void DropParked(Collider3D& collider);
    BodyProxy3D* AddBody(Rigidbody3D& rigidbody);
    // Takes the body out of the world; `park` keeps its proxy for the body's next start.
    void RemoveBody(Rigidbody3D& rigidbody, bool park);
    void DropParked(Rigidbody3D& rigidbody);
    BodyProxy3D* ResolveBody(const Collider3D& collider) const;
    void Attach(ColliderProxy3D& proxy, BodyProxy3D* body);
    void MarkDirty(ColliderProxy3D& proxy);
    void MarkEverythingDirty();
    void PollChanges();
    void Flush();
    void TakeApart(BodyProxy3D& body);
    void RebuildBody(BodyProxy3D& body);
    void RebuildStatic(ColliderProxy3D& proxy);
    void RefreshDescription(ColliderProxy3D& proxy);
    void RebuildShape(ColliderProxy3D& proxy);
    void RemoveOwnObject(ColliderProxy3D& proxy);
    void AddOwnObject(ColliderProxy3D& proxy, int flags, const btTransform& pose, int activation);
    void ApplyBodySettings(BodyProxy3D& body, bool force);
    int GroupOf(int layer) const;
    int MaskOf(int layer) const;

    // Poses.
    void PushPoses(bool applyMoves);
    void PullPoses();
    void Teleport(BodyProxy3D& body, const Vector3& position, const Quaternion& rotation);
    void UpdateFollowers(BodyProxy3D& body);
    void PrepareQueries();

    // Triggers and solid contacts.
    ColliderProxy3D* PartOf(const btCollisionObject* object, int childIndex) const;
    void CollectTriggerPairs();
    void ArrangeContacts(std::span<const OrderedContact> order);
    // The velocity of the collider's body as the last step began; none: zero.
    static Vector3 StepVelocity(const Collider3D& collider);

    void Step(float deltaTime);

    Physics3DWorld* owner = nullptr;
    btDefaultCollisionConfiguration configuration;
    TriggerAwareDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<ColliderProxy3D>> colliders;  // in the world, in registration order
    // The proxies of stopped colliders that still exist, out of the Bullet world and every pair
    // list, with their shape and Bullet object kept for the next start; in no order.
    std::vector<std::unique_ptr<ColliderProxy3D>> parked;
    std::vector<std::unique_ptr<BodyProxy3D>> bodies;
    std::vector<std::unique_ptr<BodyProxy3D>> parkedBodies;  // of stopped bodies, likewise
    btVector3 gravity{0.0f, -9.81f, 0.0f};
    float stepLength = 0.02f;
    bool structureDirty = false;
    bool aabbsStale = false;
    bool shuttingDown = false;
    // Scratch lists, kept for their room: RebuildBody's colliders with objects of their own, and
    // RemoveBody's colliders that lose their body.
    std::vector<ColliderProxy3D*> followers;
    std::vector<ColliderProxy3D*> orphans;

    TriggerTracker triggers;
    // The step's solid contact points as reported (normal towards the first collider named), then
    // in the tracker's pair order as side A and as side B of each pair see them. Kept for their
    // room, and valid until the next step: the solid moments' contact spans point into them.
    std::vector<ContactPoint> reported;
    std::vector<ContactPoint> contactsA;
    std::vector<ContactPoint> contactsB;
};

}  // namespace engine
