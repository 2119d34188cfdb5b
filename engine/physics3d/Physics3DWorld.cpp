/*
 * Mirrors the engine's rigid bodies and colliders into a Bullet world, steps it, and answers ray
 * casts from it. Components register and get a proxy; later changes only take things apart and
 * mark proxies dirty, and Flush rebuilds the Bullet side before the next step or query. A step
 * polls the components for changes, flushes, pushes transforms in, simulates, pulls poses back
 * out, and last turns Bullet's contact manifolds into trigger and collision moments. Proxies of
 * stopped components are parked with their Bullet objects, so raw pointers between proxies, shapes
 * and objects have to be cut before whatever they point to goes.
 */
#include "engine/physics3d/Physics3DWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics3d/ExactRayHit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DRecords.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

// Bullet takes a mass of zero to mean a static object, so a mass of zero or less is raised to this
// before Bullet sees it.
constexpr float kMinimumMass = 1e-6f;
// Bodies slower than these (m/s, rad/s) for two seconds go to sleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

// Contacts with a triangle of a mesh collider get the normal of the surface, not of the
// triangle's edge, so that a body sliding over inner edges does not bounce off them. Bullet
// always puts the concave object second in a convex-concave manifold.
bool SmoothInternalEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int /*part0*/,
                         int /*index0*/, const btCollisionObjectWrapper* wrapper1, int part1, int index1) {
    // In a mesh's narrow phase the wrapper holds the one triangle being tested, not the whole
    // mesh. Other shapes have no edge data to adjust the contact by.
    if (wrapper1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrapper1, wrapper0, part1, index1);
    return false;
}

// A trigger pair is read from the points its narrow phase finds in this step alone. Bullet keeps
// a manifold's points from step to step and only measures them again along their normal, so a
// collider moved by code through a trigger, or out past its far face, would keep points that read
// as touching. Pairs the dispatcher skips (both objects asleep) keep theirs: nothing moved.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A pair tested for the first time has no algorithm yet, hence no points to clear. Solid pairs
    // keep theirs, because the solver starts from the impulses stored in them at the step before.
    if (pair.m_algorithm && (!object0->hasContactResponse() || !object1->hasContactResponse()) &&
        dispatcher.needsCollision(object0, object1)) {
        // The cast holds because this callback is installed only on Impl's own dispatcher, which
        // is of this type.
        btManifoldArray& manifolds = static_cast<TriggerAwareDispatcher&>(dispatcher).pairManifolds;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Builds the Collision from the side of `self`: `other` is what it touched, and the relative
// velocity is the other's less its own, both from before the solver ran. A collider falling at (0,
// -5, 0) onto a static floor gets (0, 0, 0) - (0, -5, 0) = (0, 5, 0).
void CallCollisionMoment(void* context, Component& receiver, TriggerMoment moment, Component& self, Component& other,
                         ContactRange contacts, bool sideA) {
    const auto& impl = *static_cast<const Physics3DWorld::Impl*>(context);
    Collision collision;
    collision.collider = static_cast<Collider3D*>(&other);
    collision.rigidbody = collision.collider->attachedRigidbody();
    collision.relativeVelocity = Physics3DWorld::Impl::StepVelocity(*collision.collider) -
                                 Physics3DWorld::Impl::StepVelocity(static_cast<Collider3D&>(self));
    // Both arrays hold the same points in the same order and differ in the sign of the normals, so
    // one range serves either side. Without points the span stays empty.
    if (contacts.count > 0)
        collision.contacts = std::span<const ContactPoint>(sideA ? impl.contactsA : impl.contactsB)
                                 .subspan(contacts.first, contacts.count);
    switch (moment) {
        case TriggerMoment::Enter:
            receiver.OnCollisionEnter(collision);
            break;
        case TriggerMoment::Stay:
            receiver.OnCollisionStay(collision);
            break;
        case TriggerMoment::Exit:
            receiver.OnCollisionExit(collision);
            break;
    }
}

void ArrangeContacts(void* context, std::span<const OrderedContact> order) {
    static_cast<Physics3DWorld::Impl*>(context)->ArrangeContacts(order);
}

// The functions the tracker calls back. CallCollisionMoment and ArrangeContacts cast `context` to
// Impl without a check, so the tracker must be given the Impl together with this table.
constexpr TriggerMessenger kMessenger{
    Moment::OnTriggerEnter,
    Moment::OnTriggerStay,
    Moment::OnTriggerExit,
    CallTriggerMoment<Collider3D, &Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit>,
    Moment::OnCollisionEnter,
    Moment::OnCollisionStay,
    Moment::OnCollisionExit,
    CallCollisionMoment,
    ArrangeContacts};

// Stopped components' proxies wait in an unordered list; each knows its place in it.
template <typename Proxy>
void Park(std::vector<std::unique_ptr<Proxy>>& list, std::unique_ptr<Proxy> proxy) {
    proxy->parkedAt = list.size();
    list.push_back(std::move(proxy));
}

// Takes a proxy out in constant time by moving the last entry into its place. With five entries
// and the proxy at 1, the entry at 4 moves to 1, gets parkedAt = 1, and four remain.
template <typename Proxy>
std::unique_ptr<Proxy> Unpark(std::vector<std::unique_ptr<Proxy>>& list, Proxy& proxy) {
    const std::size_t at = proxy.parkedAt;
    std::unique_ptr<Proxy> taken = std::move(list[at]);
    // A proxy that is itself last needs no move: its slot is already empty, and setting parkedAt
    // through it would dereference null.
    if (at + 1 != list.size()) {
        list[at] = std::move(list.back());
        list[at]->parkedAt = at;
    }
    list.pop_back();
    return taken;
}

btTransform PoseOf(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// Carries position and rotation only; a mesh's scale is baked into its vertices by RebuildShape.
btTransform ObjectPose(const Transform& transform) { return PoseOf(transform.position(), transform.rotation()); }

btTransform Offset(const Vector3& center) { return btTransform(btQuaternion::getIdentity(), ToBullet(center)); }

// The comparison is exact. A pose that is off by rounding fails it, and RebuildBody then keeps the
// small offset in a compound shape.
bool IsIdentity(const btTransform& pose) {
    return pose.getOrigin() == btVector3(0, 0, 0) && pose.getRotation() == btQuaternion::getIdentity();
}

// Bullet scales velocities by (1 - d)^dt per step; ours by 1 / (1 + drag * dt).
btScalar DampingFor(float drag, float step) {
    // Written as negations so that NaN also means no damping, and a step of zero never reaches the
    // division.
    if (!(drag > 0.0f) || !(step > 0.0f)) return 0;
    // Solves (1 - d)^step = perStep for d. A drag of 1 with a step of 0.02 gives perStep = 1 /
    // 1.02 = 0.980 and d = 1 - 0.980^50, about 0.628; over one step Bullet then scales by (1 -
    // 0.628)^0.02, which is 0.980 again.
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * step);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / step), 0.0, 1.0));
}

