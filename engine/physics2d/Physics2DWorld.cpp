/*
 * Runs the 2D simulation on a Box2D world and keeps it in line with the scene's transforms.
 * Colliders and bodies register here; a fixed step then pushes changed settings and poses into
 * Box2D, runs the solver, pulls moved poses back, gathers the touching pairs and lets the tracker
 * deliver their moments. Impl holds the Box2D world and also serves as its contact filter and
 * listener, so the solver's callbacks and the step share one list of one-way pairs. Fixtures lead
 * back to their Collider2D through their user data. Bodies and colliders may start or stop only
 * while the solver is not running.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PushedPose.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Outlines thinner than this have no area for the solver to work with; they are widened to it.
constexpr float kMinExtent = 0.001f;
// A dynamic body asked for less mass than this gets this much. Box2D would turn a mass of zero or
// less into 1.
constexpr float kMinMass = 1e-4f;
// Beyond this length a ray's fraction is too coarse for an exact point: the hit is cast again
// with a ray that just reaches it.
constexpr float kRefineRayLength = 1000.0f;
// A collider meeting a one-way collider counts as moving away from its surface above this speed
// (m/s); below it the solver's rounding in resting and sliding contacts does not turn them over.
constexpr float kOneWayLeavingSpeed = 0.01f;

// Declared ahead because the messenger table below needs their addresses, while their bodies need
// the complete Impl.
void CallCollisionMoment(void* context, Component& receiver, TriggerMoment moment, Component& self, Component& other,
                         ContactRange contacts, bool sideA);
void ArrangeContacts(void* context, std::span<const OrderedContact> order);

constexpr TriggerMessenger kMessenger{Moment::OnTriggerEnter2D,
                                      Moment::OnTriggerStay2D,
                                      Moment::OnTriggerExit2D,
                                      CallTriggerMoment<Collider2D, &Component::OnTriggerEnter2D,
                                                        &Component::OnTriggerStay2D, &Component::OnTriggerExit2D>,
                                      Moment::OnCollisionEnter2D,
                                      Moment::OnCollisionStay2D,
                                      Moment::OnCollisionExit2D,
                                      CallCollisionMoment,
                                      ArrangeContacts};

// Relies on CreateFixtures having stored the collider's address in the user data. The collider
// must therefore outlive its fixtures, which ~Collider2D sees to.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }

// Dynamic leaves the switch and shares the final return, so a value outside the enum also becomes
// a dynamic body.
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Flattens a world pose into the XY plane: Z is dropped and only the turn of the X axis within the
// plane is kept. A position of (2, 3, 5) turned 90 degrees about Z gives (2, 3) and an angle of
// pi/2.
b2Transform PoseOf(const Transform& transform) {
    const Vector3 p = transform.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(Physics2DWorld::AngleOf(transform.rotation())));
}

// Reads the object's layer as it is now, not appliedLayer_, so a query sees a layer change at once
// while contacts wait for the next step.
bool Accepts(const QueryFilter& filter, b2Fixture& fixture) {
    return filter.Accepts(LayerCollisionMatrix::Bit(ColliderOf(&fixture)->gameObject()->layer()), fixture.IsSensor());
}

}  // namespace

// Box2D keeps a plain pointer to this object as its filter and listener, and the tracker keeps one
// as its context, so an Impl must not move; the world holds it on the heap for its whole life.
struct Physics2DWorld::Impl final : b2ContactFilter, b2ContactListener {
    explicit Impl(const PhysicsSettings& settings) : world(b2Vec2(settings.gravity2D.x, settings.gravity2D.y)) {
        matrix.Assign(settings.layerCollisionMatrix);
        world.SetContactFilter(this);
        world.SetContactListener(this);
    }

    // Replaces Box2D's own category and mask test with the layer matrix. It uses the applied
    // layers, which PushTransforms updates together with a Refilter, so that existing contacts are
    // judged again whenever the answer may have changed.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return matrix.Collide(ColliderOf(a)->appliedLayer_, ColliderOf(b)->appliedLayer_);
    }

    // --- bodies and fixtures ---

    Rigidbody2D* BodyFor(const Collider2D& collider) const {
        // Starts at the collider's own object and goes up to the root. A Rigidbody2D that has no
        // Box2D body, because it has not started or has stopped, is passed over, and one further
        // up may take the collider instead.
        for (Transform* at = collider.transform(); at; at = at->parent()) {
            auto* body = at->gameObject()->GetComponent<Rigidbody2D>();
            if (body && body->body_) return body;
        }
        return nullptr;
    }

    // Finds the collider's body, or makes a static one, and builds its fixtures there. It also
    // records the shape key, scale and surface they were built from, which PushTransforms compares
    // at each step. The collider must have no fixtures yet: callers that rebuild call
    // DetachFixtures first.
    void AttachFixtures(Collider2D& collider) {
        Transform* transform = collider.transform();
        Rigidbody2D* rigidbody = BodyFor(collider);
        b2Body* body;
        b2Transform local;
        local.SetIdentity();
        if (rigidbody) {
            body = rigidbody->body_;
            // A collider on a child object is placed by its pose in the body's frame. With the
            // body at (1, 0) turned 90 degrees and the child at (1, 2), the difference (0, 2)
            // turned back gives (2, 0).
            if (rigidbody->transform() != transform)
                local = b2MulT(PoseOf(*rigidbody->transform()), PoseOf(*transform));
        } else {
            const b2Transform pose = PoseOf(*transform);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.p;
            def.angle = pose.q.GetAngle();
            body = world.CreateBody(&def);
            collider.ownBody_ = body;
            // The new body already stands at this pose; recording it keeps the next step from
            // moving it again and waking its surroundings.
            collider.pushed_.Set(transform->position(), transform->rotation());
        }
        collider.rigidbody_ = rigidbody;

        // The list is shared by all colliders to reuse its memory, and AppendShapes only adds, so
        // what the last collider left must go.
        shapes.clear();
        collider.AppendShapes(shapes);
        collider.appliedShapeKey_ = collider.ShapeKey();
        const Vector3 scale = transform->lossyScale();
        collider.appliedScale_ = scale;
        const Surface surface = SurfaceOf(collider);
        collider.appliedFriction_ = surface.friction;
        collider.appliedBounciness_ = surface.bounciness;
        // The one-way side is kept in the body's frame, so that a contact only has to turn it by
        // the body's rotation. An unturned collider with a Y scale of -1 gets (0, -1).
        const b2Vec2 up = b2Mul(local.q, b2Vec2(0.0f, scale.y < 0.0f ? -1.0f : 1.0f));
        collider.oneWayUp_ = {up.x, up.y};
        for (const Shape2D& shape : shapes) CreateFixtures(collider, *body, local, Vector2(scale.x, scale.y), shape);
        if (rigidbody) {
            rigidbody->colliders_.push_back(&collider);
            // Box2D recomputes the body's mass when a fixture with density is added, so the
            // asked-for mass has to be put back after the last one.
            ApplyMass(*rigidbody);
        }
    }

    // `scale` is the signed world scale: a negative factor mirrors the outline across that axis.
    void CreateFixtures(Collider2D& collider, b2Body& body, const b2Transform& local, Vector2 scale,
                        const Shape2D& shape) {
        b2FixtureDef def;
        def.friction = collider.appliedFriction_;
        def.restitution = collider.appliedBounciness_;
        def.isSensor = collider.isTrigger_;
        // Solid pieces share one density, so Box2D weighs them by area and finds the right centre
        // of mass; ApplyMass then scales the total. A trigger adds nothing to the body.
        def.density = collider.isTrigger_ ? 0.0f : 1.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        // Scale comes first, along the collider's own axes, and then the pose in the body. Turned
        // the other way round, a stretched and rotated collider would be skewed. An offset of (1,
        // 0) with scale (-2, 1) lands at (-2, 0) before the pose.
        auto place = [&](const Vector2& p) { return b2Mul(local, b2Vec2(p.x * scale.x, p.y * scale.y)); };
        auto add = [&](const b2Shape& s) {
            def.shape = &s;
            // CreateFixture copies the shape, so the caller's local shape may end with its block.
            collider.fixtures_.push_back(body.CreateFixture(&def));
        };
        switch (shape.kind) {
            case Shape2D::Kind::Box: {
                b2PolygonShape box;
                // The limit applies to half a side, so a box with no width still becomes 0.002
                // wide.
                const float hx = std::max(0.5f * std::fabs(shape.size.x * scale.x), kMinExtent);
                const float hy = std::max(0.5f * std::fabs(shape.size.y * scale.y), kMinExtent);
                // A mirror turns a box's own angle the other way.
                const bool mirrored = (scale.x < 0.0f) != (scale.y < 0.0f);
                // Scale (-1, 1) turns a 30 degree box to -30. With both factors negative the
                // outline makes a half turn instead, which leaves a box's angle as it was.
                const float angle = (mirrored ? -shape.angle : shape.angle) * Mathf::Deg2Rad;
                box.SetAsBox(hx, hy, place(shape.center), local.q.GetAngle() + angle);
                add(box);
                break;
            }
            case Shape2D::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = place(shape.center);
                // A circle stays a circle under uneven scale and takes the larger factor: radius
                // 0.5 at scale (2, 3) becomes 1.5.
                circle.m_radius =
                    std::max(std::fabs(shape.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinExtent);
                add(circle);
                break;
            }
            case Shape2D::Kind::Polyline: {
                // Two-sided segments collide alike whichever way they run, so a mirrored line
                // keeps its points' order.
                if (shape.points.empty()) break;
                b2Vec2 from = place(shape.points[0]);
                for (std::size_t i = 1; i < shape.points.size(); ++i) {
                    const b2Vec2 to = place(shape.points[i]);
                    // The distance is measured after scaling and from the last point kept, so
                    // short steps add up instead of being lost. With Box2D's default slop of
                    // 0.005, points at x 0, 0.003 and 0.006 give one edge from 0 to 0.006.
                    if (b2DistanceSquared(from, to) <= b2_linearSlop * b2_linearSlop) continue;
                    b2EdgeShape edge;
                    edge.SetTwoSided(from, to);
                    add(edge);
                    from = to;
                }
                break;
            }
        }
    }

    // Takes the collider out of the simulation without any messages.
    void DetachFixtures(Collider2D& collider) {
        // Destroying a body takes its fixtures along, so a static collider needs no more. On a
        // Rigidbody2D the body stays and the fixtures go one by one. A collider that has neither,
        // as after RemoveBody, only has its records cleared.
        if (collider.ownBody_) {
            world.DestroyBody(collider.ownBody_);
            collider.ownBody_ = nullptr;
        } else if (Rigidbody2D* rigidbody = collider.rigidbody_) {
            for (b2Fixture* fixture : collider.fixtures_) rigidbody->body_->DestroyFixture(fixture);
            auto& list = rigidbody->colliders_;
            list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
            // The shape of the body's mass has changed with the fixtures, and the asked-for mass
            // must hold for those that remain.
            ApplyMass(*rigidbody);
        }
        collider.fixtures_.clear();
        collider.rigidbody_ = nullptr;
    }

    // The body's mass is the one asked for; the colliders give only its shape (centre of mass and
    // rotational inertia, scaled to that mass).
    void ApplyMass(Rigidbody2D& rigidbody) {
        b2Body* body = rigidbody.body_;
        rigidbody.applied_.mass = rigidbody.mass;
        // Starts again from the fixtures' densities; otherwise the data read below would be the
        // result of an earlier call.
        body->ResetMassData();
        // Only a dynamic body has a mass of its own; Box2D ignores SetMassData on the other types.
        if (body->GetType() != b2_dynamicBody) return;
        b2MassData data;
        body->GetMassData(&data);
        const float mass = std::max(rigidbody.mass, kMinMass);
        // Box2D reads and takes inertia about the body's origin, so it scales with the mass alone:
        // a mass of 2 with inertia 0.5 becomes 10 with 2.5. Without any mass from colliders the
        // inertia is zero, and forces do not turn the body.
        data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
        data.mass = mass;
        body->SetMassData(&data);
    }

    // The settings are plain fields that code may write at any time, so each is compared with the
    // value last applied. An unchanged one is not sent again, since some setters reset the mass,
    // drop contacts or wake the body.
    void ApplySettings(Rigidbody2D& rigidbody) {
        b2Body* body = rigidbody.body_;
        Rigidbody2D::AppliedSettings& applied = rigidbody.applied_;
        bool massChanged = rigidbody.mass != applied.mass;
        if (rigidbody.bodyType != applied.bodyType) {
            applied.bodyType = rigidbody.bodyType;
            body->SetType(ToB2(rigidbody.bodyType));
            // SetType makes Box2D recompute the mass from the fixtures, which would replace the
            // asked-for one.
            massChanged = true;
        }
        if (rigidbody.gravityScale != applied.gravityScale) {
            applied.gravityScale = rigidbody.gravityScale;
            body->SetGravityScale(rigidbody.gravityScale);
        }
        if (rigidbody.drag != applied.drag) {
            applied.drag = rigidbody.drag;
            body->SetLinearDamping(rigidbody.drag);
        }
        if (rigidbody.angularDrag != applied.angularDrag) {
            applied.angularDrag = rigidbody.angularDrag;
            body->SetAngularDamping(rigidbody.angularDrag);
        }
        if (rigidbody.freezeRotation != applied.freezeRotation) {
            applied.freezeRotation = rigidbody.freezeRotation;
            body->SetFixedRotation(rigidbody.freezeRotation);  // resets the mass data
            massChanged = true;
        }
        if (massChanged) ApplyMass(rigidbody);
    }

    struct Surface {
        float friction = PhysicsMaterial2D::kDefaultFriction;
        float bounciness = 0.0f;
    };

    // Read anew at each step and compared with what was applied, so an edit to a shared material
    // reaches the running colliders that use it.
    static Surface SurfaceOf(const Collider2D& collider) {
        const PhysicsMaterial2D* material = collider.sharedMaterial.Get();
        if (!material) return {};
        return {material->AppliedFriction(), material->AppliedBounciness()};
    }

    // A contact mixes its two fixtures' surfaces when it starts: the contacts already there are
    // mixed again.
    void ApplySurface(Collider2D& collider) {
        const Surface surface = SurfaceOf(collider);
        if (surface.friction == collider.appliedFriction_ && surface.bounciness == collider.appliedBounciness_) return;
        collider.appliedFriction_ = surface.friction;
        collider.appliedBounciness_ = surface.bounciness;
        for (b2Fixture* fixture : collider.fixtures_) {
            fixture->SetFriction(surface.friction);
            fixture->SetRestitution(surface.bounciness);
            for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
                b2Contact* contact = edge->contact;
                // The contact list belongs to the whole body, which may carry other colliders'
                // fixtures; their contacts are left alone.
                if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
        WakeAround(collider);
    }

    // A sleeping body is not re-examined when something around it changes: wake what touches or
    // overlaps the collider.
    void WakeAround(const Collider2D& collider) {
        for (b2Fixture* fixture : collider.fixtures_) {
            b2Body* body = fixture->GetBody();
            body->SetAwake(true);
            for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
                if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture)
                    edge->other->SetAwake(true);
        }
    }

    // Complements WakeAround, which follows existing contacts. Freshly built or moved fixtures may
    // not have theirs until the solver runs, so this asks Box2D's bounding boxes instead. Those
    // are a little larger than the shapes, so a near neighbour may wake too.
    void WakeOverlapping(const Collider2D& collider) {
        struct Waker final : b2QueryCallback {
            bool ReportFixture(b2Fixture* fixture) override {
                fixture->GetBody()->SetAwake(true);
                return true;
            }
        } waker;
        // Each piece is a polygon, a circle or a single edge, and these have just one child,
        // number 0.
        for (b2Fixture* fixture : collider.fixtures_) world.QueryAABB(&waker, fixture->GetAABB(0));
    }

    // --- the step ---

    void PushTransforms(float dt) {
        for (Rigidbody2D* rigidbody : bodies) {
            ApplySettings(*rigidbody);
            b2Body* body = rigidbody->body_;
            const Transform* transform = rigidbody->transform();
            const Vector3 position = transform->position();
            const Quaternion rotation = transform->rotation();
            if (!rigidbody->pushed_.Matches(position, rotation)) {
                const float angle = AngleOf(rotation);
                body->SetTransform(b2Vec2(position.x, position.y), angle);
                body->SetAwake(true);
                rigidbody->pushed_.Set(position, rotation);
                // Kept beside the rotation because Box2D's angle counts on past a full turn, while
                // one read from a rotation does not. PullTransforms compares against this value
                // exactly.
                rigidbody->syncedAngle_ = angle;
            }
            if (rigidbody->hasMove_) {
                // The solver moves a body at most b2_maxTranslation per step; a longer move is a
                // placement.
                const b2Vec2 target = ToB2(rigidbody->moveTarget_);
                const b2Vec2 move = target - body->GetPosition();
                // A static body cannot be carried by a velocity, so it is placed at once and the
                // request ends here.
                if (body->GetType() == b2_staticBody) {
                    body->SetTransform(target, body->GetAngle());
                    rigidbody->hasMove_ = false;
                } else {
                    const b2Vec2 current = body->GetLinearVelocity();
                    // The velocity set below serves only this step; PullTransforms gives this one
                    // back afterwards, so a requested move leaves the body's own motion as it was.
                    rigidbody->moveRestoreVelocity_ = {current.x, current.y};
                    // The factor keeps a margin below the solver's limit. With Box2D's default
                    // limit of 2, moves longer than about 1.79, the root of 0.8 times 4, are
                    // placements.
                    if (move.LengthSquared() > 0.8f * b2_maxTranslationSquared) {
                        body->SetTransform(target, body->GetAngle());
                        body->SetLinearVelocity(b2Vec2_zero);
                    } else {
                        // The speed that covers the distance in exactly one step: 0.1 in a step of
                        // 0.02 s is 5 per second. The solver carries the body there, so it meets
                        // and pushes what lies in between.
                        body->SetLinearVelocity((1.0f / dt) * move);
                    }
                    body->SetAwake(true);
                }
            }
        }
        for (Collider2D* collider : colliders) {
            const int layer = collider->gameObject()->layer();
            if (layer != collider->appliedLayer_) {
                // Stored before the refilter, because ShouldCollide reads this field when Box2D
                // judges the contacts again.
                collider->appliedLayer_ = layer;
                for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
            }
            const Transform* transform = collider->transform();
            if (collider->ShapeKey() != collider->appliedShapeKey_ ||
                !SameExactly(transform->lossyScale(), collider->appliedScale_)) {
                // The order matters. The old contacts vanish with the fixtures, so whatever rests
                // on them is woken first; the new outline may reach bodies the old one did not, so
                // those are woken after. Rebuilding changes the body's list of colliders but not
                // the one this loop runs over.
                WakeAround(*collider);
                DetachFixtures(*collider);
                AttachFixtures(*collider);
                WakeOverlapping(*collider);
            }
            ApplySurface(*collider);
            // A collider on a Rigidbody2D is carried by its body; only a static collider's own
            // body follows the transform here.
            if (!collider->ownBody_) continue;
            const Vector3 position = transform->position();
            const Quaternion rotation = transform->rotation();
            if (collider->pushed_.Matches(position, rotation)) continue;
            // Wakes what touched the collider at its old place, before the contacts are lost; the
            // call after the move wakes what it now overlaps.
            WakeAround(*collider);
            collider->ownBody_->SetTransform(b2Vec2(position.x, position.y), AngleOf(rotation));
            collider->pushed_.Set(position, rotation);
            WakeOverlapping(*collider);
        }
    }

    // Writes the solver's results back to the transforms, the counterpart of PushTransforms, and
    // ends the moves requested for this step.
    void PullTransforms() {
        for (Rigidbody2D* rigidbody : bodies) {
            b2Body* body = rigidbody->body_;
            if (rigidbody->hasMove_) {
                body->SetLinearVelocity(ToB2(rigidbody->moveRestoreVelocity_));
                rigidbody->hasMove_ = false;
            }
            if (body->GetType() == b2_staticBody) continue;
            const b2Vec2 p = body->GetPosition();
            const float angle = body->GetAngle();
            const Vector3& synced = rigidbody->pushed_.position;
            // Compared exactly on purpose: a body that did not move, such as a sleeping one,
            // leaves its transform untouched.
            if (p.x == synced.x && p.y == synced.y && angle == rigidbody->syncedAngle_) continue;
            Transform* transform = rigidbody->transform();
            // The simulation knows nothing of Z, so the transform keeps the depth it had when the
            // two last agreed.
            transform->position(Vector3(p.x, p.y, synced.z));
            // The rotation is written only after a turn, so a tilt about X or Y survives plain
            // movement; the first turn replaces it with one about Z alone.
            if (angle != rigidbody->syncedAngle_) {
                // A turn about Z alone: the quaternion Euler(0, 0, angle) without its general path.
                const float half = 0.5f * angle;
                transform->rotation(Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)));
            }
            // Read back instead of reusing the values written: under a parent the transform may
            // return slightly different numbers, and the next PushTransforms would take that for a
            // change made by code.
            rigidbody->pushed_.Set(transform->position(), transform->rotation());
            rigidbody->syncedAngle_ = angle;
        }
    }

    // Box2D only makes contacts where a dynamic body takes part; kinematic bodies' trigger
    // overlaps with other non-dynamic colliders are found here.
    void CollectKinematicOverlaps() {
        struct Overlaps final : b2QueryCallback {
            Impl* impl = nullptr;
            b2Fixture* self = nullptr;
            bool ReportFixture(b2Fixture* other) override {
                const b2Body* otherBody = other->GetBody();
                // Pieces of one body do not meet each other, and pairs with a dynamic body already
                // come through Box2D's contact list.
                if (otherBody == self->GetBody() || otherBody->GetType() == b2_dynamicBody) return true;
                // `self` is on a kinematic body, so the pair has a moving side.
                if (!TriggerTracker::IsTriggerPair(self->IsSensor(), other->IsSensor(), true)) return true;
                if (!impl->ShouldCollide(self, other)) return true;
                // The query compares bounding boxes only; this tests the real outlines at their
                // poses after the step.
                if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                                   otherBody->GetTransform()))
                    return true;
                // The same pair can be named repeatedly: two kinematic bodies each find the other,
                // and a collider may have several pieces.
                impl->Touching(self, other);
                return true;
            }
        } overlaps;
        overlaps.impl = this;
        for (Rigidbody2D* rigidbody : bodies) {
            if (rigidbody->body_->GetType() != b2_kinematicBody) continue;
            for (b2Fixture* f = rigidbody->body_->GetFixtureList(); f; f = f->GetNext()) {
                overlaps.self = f;
                world.QueryAABB(&overlaps, f->GetAABB(0));
            }
        }
    }

    void Touching(b2Fixture* x, b2Fixture* y) {
        Collider2D* a = ColliderOf(x);
        Collider2D* b = ColliderOf(y);
        triggers.Touching(*a, a->GetInstanceID(), *b, b->GetInstanceID());
    }

    // Box2D makes contacts only where a dynamic body takes part, so every touching contact has a
    // moving side, and a solid one a dynamic side. A solid contact counts only while it is
    // enabled: one that a one-way collider lets through is left out of the step that passes it,
    // and a pair that passes never touches. A solid pair's points are gathered only when someone
    // listens on either object.
    void CollectTouching() {
        triggers.BeginStep();
        // The tracker is given positions in this list, which start again from zero at each step.
        reported.clear();
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            if (!contact->IsTouching()) continue;
            b2Fixture* a = contact->GetFixtureA();
            b2Fixture* b = contact->GetFixtureB();
            if (TriggerTracker::IsTriggerPair(a->IsSensor(), b->IsSensor(), true)) {
                Touching(a, b);
                continue;
            }
            if (!contact->IsEnabled()) continue;
            Collider2D* x = ColliderOf(a);
            Collider2D* y = ColliderOf(b);
            if (!triggers.HearsSolid(*x, *y)) continue;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // Box2D's normal points from A to B; ours towards the first collider named, A.
            const Vector2 normal(-manifold.normal.x, -manifold.normal.y);
            const int32 count = contact->GetManifold()->pointCount;
            for (int32 p = 0; p < count; ++p) {
                // The index is the place the point takes in the push just below, so the two must
                // stay in this order. A first contact with two points uses 0 and 1, and the next
                // contact starts at 2.
                triggers.TouchingSolid(*x, x->GetInstanceID(), *y, y->GetInstanceID(),
                                       static_cast<uint32_t>(reported.size()));
                reported.push_back({{manifold.points[p].x, manifold.points[p].y}, normal, manifold.separations[p]});
            }
        }
        CollectKinematicOverlaps();
    }

    // A body's velocity as the step began: what the solver had not yet changed, so that a
    // landing's enter tells how fast it came down.
    static Vector2 StepVelocity(const Rigidbody2D* rigidbody) {
        return rigidbody && rigidbody->body_ ? rigidbody->stepVelocity_ : Vector2::zero();
    }

    // Must run after PushTransforms, so that velocities set for requested moves are included, and
    // before the solver changes them.
    void RecordStepVelocities() {
        for (Rigidbody2D* rigidbody : bodies) {
            const b2Vec2 v = rigidbody->body_->GetLinearVelocity();
            rigidbody->stepVelocity_ = {v.x, v.y};
        }
    }

    // Lays the points out in the tracker's order, once for each side, so that a pair's points form
    // one unbroken range in both lists. A reported normal of (0, 1) with turn set becomes (0, -1)
    // for side A and (0, 1) for side B.
    void ArrangeContacts(std::span<const OrderedContact> order) {
        contactsA.resize(order.size());
        contactsB.resize(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            ContactPoint2D point = reported[order[k].index];
            if (order[k].turn) point.normal = -point.normal;
            contactsA[k] = point;
            point.normal = -point.normal;
            contactsB[k] = point;
        }
    }

    // --- one-way colliders ---

    // A one-way collider and a collider touching it, with the verdict of their first touch.
    struct OneWayPair {
        const Collider2D* platform;
        const Collider2D* other;
        bool passing;
    };

    // The order of the two matters: when both colliders are one-way, each is the platform in an
    // entry of its own. The pointer holds only until the list changes.
    OneWayPair* FindPair(const Collider2D* platform, const Collider2D* other) {
        for (OneWayPair& pair : oneWayPairs)
            if (pair.platform == platform && pair.other == other) return &pair;
        return nullptr;
    }

    // Whether `other`, just touching the one-way `platform`, meets it from above: the contact's
    // normal (from the platform toward it, `normalSign` flips Box2D's A-to-B normal) points to the
    // platform's one-way side, and it does not move away from the surface.
    static bool MeetsFromAbove(b2Contact& contact, b2Fixture& platform, const b2Fixture& other, float normalSign) {
        const b2Body& platformBody = *platform.GetBody();
        const b2Vec2 up = b2Mul(platformBody.GetTransform().q, ToB2(ColliderOf(&platform)->oneWayUp_));
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        const b2Vec2 normal = normalSign * manifold.normal;
        // A contact square to the up direction, such as the side of a platform, gives zero and
        // does not count as from above.
        if (!(b2Dot(normal, up) > 0.0f)) return false;
        const int32 count = contact.GetManifold()->pointCount;
        if (count == 0) return true;
        b2Vec2 point = manifold.points[0];
        // With two points the middle of the contact is taken, so a body's spin does not favour one
        // corner.
        if (count == 2) point = 0.5f * (manifold.points[0] + manifold.points[1]);
        // Speeds are taken at the contact point, so the spin of either body counts. Over a still
        // platform with normal (0, 1), a fall at -5 passes the test below and the platform holds;
        // a rise at +3 fails it and the collider goes through.
        const b2Vec2 relative = other.GetBody()->GetLinearVelocityFromWorldPoint(point) -
                                platformBody.GetLinearVelocityFromWorldPoint(point);
        return b2Dot(relative, normal) <= kOneWayLeavingSpeed;
    }

    void MeetOneWay(b2Contact& contact, b2Fixture& platform, b2Fixture& other, float normalSign) {
        const Collider2D* platformCollider = ColliderOf(&platform);
        if (!platformCollider->oneWay) return;
        const Collider2D* otherCollider = ColliderOf(&other);
        // Later contacts of a pair that already touches (another piece of either outline, or
        // pieces rebuilt for a new shape or scale) keep the pair's verdict.
        if (FindPair(platformCollider, otherCollider)) return;
        oneWayPairs.push_back({platformCollider, otherCollider, !MeetsFromAbove(contact, platform, other, normalSign)});
    }

    bool Passing(const Collider2D* platform, const Collider2D* other) {
        if (!platform->oneWay) return false;
        const OneWayPair* pair = FindPair(platform, other);
        return pair && pair->passing;
    }

    // Called inside the step, for solid contacts that start touching.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) return;
        // Either collider may be the one-way one, or both, so each is tried as the platform.
        // Box2D's normal points from A to B, so it is turned when B is the platform.
        MeetOneWay(*contact, *a, *b, 1.0f);
        MeetOneWay(*contact, *b, *a, -1.0f);
    }

    // Called inside the step before every touching solid contact is solved; a disabled contact
    // is left out of this step only.
    void PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) override {
        if (oneWayPairs.empty()) return;
        const Collider2D* a = ColliderOf(contact->GetFixtureA());
        const Collider2D* b = ColliderOf(contact->GetFixtureB());
        // One passing verdict, in either direction, lets the pair through. Box2D enables contacts
        // again when it next updates them, so this has to be repeated at each step.
        if (Passing(a, b) || Passing(b, a)) contact->SetEnabled(false);
    }

    // A disabled contact still counts as touching here. A body on its way through a platform
    // therefore keeps its verdict until the outlines really part, and does not turn solid halfway.
    static bool StillTouching(const OneWayPair& pair) {
        for (b2Fixture* fixture : pair.other->fixtures_) {
            for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
                b2Contact* contact = edge->contact;
                if (!contact->IsTouching()) continue;
                if (contact->GetFixtureA() == fixture && ColliderOf(contact->GetFixtureB()) == pair.platform)
                    return true;
                if (contact->GetFixtureB() == fixture && ColliderOf(contact->GetFixtureA()) == pair.platform)
                    return true;
            }
        }
        return false;
    }

    // After a step: pairs whose colliders no longer touch are over.
    void ForgetSeparatedPairs() {
        std::erase_if(oneWayPairs, [](const OneWayPair& pair) { return !StillTouching(pair); });
    }

    // Pairs hold plain pointers that StillTouching follows, so they must go before the collider
    // stops or dies.
    void ForgetPairsOf(const Collider2D& collider) {
        std::erase_if(oneWayPairs, [&collider](const OneWayPair& pair) {
            return pair.platform == &collider || pair.other == &collider;
        });
    }

    // --- queries ---

    // Whether the point lies inside one of the collider's pieces.
    static bool Contains(const Collider2D& collider, const b2Vec2& point) {
        return std::any_of(collider.fixtures_.begin(), collider.fixtures_.end(),
                           [&point](const b2Fixture* f) { return f->TestPoint(point); });
    }

    // Finds the nearest accepted hit between two points, which must differ because Box2D cannot
    // cast a ray without length. The fraction is measured along this ray; both results are left
    // untouched when nothing is hit.
    bool CastRay(const b2Vec2& from, const b2Vec2& to, int32_t mask, RaycastHit2D& hit, float& fraction) const {
        struct Nearest final : b2RayCastCallback {
            explicit Nearest(const QueryFilter& filter) : filter(filter) {}
            QueryFilter filter;
            b2Vec2 origin;
            b2Fixture* best = nullptr;
            b2Vec2 point, normal;
            float fraction = 1.0f;
            // Reports come in no particular order; returning the fraction clips the ray there.
            float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
                // Returning -1 makes Box2D skip this fixture and go on with the ray unchanged.
                if (!Accepts(filter, *fixture)) return -1.0f;
                // Asks about the whole collider, not just this piece: a ray that starts in the box
                // of a capsule must not hit the circle at its end.
                if (Contains(*ColliderOf(fixture), origin)) return -1.0f;
                best = fixture;
                point = p;
                normal = n;
                fraction = f;
                return f;
            }
        } nearest(QueryFilter(mask, queriesHitTriggers));
        nearest.origin = from;
        world.RayCast(&nearest, from, to);
        if (!nearest.best) return false;
        hit.point = {nearest.point.x, nearest.point.y};
        hit.normal = {nearest.normal.x, nearest.normal.y};
        hit.collider = ColliderOf(nearest.best);
        fraction = nearest.fraction;
        return true;
    }

    b2World world;
    LayerCollisionMatrix matrix;
    TriggerTracker triggers{kMessenger, this};
    // The step's solid contact points as reported (normal towards the first collider named), then
    // in the tracker's pair order as side A and as side B of each pair see them. Kept for their
    // room, and valid until the next step: the solid moments' contact spans point into them.
    std::vector<ContactPoint2D> reported;
    std::vector<ContactPoint2D> contactsA;
    std::vector<ContactPoint2D> contactsB;
    bool queriesHitTriggers = true;
    // Set once when the world shuts down; from then on no further step runs.
    bool shuttingDown = false;
    // Both lists hold plain pointers to running components, which put themselves in on start and
    // must leave before they are destroyed.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Shape2D> shapes;
    // Touching pairs of a one-way collider and another collider, as of the end of the last step
    // (while a step runs: with the pairs it has begun). A handful at a time: searched in order.
    std::vector<OneWayPair> oneWayPairs;
};

namespace {

// Called by the tracker for one receiver of a solid pair. It builds the Collision2D from that
// receiver's side, choosing the copy of the points whose normals face it.
void CallCollisionMoment(void* context, Component& receiver, TriggerMoment moment, Component& self, Component& other,
                         ContactRange contacts, bool sideA) {
    const auto& impl = *static_cast<const Physics2DWorld::Impl*>(context);
    Collision2D collision;
    collision.collider = static_cast<Collider2D*>(&other);
    collision.rigidbody = collision.collider->attachedRigidbody();
    const Rigidbody2D* own = static_cast<Collider2D&>(self).attachedRigidbody();
    // Other minus own: landing at (0, -5) on a static collider gives (0, 5). A side without a body
    // counts as still.
    collision.relativeVelocity =
        Physics2DWorld::Impl::StepVelocity(collision.rigidbody) - Physics2DWorld::Impl::StepVelocity(own);
    if (contacts.count > 0)
        collision.contacts = std::span<const ContactPoint2D>(sideA ? impl.contactsA : impl.contactsB)
                                 .subspan(contacts.first, contacts.count);
    switch (moment) {
        case TriggerMoment::Enter:
            receiver.OnCollisionEnter2D(collision);
            break;
        case TriggerMoment::Stay:
            receiver.OnCollisionStay2D(collision);
            break;
        case TriggerMoment::Exit:
            receiver.OnCollisionExit2D(collision);
            break;
    }
}

void ArrangeContacts(void* context, std::span<const OrderedContact> order) {
    static_cast<Physics2DWorld::Impl*>(context)->ArrangeContacts(order);
}

}  // namespace

// -------------------------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld() {
    PhysicsSettings settings;
    if (const AssetDatabase* assets = World::FindSystem<AssetDatabase>()) settings = assets->settings().physics;
    impl_ = std::make_unique<Impl>(settings);
}

// Defined here because destroying the Impl needs its complete type.
Physics2DWorld::~Physics2DWorld() = default;

Vector2 Physics2DWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void Physics2DWorld::gravity(const Vector2& value) {
    impl_->world.SetGravity(ToB2(value));
    // A sleeping body takes no part in the solver and would go on resting under the old gravity.
    for (Rigidbody2D* rigidbody : impl_->bodies) rigidbody->body_->SetAwake(true);
}

bool Physics2DWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void Physics2DWorld::queriesHitTriggers(bool value) { impl_->queriesHitTriggers = value; }

bool Physics2DWorld::LayersCollide(int layer1, int layer2) const { return impl_->matrix.LayersCollide(layer1, layer2); }

void Physics2DWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!impl_->matrix.IgnoreLayerCollision(layer1, layer2, ignore)) return;
    // Contacts that already exist are not filtered again by themselves; Refilter makes Box2D put
    // the question to ShouldCollide once more.
    for (Collider2D* collider : impl_->colliders)
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
}

bool Physics2DWorld::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                             RaycastHit2D& hit) const {
    // Cleared first, so each early return leaves no old result with the caller.
    hit = RaycastHit2D{};
    const Vector2 unit = direction.normalized();
    const float length = QueryFilter::RayReach(distance, unit != Vector2::zero());
    if (length == 0.0f) return false;
    const b2Vec2 from = ToB2(origin);
    float fraction = 1.0f;
    if (!impl_->CastRay(from, from + length * ToB2(unit), layerMask, hit, fraction)) return false;
    float reach = fraction * length;
    if (length > kRefineRayLength) {
        // One unit past the first hit, so that rounding cannot stop the second ray short of the
        // surface, but not beyond the original ray. A hit at 50 on a ray of 10000 has fraction
        // 0.005; recast at length 51 it is about 0.98, and the point is finer. If the second cast
        // finds nothing, the first result stands.
        const float shorter = std::min(reach + 1.0f, length);
        RaycastHit2D exact;
        float exactFraction = 1.0f;
        if (impl_->CastRay(from, from + shorter * ToB2(unit), layerMask, exact, exactFraction)) {
            hit = exact;
            reach = exactFraction * shorter;
        }
    }
    hit.distance = reach;
    // Relative to the distance asked for, even when the ray was cut shorter: a hit at 50 of 200
    // gives 0.25. An infinite ray has no meaningful fraction and gets 0.
    hit.fraction = distance == Mathf::Infinity ? 0.0f : reach / distance;
    return true;
}

Collider2D* Physics2DWorld::OverlapCircle(const Vector2& point, float radius, int32_t layerMask) const {
    // Written this way round to turn away NaN as well as negative radii; a radius of zero is still
    // a valid query.
    if (!(radius >= 0.0f)) return nullptr;
    struct Finder final : b2QueryCallback {
        explicit Finder(const QueryFilter& filter) : filter(filter) {}
        QueryFilter filter;
        b2CircleShape circle;
        b2Transform pose;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!Accepts(filter, *fixture)) return true;
            // The query reports fixtures by bounding box, so the real outlines are tested here.
            // The first match ends the search, and which of several overlapping colliders that is
            // depends on Box2D's order.
            if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, pose, fixture->GetBody()->GetTransform()))
                return true;
            found = ColliderOf(fixture);
            return false;
        }
    } finder(QueryFilter(layerMask, impl_->queriesHitTriggers));
    finder.circle.m_radius = radius;
    finder.pose = b2Transform(ToB2(point), b2Rot(0.0f));
    b2AABB box;
    finder.circle.ComputeAABB(&box, finder.pose, 0);
    impl_->world.QueryAABB(&finder, box);
    return finder.found;
}

// Includes the static bodies made for colliders without a Rigidbody2D.
int Physics2DWorld::BodyCount() const { return impl_->world.GetBodyCount(); }

// Counts by the same rules as CollectTouching, sensors and passing contacts left out, but whether
// or not a component listens.
int Physics2DWorld::SolidContactPointCount() const {
    int points = 0;
    for (const b2Contact* contact = impl_->world.GetContactList(); contact; contact = contact->GetNext())
        if (contact->IsTouching() && contact->IsEnabled() && !contact->GetFixtureA()->IsSensor() &&
            !contact->GetFixtureB()->IsSensor())
            points += contact->GetManifold()->pointCount;
    return points;
}

// The direction of the turned X axis within the XY plane, in radians from -pi to pi. A 90 degree
// turn about Z takes the axis to (0, 1), which gives pi/2.
float Physics2DWorld::AngleOf(const Quaternion& rotation) {
    const Vector3 right = rotation * Vector3::right();
    return std::atan2(right.y, right.x);
}

void Physics2DWorld::OnFixedStep(float fixedDeltaTime) {
    // A zero, negative or NaN step does nothing; PushTransforms divides by the step's length.
    if (impl_->shuttingDown || !(fixedDeltaTime > 0.0f)) return;
    impl_->PushTransforms(fixedDeltaTime);
    impl_->RecordStepVelocities();
    impl_->world.Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    impl_->PullTransforms();
    impl_->ForgetSeparatedPairs();
    impl_->CollectTouching();
    // Comes last because component code runs here and may start, stop or destroy colliders and
    // bodies. By now the solver has finished and no loop over the lists is open.
    impl_->triggers.DeliverStep();
}

void Physics2DWorld::OnWorldShutdown() { impl_->shuttingDown = true; }

void Physics2DWorld::AddCollider(Collider2D& collider) {
    ENGINE_ASSERT(!impl_->world.IsLocked(), "2D colliders cannot start while the physics world steps");
    collider.physics_ = this;
    // Set along with registration, so that ShouldCollide knows the layer at the first step and
    // PushTransforms sees no change to apply.
    collider.appliedLayer_ = collider.gameObject()->layer();
    impl_->colliders.push_back(&collider);
    impl_->AttachFixtures(collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider) {
    ENGINE_ASSERT(!impl_->world.IsLocked(), "2D colliders cannot stop while the physics world steps");
    impl_->DetachFixtures(collider);
    auto& list = impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
    collider.physics_ = nullptr;
    impl_->ForgetPairsOf(collider);
    // The pairs end after the collider has left the lists and its fixtures are gone, so code run
    // from here finds the removal complete.
    impl_->triggers.EndPairsOf(collider, !impl_->shuttingDown);
}

// Runs from ~Collider2D, when the derived collider is already gone. Nothing here may reach
// AppendShapes or ShapeKey, which are pure virtual by then; detaching calls neither.
void Physics2DWorld::ForgetCollider(Collider2D& collider) {
    impl_->DetachFixtures(collider);
    auto& list = impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
    collider.physics_ = nullptr;
    impl_->ForgetPairsOf(collider);
    impl_->triggers.EndPairsOf(collider, false);
}

void Physics2DWorld::ApplyTrigger(Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) {
        fixture->SetSensor(collider.isTrigger_);
        // A new density has no effect until the mass is computed again, which ApplyMass below
        // does.
        fixture->SetDensity(collider.isTrigger_ ? 0.0f : 1.0f);
    }
    // Bodies asleep on a collider that turns into a trigger would otherwise stay hanging in the
    // air.
    impl_->WakeAround(collider);
    if (collider.rigidbody_) impl_->ApplyMass(*collider.rigidbody_);
}

void Physics2DWorld::AddBody(Rigidbody2D& rigidbody) {
    ENGINE_ASSERT(!impl_->world.IsLocked(), "2D bodies cannot start while the physics world steps");
    const Transform* transform = rigidbody.transform();
    const b2Transform pose = PoseOf(*transform);
    b2BodyDef def;
    def.type = ToB2(rigidbody.bodyType);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    // A velocity given before the body existed starts it off; the angular one is kept in degrees,
    // while Box2D takes radians.
    def.linearVelocity = ToB2(rigidbody.pendingVelocity_);
    def.angularVelocity = rigidbody.pendingAngularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rigidbody.drag;
    def.angularDamping = rigidbody.angularDrag;
    def.gravityScale = rigidbody.gravityScale;
    def.fixedRotation = rigidbody.freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
    rigidbody.physics_ = this;
    rigidbody.body_ = impl_->world.CreateBody(&def);
    // The definition above already carries these values, so they are recorded as applied and the
    // first ApplySettings finds nothing to change.
    rigidbody.applied_ = {rigidbody.bodyType, rigidbody.mass,        rigidbody.gravityScale,
                          rigidbody.drag,     rigidbody.angularDrag, rigidbody.freezeRotation};
    rigidbody.pushed_.Set(transform->position(), transform->rotation());
    rigidbody.syncedAngle_ = def.angle;
    impl_->bodies.push_back(&rigidbody);

    // Colliders that started before this body belong to it now.
    for (Collider2D* collider : rigidbody.gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (collider->physics_ != this || collider->rigidbody_ == &rigidbody) continue;
        // A child collider with a nearer running body stays with that one. The search relies on
        // body_ being set above; without it this body would be passed over.
        if (impl_->BodyFor(*collider) != &rigidbody) continue;
        impl_->DetachFixtures(*collider);
        impl_->AttachFixtures(*collider);
    }
    // Needed even if no collider moved over: a body without colliders must still get the mass
    // asked for.
    impl_->ApplyMass(rigidbody);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& rigidbody) {
    ENGINE_ASSERT(!impl_->world.IsLocked(), "2D bodies cannot stop while the physics world steps");
    std::vector<Collider2D*> attached;
    // The list is taken over first, because reattaching below may add colliders to another body's
    // list and this one must end up empty.
    attached.swap(rigidbody.colliders_);
    for (Collider2D* collider : attached) {
        collider->fixtures_.clear();  // they go with the body
        collider->rigidbody_ = nullptr;
    }
    impl_->world.DestroyBody(rigidbody.body_);
    // Cleared before the colliders are attached again, so that BodyFor passes over this body and
    // looks further up.
    rigidbody.body_ = nullptr;
    rigidbody.physics_ = nullptr;
    rigidbody.hasMove_ = false;
    rigidbody.pendingVelocity_ = Vector2::zero();
    rigidbody.pendingAngularVelocity_ = 0.0f;
    auto& list = impl_->bodies;
    list.erase(std::remove(list.begin(), list.end(), &rigidbody), list.end());
    // Colliders that keep running without this body continue as static ones (or on a body
    // further up); those of an object that is going away wait for their own stop.
    for (Collider2D* collider : attached)
        if (collider->physics_ == this && collider->isActiveAndEnabled()) impl_->AttachFixtures(*collider);
}

// Turns the verdict of the one-way colliders touching this body to passing. It lasts until the
// pair separates, after which the platform is solid again for a fall from above. A body touching
// none is left alone.
void Physics2DWorld::DropThrough(Rigidbody2D& rigidbody) {
    bool touching = false;
    for (Impl::OneWayPair& pair : impl_->oneWayPairs) {
        if (pair.other->rigidbody_ != &rigidbody || !pair.platform->oneWay) continue;
        pair.passing = true;
        touching = true;
    }
    // Box2D asks PreSolve only about contacts with an awake body, so a sleeping one would stay on
    // the platform.
    if (touching) rigidbody.body_->SetAwake(true);
}

}  // namespace engine