// Works in the shape's own space, so the tests need no rotation. The comparisons are strict: a
// point exactly on the surface counts as outside.
bool ShapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& worldPoint) {
    const btVector3 p = pose.invXform(worldPoint);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // btBoxShape stores its half extents less the collision margin; this getter adds the
            // margin back and so gives the size the box was made with.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) < half.x() && std::fabs(p.y()) < half.y() && std::fabs(p.z()) < half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length() < static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // Finds the nearest point of the capsule's core segment. With half height 0.5, radius
            // 0.5 and the y axis, p = (0, 0.8, 0.3) clamps to (0, 0.5, 0); the distance is about
            // 0.42, so p is inside.
            onAxis[axis] = std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (p - onAxis).length() < capsule.getRadius();
        }
        default:
            return false;  // surfaces have no inside
    }
}

// Closest hit that honours the query filter (each object's group is its layer's bit; triggers
// are the objects without contact response) and the rule that a ray starting inside a collider
// does not hit it.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter, const Physics3DWorld::Impl& impl)
        : ClosestRayResultCallback(from, to), filter(filter), impl(impl) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // GroupOf stored the layer's bit as a signed int. The cast back keeps the bit pattern,
        // including the one in the sign position.
        return filter.Accepts(static_cast<uint32_t>(proxy->m_collisionFilterGroup), !object->hasContactResponse());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a part of a compound, RayWalk puts the child index into m_triangleIndex; for a mesh,
        // Bullet puts the triangle there. A lone box, sphere or capsule brings no shape info and
        // gets -1.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy3D* proxy = impl.PartOf(result.m_collisionObject, index);
        // Returning the closest fraction unchanged turns a hit away and leaves the search as it
        // was.
        if (!proxy || !proxy->built.shape) return m_closestHitFraction;
        const btTransform pose = proxy->object ? proxy->object->getWorldTransform()
                                               : result.m_collisionObject->getWorldTransform() * proxy->local;
        if (ShapeContains(*proxy->built.shape, pose, m_rayFromWorld)) return m_closestHitFraction;
        // The earlier hit is overwritten without comparing distances. Callers must therefore pass
        // only hits no farther than the closest one so far, as Test does for exact shapes and
        // Bullet's ray test does for the rest.
        hit = proxy;
        // For a compound part the index is a child index, which must not reach the caller as a
        // triangle.
        triangle = proxy->desc.kind == ColliderShape::Kind::Mesh ? index : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    QueryFilter filter;
    const Physics3DWorld::Impl& impl;
    ColliderProxy3D* hit = nullptr;
    int triangle = -1;
};

// Walks the objects whose bounds the ray crosses and tests each against the ray: boxes, spheres
// and capsules (alone or as parts of a body's compound shape) by their equations, every other
// shape (triangle meshes) by Bullet's own ray test. The results go to `result`, which keeps the
// closest.
struct RayWalk final : btBroadphaseRayCallback {
    RayWalk(const btVector3& from, const btVector3& to, RayCallback& result) : from(from), to(to), result(result) {
        // Bullet's broadphase reads the three base members filled here: the inverse direction, the
        // sign for each axis, and the ray's length. `from` and `to` must differ, or there is no
        // direction to normalize.
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a large finite number instead of infinity,
            // since infinity times zero would put NaN into the box tests.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the ray's start, so the objects that follow are
        // passed over.
        if (result.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        Test(object, *object->getCollisionShape(), object->getWorldTransform(), -1);
        return true;
    }

    // `child` is the index of `shape` in the object's compound, or -1 when the shape is the
    // object's whole shape.
    void Test(const btCollisionObject* object, const btCollisionShape& shape, const btTransform& pose, int child) {
        if (HasExactRayHit(shape)) {
            btScalar fraction = 0;
            btVector3 normal;
            // The fraction runs from 0 at `from` to 1 at `to`. On a tie the shape tested later
            // replaces the earlier one.
            if (!ExactRayHit(shape, pose, from, to, fraction, normal) || fraction > result.m_closestHitFraction) return;
            btCollisionWorld::LocalShapeInfo info{-1, child};
            btCollisionWorld::LocalRayResult hit(object, child >= 0 ? &info : nullptr, normal, fraction);
            result.addSingleResult(hit, true);
        } else if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                Test(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
        } else {
            // No child index is handed on here, which is enough because RebuildBody never puts a
            // mesh into a compound. Bullet takes the back face flag from `result`.
            const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object), &shape, pose,
                                            result);
        }
    }

    btVector3 from, to;
    RayCallback& result;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The system

Physics3DWorld::Physics3DWorld() : impl_(std::make_unique<Impl>()) {
    // Impl reaches the layer matrix through this pointer and compares it with a component's
    // world_, so it is set before anything can register.
    impl_->owner = this;
    // Step overwrites this with the actual length. Until the first step, damping is worked out
    // from the world's fixed step, or from the field's default when there is no current world.
    if (World* world = World::CurrentOrNull()) impl_->stepLength = world->time().fixedDeltaTime;
    if (AssetDatabase* assets = World::FindSystem<AssetDatabase>())
        ApplySettings(assets->settings().physics);
    else
        gravity(PhysicsSettings{}.gravity);
}

Physics3DWorld::~Physics3DWorld() {
    impl_->shuttingDown = true;
    // The world's objects are gone before its systems; should a component still be registered,
    // it must not reach back into this world.
    for (auto& proxy : impl_->colliders) {
        // Only the components' pointers are cut here; the proxies themselves go with `impl_`
        // afterwards.
        proxy->collider->proxy_ = nullptr;
        proxy->collider->world_ = nullptr;
    }
    // A stopped component points to its proxy through parked_ rather than proxy_, so the parked
    // lists need their own pass.
    for (auto& proxy : impl_->parked) {
        proxy->collider->parked_ = nullptr;
        proxy->collider->world_ = nullptr;
    }
    for (auto& proxy : impl_->bodies) {
        proxy->rigidbody->proxy_ = nullptr;
        proxy->rigidbody->world_ = nullptr;
    }
    for (auto& proxy : impl_->parkedBodies) {
        proxy->rigidbody->parked_ = nullptr;
        proxy->rigidbody->world_ = nullptr;
    }
}

void Physics3DWorld::ApplySettings(const PhysicsSettings& settings) {
    gravity(settings.gravity);
    layerCollisionMatrix(settings.layerCollisionMatrix);
}

Vector3 Physics3DWorld::gravity() const { return FromBullet(impl_->gravity); }

// Bodies out of the world are left alone: they get the new value from ApplyBodySettings when
// RebuildBody puts them back.
void Physics3DWorld::gravity(const Vector3& value) {
    impl_->gravity = ToBullet(value);
    impl_->world.setGravity(impl_->gravity);
    // Bullet only hands the new gravity to awake bodies; sleeping ones would wake with the old.
    for (auto& body : impl_->bodies)
        if (body->inWorld && body->useGravity && !body->isKinematic) body->body->setGravity(impl_->gravity);
}

void Physics3DWorld::layerCollisionMatrix(const std::vector<int32_t>& rows) {
    // Bullet takes an object's group and mask when it is added to the world, so new rows count
    // only once Flush has added everything again.
    matrix_.Assign(rows);
    impl_->MarkEverythingDirty();
}

void Physics3DWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The rebuild touches each collider and body, so it is done only when the matrix call returns
    // true.
    if (matrix_.IgnoreLayerCollision(layer1, layer2, ignore)) impl_->MarkEverythingDirty();
}

bool Physics3DWorld::LayersCollide(int layer1, int layer2) const { return matrix_.LayersCollide(layer1, layer2); }

bool Physics3DWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit3D& hit, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit3D{};
    const Vector3 unit = direction.normalized();
    const float wanted = QueryFilter::RayReach(maxDistance, unit.sqrMagnitude() != 0.0f);
    // Leaves before PrepareQueries, so a ray that can hit nothing does not cause a rebuild.
    if (wanted == 0.0f) return false;
    // Must come before the bounds are read: pending colliders enter the broadphase here and stale
    // boxes are refreshed.
    impl_->PrepareQueries();
    // Nothing lies beyond the bounds of everything; a shorter ray keeps the float precision of
    // its hit fraction (an unlimited ray would otherwise be 1e6 long).
    btVector3 lowest, highest;
    impl_->broadphase.getBroadphaseAabb(lowest, highest);
    const btVector3 middle = (lowest + highest) * btScalar(0.5);
    // The distance to the middle of the bounds plus half their diagonal reaches past the farthest
    // corner. For bounds from (-10, -10, -10) to (10, 10, 10) and an origin of (0, 0, -30) this is
    // 30 + 17.3 + 1 = 48.3, and an unlimited ray is cut to that.
    const float reach = (ToBullet(origin) - middle).length() + (highest - middle).length() + 1.0f;
    const float length = std::min(wanted, reach);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayCallback callback(from, to, QueryFilter(layerMask, triggers, queriesHitTriggers_), *impl_);
    // Only Bullet's triangle test reads this flag, so it matters for meshes alone.
    callback.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    RayWalk walk(from, to, callback);
    impl_->broadphase.rayTest(from, to, walk);
    if (!callback.hasHit() || !callback.hit) return false;
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = FromBullet(callback.m_hitNormalWorld).normalized();
    // The fraction belongs to the shortened ray, so it is scaled by `length` and not by
    // `maxDistance`.
    hit.distance = callback.m_closestHitFraction * length;
    hit.collider = callback.hit->collider;
    hit.triangleIndex = callback.triangle;
    return true;
}

// Flush goes first because PushPoses skips whatever is not in the world yet. Passing false leaves
// targets set by move requests waiting for the next step, while plain transform changes go in now.
void Physics3DWorld::SyncTransforms() {
    impl_->PollChanges();
    impl_->Flush();
    impl_->PushPoses(false);
    impl_->aabbsStale = true;
}

void Physics3DWorld::OnFixedStep(float deltaTime) { impl_->Step(deltaTime); }

// From here on Step returns before it delivers moments, and unregistering a collider sends no
// exits.
void Physics3DWorld::OnWorldShutdown() { impl_->shuttingDown = true; }

std::size_t Physics3DWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t Physics3DWorld::bodyCount() const { return impl_->bodies.size(); }

// Counts touching points with the same tests as CollectTriggerPairs: both objects must respond to
// contacts and at least one must be dynamic.
std::size_t Physics3DWorld::solidContactPointCount() const {
    std::size_t points = 0;
    for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = impl_->dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) continue;
        // The comparison adds 1 for a point that touches or overlaps and 0 for one that is merely
        // within the contact margin.
        for (int p = 0; p < manifold->getNumContacts(); ++p) points += manifold->getContactPoint(p).getDistance() <= 0;
    }
    return points;
}

void Physics3DWorld::Register(Collider3D& collider) { impl_->AddCollider(collider); }
// The proxy is parked for a later start rather than destroyed; DropParked is what frees a parked
// one.
void Physics3DWorld::Unregister(Collider3D& collider) { impl_->RemoveCollider(collider, !impl_->shuttingDown, true); }
void Physics3DWorld::Register(Rigidbody3D& body) { impl_->AddBody(body); }
void Physics3DWorld::Unregister(Rigidbody3D& body) { impl_->RemoveBody(body, true); }

// ---------------------------------------------------------------------------------------------
// Bullet world and structure

Physics3DWorld::Impl::Impl() : triggers(kMessenger, this) {
    // This is a global of Bullet, shared by all its worlds in the process; the function keeps no
    // state, so setting it again changes nothing. Bullet calls it only when an object carries
    // CF_CUSTOM_MATERIAL_CALLBACK, which AddOwnObject sets for meshes with edge data.
    gContactAddedCallback = SmoothInternalEdges;
    world.setGravity(gravity);
    // Static colliders get their bounds refreshed when they move; only awake objects need it each step.
    world.setForceUpdateAllAabbs(false);
    dispatcher.setNearCallback(NearCallback);
    // Pairs whose bounds came apart are dropped at every step in which anything moved, all of
    // them rather than a tenth: a collider moved away by code would otherwise leave its pairs,
    // and their last contact points, in place for as long as nothing else moves.
    broadphase.m_cupdates = 100;
}

Physics3DWorld::Impl::~Impl() {
    // Every object leaves the world while the dispatcher and broadphase that track its pairs live.
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    // Going from the end keeps the index valid while removals shrink the array. The dynamics world
    // recognises rigid bodies here and removes them as such.
    for (int i = objects.size() - 1; i >= 0; --i) world.removeCollisionObject(objects[i]);
    colliders.clear();
    parked.clear();
    bodies.clear();
    parkedBodies.clear();
}

int Physics3DWorld::Impl::GroupOf(int layer) const { return static_cast<int>(LayerCollisionMatrix::Bit(layer)); }

// The row has a bit for each layer this one meets. Bullet's default filter lets a pair through
// only when the mask of either side contains the group of the other.
int Physics3DWorld::Impl::MaskOf(int layer) const { return static_cast<int>(owner->matrix_.Row(layer)); }

// Walks from the collider's own object upwards, so the nearest body wins. Null means that the
// collider is static.
BodyProxy3D* Physics3DWorld::Impl::ResolveBody(const Collider3D& collider) const {
    for (const Transform* at = collider.transform(); at; at = at->parent()) {
        for (std::size_t i = 0; i < at->gameObject()->ComponentCount(); ++i) {
            auto* rigidbody = dynamic_cast<Rigidbody3D*>(at->gameObject()->ComponentAt(i));
            // A stopped body has no proxy_ and is passed over, which lets its colliders go to the
            // next body up.
            if (rigidbody && rigidbody->IsAlive() && rigidbody->proxy_ && rigidbody->world_ == owner)
                return rigidbody->proxy_;
        }
    }
    return nullptr;
}

// A collider that starts again gets back the proxy it had, with its shape and Bullet object: a
// pooled object's collider then costs no allocation each time it comes back. Its shape is rebuilt
// only when its description changed meanwhile.
ColliderProxy3D* Physics3DWorld::Impl::AddCollider(Collider3D& collider) {
    std::unique_ptr<ColliderProxy3D> proxy;
    if (ColliderProxy3D* kept = collider.parked_) {
        proxy = Unpark(parked, *kept);
        collider.parked_ = nullptr;
    } else {
        proxy = std::make_unique<ColliderProxy3D>();
        proxy->collider = &collider;
        proxy->transform = collider.transform();
        proxy->id = collider.GetInstanceID();
    }
    ColliderProxy3D* added = proxy.get();
    colliders.push_back(std::move(proxy));
    collider.proxy_ = added;
    RefreshDescription(*added);
    Attach(*added, ResolveBody(collider));
    // Attach returns at once for a collider that had no body and gets none, so without this mark
    // Flush might not look at it.
    MarkDirty(*added);
    return added;
}

// Moves a collider from one body, or none, to another, or none. It only takes things apart and
// sets marks; Flush does the building, so several changes in a row cost one rebuild.
void Physics3DWorld::Impl::Attach(ColliderProxy3D& proxy, BodyProxy3D* body) {
    if (proxy.body == body) return;
    if (BodyProxy3D* old = proxy.body) {
        // The old body's shape may hold this collider's shape: take it apart now.
        TakeApart(*old);
        // A proxy whose `body` is set is in that body's list exactly once. The erase relies on it,
        // as erasing end() is undefined.
        old->colliders.erase(std::find(old->colliders.begin(), old->colliders.end(), &proxy));
        old->dirty = true;
    }
    // The collider may become a part of the new body's shape, and then it must not also stay in
    // the world as an object of its own.
    RemoveOwnObject(proxy);
    proxy.body = body;
    if (body) {
        TakeApart(*body);
        body->colliders.push_back(&proxy);
        body->dirty = true;
    }
    proxy.dirty = true;
    structureDirty = true;
}

void Physics3DWorld::Impl::RemoveCollider(Collider3D& collider, bool deliverExits, bool park) {
    ColliderProxy3D* proxy = collider.proxy_;
    if (!proxy) return;
    if (BodyProxy3D* body = proxy->body) {
        TakeApart(*body);
        body->colliders.erase(std::find(body->colliders.begin(), body->colliders.end(), proxy));
        body->dirty = true;
        structureDirty = true;
        proxy->body = nullptr;
    }
    RemoveOwnObject(*proxy);
    const auto at =
        std::find_if(colliders.begin(), colliders.end(), [proxy](const auto& p) { return p.get() == proxy; });
    if (park) {
        proxy->childIndex = -1;
        proxy->dirty = true;
        Park(parked, std::move(*at));
        collider.parked_ = proxy;
    }
    // After parking, this slot is an empty pointer and only closes up. Otherwise the erase
    // destroys the proxy, and `proxy` must not be used below.
    colliders.erase(at);
    collider.proxy_ = nullptr;
    // Last, with the books straight: the moments this sends may change the world again.
    triggers.EndPairsOf(collider, deliverExits);
}

void Physics3DWorld::Impl::DropParked(Collider3D& collider) {
    if (ColliderProxy3D* proxy = collider.parked_) {
        collider.parked_ = nullptr;
        // The returned pointer is dropped at once, which destroys the proxy with its shape and
        // Bullet object.
        Unpark(parked, *proxy);
    }
}

void Physics3DWorld::Impl::DropParked(Rigidbody3D& rigidbody) {
    if (BodyProxy3D* proxy = rigidbody.parked_) {
        rigidbody.parked_ = nullptr;
        Unpark(parkedBodies, *proxy);
    }
}

// A body that starts again gets back its proxy, with a Bullet body made anew in the old one's
// storage: it starts exactly as a new body would, without an allocation.
BodyProxy3D* Physics3DWorld::Impl::AddBody(Rigidbody3D& rigidbody) {
    std::unique_ptr<BodyProxy3D> proxy;
    if (BodyProxy3D* kept = rigidbody.parked_) {
        proxy = Unpark(parkedBodies, *kept);
        rigidbody.parked_ = nullptr;
    } else {
        proxy = std::make_unique<BodyProxy3D>();
        proxy->rigidbody = &rigidbody;
        proxy->transform = rigidbody.transform();
        proxy->id = rigidbody.GetInstanceID();
    }
    BodyProxy3D* added = proxy.get();
    // No motion state is given, because PushPoses and PullPoses carry the poses themselves. The
    // empty shape stands in until RebuildBody picks the real one.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rigidbody.mass, kMinimumMass), nullptr, &added->empty);
    if (btRigidBody* old = added->body.get()) {
        // RemoveBody took this body out of the world, so Bullet no longer tracks it. The new body
        // is built at the same address, so the unique_ptr goes on owning it unchanged.
        old->~btRigidBody();
        ::new (static_cast<void*>(old)) btRigidBody(info);
    } else {
        added->body = std::make_unique<btRigidBody>(info);
    }
    added->body->setUserPointer(added);
    added->body->setUserIndex(kBodyProxy);
    added->body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    added->body->setWorldTransform(ObjectPose(*rigidbody.transform()));
    // Bullet works out a kinematic body's velocity from the difference between these two
    // transforms. Left at the default, it would read as a leap from the origin.
    added->body->setInterpolationWorldTransform(added->body->getWorldTransform());
    // RemoveBody leaves the velocities in these two fields, and here they go back into Bullet.
    added->body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    added->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    bodies.push_back(std::move(proxy));
    // Set before the colliders are claimed, since ResolveBody only finds bodies that have a proxy.
    rigidbody.proxy_ = added;
    structureDirty = true;

    // Colliders on this object and below now belong to it, unless a nearer body claims them.
    auto claim = [&](auto& self, Transform* at) -> void {
        GameObject* object = at->gameObject();
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            auto* collider = dynamic_cast<Collider3D*>(object->ComponentAt(i));
            if (collider && collider->proxy_ && collider->world_ == owner)
                Attach(*collider->proxy_, ResolveBody(*collider));
        }
        // Also descends below objects with a registered body of their own. There ResolveBody
        // returns that nearer body, and Attach has nothing to change.
        for (std::size_t i = 0; i < at->childCount(); ++i) self(self, at->GetChild(i));
    };
    claim(claim, rigidbody.transform());
    return added;
}

void Physics3DWorld::Impl::RemoveBody(Rigidbody3D& rigidbody, bool park) {
    BodyProxy3D* proxy = rigidbody.proxy_;
    if (!proxy) return;
    rigidbody.velocity_ = FromBullet(proxy->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(proxy->body->getAngularVelocity());
    TakeApart(*proxy);
    // Cleared before the colliders look for a new body, or ResolveBody would find this one again.
    rigidbody.proxy_ = nullptr;
    // Its colliders go to the next body up, or become static.
    orphans.assign(proxy->colliders.begin(), proxy->colliders.end());
    for (ColliderProxy3D* collider : orphans) {
        RemoveOwnObject(*collider);
        // Cut here so that Attach does not treat this proxy as the old body and reach into it
        // after it has left the list.
        collider->body = nullptr;
        collider->dirty = true;
    }
    proxy->colliders.clear();
    const auto at = std::find_if(bodies.begin(), bodies.end(), [proxy](const auto& p) { return p.get() == proxy; });
    if (park) {
        // Move requests that no step has carried out are dropped, so they do not fire when the
        // body starts again.
        proxy->hasMovePosition = proxy->hasMoveRotation = false;
        proxy->dirty = true;
        Park(parkedBodies, std::move(*at));
        rigidbody.parked_ = proxy;
    }
    bodies.erase(at);
    // When there is no body further up, Attach returns at once and the collider keeps the dirty
    // mark set above, by which Flush rebuilds it as static.
    for (ColliderProxy3D* collider : orphans) Attach(*collider, ResolveBody(*collider->collider));
    structureDirty = true;
}

// A collider of a body is rebuilt together with the whole body, so the mark goes there; only a
// static one is rebuilt alone.
void Physics3DWorld::Impl::MarkDirty(ColliderProxy3D& proxy) {
    if (proxy.body)
        proxy.body->dirty = true;
    else
        proxy.dirty = true;
    structureDirty = true;
}

void Physics3DWorld::Impl::MarkEverythingDirty() {
    for (auto& body : bodies) body->dirty = true;
    for (auto& collider : colliders) collider->dirty = true;
    structureDirty = true;
}

// Compares the components with what their proxies last applied, since fields such as isTrigger or
// mass can be set without a call into this world.
void Physics3DWorld::Impl::PollChanges() {
    for (auto& proxy : colliders) {
        const Collider3D& collider = *proxy->collider;
        if (proxy->isTrigger != collider.isTrigger || proxy->layer != collider.gameObject()->layer() ||
            !collider.DescribeShape().SameAs(proxy->desc))
            MarkDirty(*proxy);
    }
    for (auto& body : bodies) {
        const Rigidbody3D& rigidbody = *body->rigidbody;
        // These two need the body taken out and added again. Other settings can be changed in
        // place, and a dirty body gets them from RebuildBody anyway.
        if (body->isKinematic != rigidbody.isKinematic || body->layer != rigidbody.gameObject()->layer()) {
            body->dirty = true;
            structureDirty = true;
        } else if (!body->dirty) {
            ApplyBodySettings(*body, false);
        }
    }
}

void Physics3DWorld::Impl::Flush() {
    if (!structureDirty) return;
    structureDirty = false;
    // Take every changing body apart before any shape is rebuilt: no Bullet object may keep a
    // shape that is about to go.
    for (auto& body : bodies)
        if (body->dirty) TakeApart(*body);
    for (auto& body : bodies)
        if (body->dirty) RebuildBody(*body);
    for (auto& collider : colliders)
        if (!collider->body && collider->dirty) RebuildStatic(*collider);
    aabbsStale = true;
}

// Leaves the body out of the world with the empty shape and no parts. Its colliders stay attached
// and keep their own shapes, and calling this again on such a body does no harm.
void Physics3DWorld::Impl::TakeApart(BodyProxy3D& body) {
    if (body.inWorld) {
        world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    // Swapped before the compound is freed, so the body never points to a shape that is gone. The
    // compound does not own its child shapes; those stay with the colliders.
    body.body->setCollisionShape(&body.empty);
    body.compound.reset();
    body.parts.clear();
    body.single = nullptr;
    for (ColliderProxy3D* collider : body.colliders) {
        collider->childIndex = -1;
        RemoveOwnObject(*collider);
    }
    body.dirty = true;
    structureDirty = true;
}

// RebuildShape frees the old shape, so callers must first have taken out of the world whatever
// uses it.
void Physics3DWorld::Impl::RefreshDescription(ColliderProxy3D& proxy) {
    proxy.isTrigger = proxy.collider->isTrigger;
    proxy.layer = proxy.collider->gameObject()->layer();
    const ColliderShape desc = proxy.collider->DescribeShape();
    // `builtOnce` covers the first call, when a description equal to the default one would pass
    // for already built.
    if (!proxy.builtOnce || !desc.SameAs(proxy.desc)) {
        proxy.desc = desc;
        RebuildShape(proxy);
    }
}

// Leaves `shape` null when there is nothing to build from or the mesh cannot be used. The collider
// stays registered then, but gets no place in the Bullet world.
void Physics3DWorld::Impl::RebuildShape(ColliderProxy3D& proxy) {
    BuiltShape& built = proxy.built;
    built.Reset();
    proxy.builtOnce = true;
    const ColliderShape& desc = proxy.desc;
    switch (desc.kind) {
        case ColliderShape::Kind::None:
            return;
        case ColliderShape::Kind::Box:
            built.shape = std::make_unique<btBoxShape>(ToBullet(desc.halfExtents));
            return;
        case ColliderShape::Kind::Sphere:
            built.shape = std::make_unique<btSphereShape>(desc.radius);
            return;
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule height is the distance between the centres of its two round ends.
            // Height 2 and radius 0.5 give 1; height 0.8 and radius 0.5 would give -0.2, which
            // becomes 0 and leaves a sphere.
            const float between = std::max(desc.height - 2.0f * desc.radius, 0.0f);
            if (desc.direction == 0)
                built.shape = std::make_unique<btCapsuleShapeX>(desc.radius, between);
            else if (desc.direction == 2)
                built.shape = std::make_unique<btCapsuleShapeZ>(desc.radius, between);
            else
                built.shape = std::make_unique<btCapsuleShape>(desc.radius, between);
            return;
        }
        case ColliderShape::Kind::Mesh: {
            const Mesh* mesh = desc.mesh;
            if (!mesh) return;
            std::string why;
            if (!mesh->IsValidSurface(why)) {
                Log::Error("The mesh collider of '{}' cannot use the mesh '{}': {}",
                           proxy.collider->gameObject()->name(), mesh->name(), why);
                return;
            }
            built.vertices.reserve(mesh->vertices.size() * 3);
            for (const Vector3& vertex : mesh->vertices) {
                const Vector3 scaled = Vector3::Scale(vertex, desc.scale);
                built.vertices.insert(built.vertices.end(), {scaled.x, scaled.y, scaled.z});
            }
            // A copy, because the winding may change below: with a scale of (-1, 1, 1) the product
            // is -1, and the triangle (0, 1, 2) becomes (0, 2, 1).
            built.indices.assign(mesh->triangles.begin(), mesh->triangles.end());
            // A mirroring scale turns the triangles over; turn them back so their fronts stay fronts.
            if (desc.scale.x * desc.scale.y * desc.scale.z < 0.0f)
                for (std::size_t t = 0; t + 2 < built.indices.size(); t += 3)
                    std::swap(built.indices[t + 1], built.indices[t + 2]);
            // Bullet reads both vectors through these pointers for as long as the shape lives, so
            // neither may change size until Reset has dropped the shape.
            built.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(built.indices.size() / 3), built.indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(mesh->vertices.size()), built.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(built.meshInterface.get(), true);
            built.edgeInfo = std::make_unique<btTriangleInfoMap>();
            // This also makes the shape point to the map, from which SmoothInternalEdges gets its
            // edge data, so the map has to outlive the shape.
            btGenerateInternalEdgeInfo(shape.get(), built.edgeInfo.get());
            built.shape = std::move(shape);
            return;
        }
    }
}

// Takes the object out of the world but keeps it allocated for AddOwnObject to use again;
// `inWorld` tells whether it takes part.
void Physics3DWorld::Impl::RemoveOwnObject(ColliderProxy3D& proxy) {
    if (!proxy.object) return;
    if (proxy.inWorld) world.removeCollisionObject(proxy.object.get());
    proxy.inWorld = false;
    // Undone now, since the objects named in `ignoring` may be destroyed while this one lives on.
    for (const btCollisionObject* other : proxy.ignoring) proxy.object->setIgnoreCollisionCheck(other, false);
    proxy.ignoring.clear();
}

void Physics3DWorld::Impl::AddOwnObject(ColliderProxy3D& proxy, int flags, const btTransform& pose, int activation) {
    if (!proxy.object) {
        proxy.object = std::make_unique<btCollisionObject>();
        // The address stays good while the proxy is parked and brought back, because only the
        // unique_ptr moves between the lists.
        proxy.object->setUserPointer(&proxy);
        proxy.object->setUserIndex(kColliderProxy);
    }
    btCollisionObject& object = *proxy.object;
    object.setCollisionShape(proxy.built.shape.get());
    if (proxy.built.edgeInfo) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object.setCollisionFlags(flags);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    world.addCollisionObject(&object, GroupOf(proxy.layer), MaskOf(proxy.layer));
    // Forced, because setActivationState will not leave DISABLE_DEACTIVATION, and a reused object
    // may have ridden on a body before it became static.
    object.forceActivationState(activation);
    proxy.inWorld = true;
}

// Expects a body fresh from TakeApart: out of the world, with `parts` empty, as colliders are only
// appended to it here.
void Physics3DWorld::Impl::RebuildBody(BodyProxy3D& proxy) {
    Rigidbody3D& rigidbody = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    const bool kinematic = rigidbody.isKinematic;
    const btTransform bodyPose = ObjectPose(*rigidbody.transform());
    const btTransform toBody = bodyPose.inverse();

    followers.clear();
    for (ColliderProxy3D* collider : proxy.colliders) {
        RefreshDescription(*collider);
        collider->dirty = false;
        // On the body's own object the pose is exact, so that a lone centred collider can be the
        // body's whole shape.
        const Transform* at = collider->collider->transform();
        // For an unrotated body at (0, 1, 0) and a collider on a child at (0, 3, 0) with its
        // centre at (0, 0.5, 0), the local offset is (0, 2.5, 0).
        collider->local = at == rigidbody.transform() ? Offset(collider->desc.center)
                                                      : toBody * ObjectPose(*at) * Offset(collider->desc.center);
        // A collider without a shape stays attached, so that a later change of its description is
        // still noticed and rebuilds the body.
        if (!collider->built.shape) continue;
        // Triggers need a response flag of their own, and triangle meshes cannot take part in a
        // body's motion: both ride along as objects of their own.
        if (collider->isTrigger || collider->desc.kind == ColliderShape::Kind::Mesh) {
            if (!collider->isTrigger && !kinematic)
                Log::Warning(
                    "The mesh collider of '{}' is on a body that is not kinematic: it pushes other bodies but "
                    "does not move its own",
                    collider->collider->gameObject()->name());
            followers.push_back(collider);
        } else {
            proxy.parts.push_back(collider);
        }
    }

    btCollisionShape* shape = &proxy.empty;
    // A single part at the body's own pose serves as the shape directly. With any offset it needs
    // a compound, since a Bullet body has no separate pose for its shape.
    if (proxy.parts.size() == 1 && IsIdentity(proxy.parts.front()->local)) {
        proxy.single = proxy.parts.front();
        shape = proxy.single->built.shape.get();
    } else if (!proxy.parts.empty()) {
        proxy.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(proxy.parts.size()));
        // Child i must be parts[i]: PartOf turns the child index of a contact or ray hit back into
        // a collider by this order.
        for (std::size_t i = 0; i < proxy.parts.size(); ++i) {
            proxy.compound->addChildShape(proxy.parts[i]->local, proxy.parts[i]->built.shape.get());
            proxy.parts[i]->childIndex = static_cast<int>(i);
        }
        shape = proxy.compound.get();
    }
    body.setCollisionShape(shape);

    // setMassProps marks a body of zero mass as static, so one that was kinematic still carries
    // that flag. Both flags go before the new state is set.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Set before ApplyBodySettings, which chooses by this field between a real mass and zero.
    proxy.isKinematic = kinematic;
    proxy.layer = rigidbody.gameObject()->layer();
    proxy.mass = -1.0f;  // forces the mass and inertia below
    ApplyBodySettings(proxy, true);
    body.setCenterOfMassTransform(bodyPose);
    // Recorded so that the next PushPoses does not take the pose set here for a move by code.
    proxy.pushed.Set(rigidbody.transform()->position(), rigidbody.transform()->rotation());

    // A body without parts gets a mask of 0 and collides with nothing. Parts are filtered by the
    // body's layer, while followers are added with the layer of their own object.
    world.addRigidBody(&body, GroupOf(proxy.layer), proxy.parts.empty() ? 0 : MaskOf(proxy.layer));
    proxy.inWorld = true;
    // Gravity and its flag only stick once the body is in the world.
    ApplyBodySettings(proxy, true);
    // A kinematic body is kept from falling asleep, so that the steps go on following its moves.
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.activate(true);
    proxy.wasActive = true;

    for (ColliderProxy3D* follower : followers) {
        // Kinematic objects push dynamic bodies without being pushed; UpdateFollowers moves them
        // along with the body.
        int followerFlags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (follower->isTrigger) followerFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        AddOwnObject(*follower, followerFlags, bodyPose * follower->local, DISABLE_DEACTIVATION);
    }
    // A body's own colliders never touch each other.
    for (ColliderProxy3D* follower : followers) {
        // Marking one side is enough, because Bullet asks both objects of a pair. The note in
        // `ignoring` lets RemoveOwnObject undo it.
        follower->object->setIgnoreCollisionCheck(&body, true);
        follower->ignoring.push_back(&body);
        for (ColliderProxy3D* other : followers) {
            if (other == follower) continue;
            follower->object->setIgnoreCollisionCheck(other->object.get(), true);
            follower->ignoring.push_back(other->object.get());
        }
    }
    proxy.dirty = false;
}

void Physics3DWorld::Impl::RebuildStatic(ColliderProxy3D& proxy) {
    // Goes before the refresh, which may free the shape this object uses.
    RemoveOwnObject(proxy);
    RefreshDescription(proxy);
    proxy.dirty = false;
    proxy.childIndex = -1;
    const Transform& transform = *proxy.collider->transform();
    proxy.pushed.Set(transform.position(), transform.rotation());
    proxy.local = Offset(proxy.desc.center);
    if (!proxy.built.shape) return;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Asleep, as Bullet keeps static bodies: static pairs are never tested against each other.
    AddOwnObject(proxy, flags, PoseOf(proxy.pushed.position, proxy.pushed.rotation) * proxy.local, ISLAND_SLEEPING);
}

// Without `force` only settings that differ from the last applied ones reach Bullet, which keeps
// the check at each step cheap.
void Physics3DWorld::Impl::ApplyBodySettings(BodyProxy3D& proxy, bool force) {
    const Rigidbody3D& rigidbody = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    if (!proxy.isKinematic && (force || proxy.mass != rigidbody.mass)) {
        const btScalar mass = std::max(rigidbody.mass, kMinimumMass);
        btVector3 inertia(0, 0, 0);
        // btEmptyShape cannot work out an inertia. Zero stays, which Bullet treats as infinite, so
        // torques do not turn a body that has no solid parts.
        if (body.getCollisionShape() != &proxy.empty) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        // Keeps the value as set, not the raised one; otherwise a mass of 0 would differ from it
        // at each poll and be applied again.
        proxy.mass = rigidbody.mass;
    } else if (proxy.isKinematic && force) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.updateInertiaTensor();
        proxy.mass = rigidbody.mass;
    }
    // The damping value depends on the step length as well as on the drag, so a step of another
    // length means working it out anew.
    if (force || proxy.drag != rigidbody.drag || proxy.angularDrag != rigidbody.angularDrag ||
        proxy.dampingStep != stepLength) {
        body.setDamping(DampingFor(rigidbody.drag, stepLength), DampingFor(rigidbody.angularDrag, stepLength));
        proxy.drag = rigidbody.drag;
        proxy.angularDrag = rigidbody.angularDrag;
        proxy.dampingStep = stepLength;
    }
    if (force || proxy.useGravity != rigidbody.useGravity) {
        // The flag keeps the world from handing its gravity to this body, both when gravity
        // changes and when the body is added.
        body.setFlags(rigidbody.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                           : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rigidbody.useGravity ? gravity : btVector3(0, 0, 0));
        proxy.useGravity = rigidbody.useGravity;
    }
    if (force || proxy.constraints != rigidbody.constraints) {
        const RigidbodyConstraints c = rigidbody.constraints;
        const btVector3 linear(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                               HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                               HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
        const btVector3 angular(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
        body.setLinearFactor(linear);
        body.setAngularFactor(angular);
        // The factors only scale what is applied from now on, so speed already there on a frozen
        // axis is removed here. Freezing position Y turns (3, -2, 0) into (3, 0, 0).
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
        proxy.constraints = c;
    }
}

// ---------------------------------------------------------------------------------------------
// Poses

void Physics3DWorld::Impl::PushPoses(bool applyMoves) {
    for (auto& proxy : colliders) {
        // Colliders of a body are moved through the body, by its compound shape or by
        // UpdateFollowers.
        if (proxy->body || !proxy->inWorld) continue;
        const Transform& transform = *proxy->transform;
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        if (proxy->pushed.Matches(position, rotation)) continue;
        proxy->pushed.Set(position, rotation);
        proxy->object->setWorldTransform(PoseOf(position, rotation) * proxy->local);
        world.updateSingleAabb(proxy->object.get());
    }
    for (auto& proxy : bodies) {
        if (!proxy->inWorld) continue;
        const Transform& transform = *proxy->transform;
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        const bool moved = !proxy->pushed.Matches(position, rotation);
        const bool moving = applyMoves && (proxy->hasMovePosition || proxy->hasMoveRotation);
        if (!moved && !moving) continue;
        // Records what the transform says, not the target of a move; PullPoses sets it again once
        // the step has carried the move out.
        proxy->pushed.Set(position, rotation);
        // Position and rotation are chosen separately: with only a move position set, the rotation
        // still comes from the transform.
        const Vector3 targetPosition = moving && proxy->hasMovePosition ? proxy->movePosition : position;
        const Quaternion targetRotation = moving && proxy->hasMoveRotation ? proxy->moveRotation : rotation;
        if (proxy->isKinematic) {
            // Bullet derives the kinematic body's velocity from this move over the step.
            proxy->body->setWorldTransform(PoseOf(targetPosition, targetRotation));
            UpdateFollowers(*proxy);
        } else {
            Teleport(*proxy, targetPosition, targetRotation);
        }
    }
}

void Physics3DWorld::Impl::Teleport(BodyProxy3D& proxy, const Vector3& position, const Quaternion& rotation) {
    proxy.body->setCenterOfMassTransform(PoseOf(position, rotation));
    // A sleeping body would otherwise hang at its new place instead of falling or reacting to what
    // is there.
    proxy.body->activate(true);
    if (proxy.inWorld) world.updateSingleAabb(proxy.body.get());
    UpdateFollowers(proxy);
}

void Physics3DWorld::Impl::UpdateFollowers(BodyProxy3D& proxy) {
    const btTransform& pose = proxy.body->getWorldTransform();
    for (ColliderProxy3D* collider : proxy.colliders) {
        // Parts of the body's own shape are not in the world by themselves and are skipped; the
        // body's pose already carries them.
        if (!collider->inWorld) continue;
        collider->object->setWorldTransform(pose * collider->local);
        world.updateSingleAabb(collider->object.get());
    }
}

void Physics3DWorld::Impl::PullPoses() {
    for (auto& proxy : bodies) {
        if (!proxy->inWorld) continue;
        Transform& transform = *proxy->transform;
        const bool moved = proxy->hasMovePosition || proxy->hasMoveRotation;
        proxy->hasMovePosition = proxy->hasMoveRotation = false;
        const bool active = proxy->body->isActive();
        // A kinematic body's transform belongs to the code that sets it and is written only after
        // a move request. A dynamic one is read while awake, and once more after the step in which
        // it fell asleep, so its final pose is not lost.
        if (proxy->isKinematic ? moved : (active || proxy->wasActive)) {
            const btTransform& pose = proxy->body->getWorldTransform();
            transform.position(FromBullet(pose.getOrigin()));
            transform.rotation(FromBullet(pose.getRotation()));
            // What the transform reports back, so that only a later change by code counts as a move.
            proxy->pushed.Set(transform.position(), transform.rotation());
            // The world refreshes bounds for awake objects only, so a body that has just fallen
            // asleep needs its own refresh.
            if (!active) world.updateSingleAabb(proxy->body.get());
            UpdateFollowers(*proxy);
        }
        proxy->wasActive = active;
    }
}

void Physics3DWorld::Impl::PrepareQueries() {
    // Flush may mark the bounds stale, so it has to run before they are looked at.
    Flush();
    if (aabbsStale) {
        world.updateAabbs();
        aabbsStale = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Step, triggers and solid contacts

void Physics3DWorld::Impl::Step(float deltaTime) {
    // Turns away zero, negative and NaN lengths alike.
    if (!(deltaTime > 0.0f)) return;
    // Stored before PollChanges, which works out damping from it.
    stepLength = deltaTime;
    PollChanges();
    Flush();
    PushPoses(true);
    // What the solver has not changed yet, so that a landing's enter tells how fast it came down.
    for (auto& body : bodies) body->stepVelocity = FromBullet(body->body->getLinearVelocity());
    // With zero substeps allowed Bullet advances once by exactly `deltaTime`, instead of saving up
    // time for fixed steps of its own.
    world.stepSimulation(deltaTime, 0, deltaTime);
    PullPoses();
    aabbsStale = true;
    if (shuttingDown) return;
    CollectTriggerPairs();
    // Delivered after all manifolds have been read, since the receivers may add or remove
    // colliders and bodies.
    triggers.DeliverStep();
}

ColliderProxy3D* Physics3DWorld::Impl::PartOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderProxy) return static_cast<ColliderProxy3D*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyProxy) return nullptr;
    const auto* body = static_cast<const BodyProxy3D*>(object->getUserPointer());
    // A body with a single bare shape needs no index, and contacts or hits on it may carry -1.
    if (body->single) return body->single;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->parts.size())
        return body->parts[static_cast<std::size_t>(childIndex)];
    return nullptr;
}

// Trigger pairs from manifolds with an object without contact response; solid pairs from the
// others, where a dynamic body takes part (Bullet keeps manifolds of kinematic objects and static
// ones too, which never push each other). A solid pair's points are gathered only when someone
// listens on either object; each point goes to the tracker with its normal towards collider a.
void Physics3DWorld::Impl::CollectTriggerPairs() {
    triggers.BeginStep();
    reported.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const bool solid = object0->hasContactResponse() && object1->hasContactResponse();
        if (solid && object0->isStaticOrKinematicObject() && object1->isStaticOrKinematicObject()) continue;
        // With no compound on either side, all points of the manifold belong to the same two
        // colliders, so the first touching point settles a trigger pair or an unheard one.
        const bool oneShape = object0->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE &&
                              object1->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE;
        // The last pair looked at and whether it is heard, so that a manifold asks once per pair.
        const ColliderProxy3D* lastA = nullptr;
        const ColliderProxy3D* lastB = nullptr;
        bool heard = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Points kept within the contact margin are near, not touching.
            if (point.getDistance() > 0) continue;
            ColliderProxy3D* a = PartOf(object0, point.m_index0);
            ColliderProxy3D* b = PartOf(object1, point.m_index1);
            if (!a || !b || a == b) continue;
            if (!solid) {
                // The last argument tells whether at least one of the two belongs to a rigid body.
                if (!TriggerTracker::IsTriggerPair(a->isTrigger, b->isTrigger, a->body || b->body)) continue;
                triggers.Touching(*a->collider, a->id, *b->collider, b->id);
                if (oneShape) break;
                continue;
            }
            if (a != lastA || b != lastB) {
                lastA = a;
                lastB = b;
                heard = TriggerTracker::IsSolidPair(a->isTrigger, b->isTrigger, true) &&
                        triggers.HearsSolid(*a->collider, *b->collider);
            }
            if (!heard) {
                if (oneShape) break;
                continue;
            }
            const Vector3 onA = FromBullet(point.getPositionWorldOnA());
            const Vector3 onB = FromBullet(point.getPositionWorldOnB());
            // The index is the size before the push, so this call has to stay ahead of the
            // push_back below.
            triggers.TouchingSolid(*a->collider, a->id, *b->collider, b->id, static_cast<uint32_t>(reported.size()));
            // The position is halfway between the two surfaces: with y = -0.02 on one and 0 on the
            // other, the contact lies at -0.01.
            reported.push_back({(onA + onB) * 0.5f, FromBullet(point.m_normalWorldOnB), point.getDistance()});
        }
    }
}

// A collider without a proxy counts as standing still. That includes one being removed, whose
// proxy_ is cleared before its exits are sent.
Vector3 Physics3DWorld::Impl::StepVelocity(const Collider3D& collider) {
    return collider.proxy_ && collider.proxy_->body ? collider.proxy_->body->stepVelocity : Vector3::zero();
}

// Copies the reported points into the tracker's order, once for each side. With `turn` set, a
// reported normal of (0, 1, 0) becomes (0, -1, 0) for side A and (0, 1, 0) for side B.
void Physics3DWorld::Impl::ArrangeContacts(std::span<const OrderedContact> order) {
    contactsA.resize(order.size());
    contactsB.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        ContactPoint point = reported[order[k].index];
        if (order[k].turn) point.normal = -point.normal;
        contactsA[k] = point;
        point.normal = -point.normal;
        contactsB[k] = point;
    }
}

}  // namespace engine
