#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Outlines thinner than this have no area for the solver to work with; they are widened to it.
constexpr float kMinExtent = 0.001f;
constexpr float kMinMass = 1e-4f;
// Beyond this length a ray's fraction is too coarse for an exact point: the hit is cast again
// with a ray that just reaches it.
constexpr float kRefineRayLength = 1000.0f;

enum class TriggerKind { Enter, Stay, Exit };

struct TriggerPair {
    int32_t idA;
    int32_t idB;
    Collider2D* a;
    Collider2D* b;
};

bool PairLess(const TriggerPair& l, const TriggerPair& r) { return l.idA != r.idA ? l.idA < r.idA : l.idB < r.idB; }
bool SamePair(const TriggerPair& l, const TriggerPair& r) { return l.idA == r.idA && l.idB == r.idB; }

TriggerPair MakePair(Collider2D* x, Collider2D* y) {
    const int32_t idX = x->GetInstanceID();
    const int32_t idY = y->GetInstanceID();
    return idX < idY ? TriggerPair{idX, idY, x, y} : TriggerPair{idY, idX, y, x};
}

struct TriggerEvent {
    TriggerKind kind;
    Collider2D* a;
    Collider2D* b;
    bool sentA;
    bool sentB;
};

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }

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

// Poses are compared exactly: only a write by someone else changes them.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

b2Transform PoseOf(const Transform& transform) {
    const Vector3 p = transform.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(Physics2DWorld::AngleOf(transform.rotation())));
}

bool InLayerMask(const Collider2D& collider, int32_t mask) {
    return ((static_cast<uint32_t>(mask) >> collider.gameObject()->layer()) & 1u) != 0;
}

bool IsReceiving(Component& component) {
    if (!component.gameObject()->activeInHierarchy()) return false;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    return !behaviour || behaviour->enabled();
}

}  // namespace

struct Physics2DWorld::Impl final : b2ContactFilter {
    explicit Impl(const PhysicsSettings& settings) : world(b2Vec2(settings.gravity2D.x, settings.gravity2D.y)) {
        for (std::size_t i = 0; i < matrix.size(); ++i)
            matrix[i] = i < settings.layerCollisionMatrix.size()
                            ? static_cast<uint32_t>(settings.layerCollisionMatrix[i])
                            : 0xFFFFFFFFu;
        world.SetContactFilter(this);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return LayersCollide(ColliderOf(a)->appliedLayer_, ColliderOf(b)->appliedLayer_);
    }

    // A pair collides only when each layer's row lets the other layer in.
    bool LayersCollide(int a, int b) const {
        if (a < 0 || b < 0 || a >= 32 || b >= 32) return true;
        return ((matrix[static_cast<std::size_t>(a)] >> b) & 1u) != 0 &&
               ((matrix[static_cast<std::size_t>(b)] >> a) & 1u) != 0;
    }

    // --- bodies and fixtures ---

    Rigidbody2D* BodyFor(const Collider2D& collider) const {
        for (Transform* at = collider.transform(); at; at = at->parent()) {
            auto* body = at->gameObject()->GetComponent<Rigidbody2D>();
            if (body && body->body_) return body;
        }
        return nullptr;
    }

    void AttachFixtures(Collider2D& collider) {
        Transform* transform = collider.transform();
        Rigidbody2D* rigidbody = BodyFor(collider);
        b2Body* body;
        b2Transform local;
        local.SetIdentity();
        if (rigidbody) {
            body = rigidbody->body_;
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
            collider.syncedPosition_ = transform->position();
            collider.syncedRotation_ = transform->rotation();
        }
        collider.rigidbody_ = rigidbody;

        shapes.clear();
        collider.AppendShapes(shapes);
        collider.appliedShapeKey_ = collider.ShapeKey();
        const Vector3 scale = transform->lossyScale();
        collider.appliedScale_ = scale;
        const Vector2 factor(std::fabs(scale.x), std::fabs(scale.y));
        for (const Shape2D& shape : shapes) CreateFixtures(collider, *body, local, factor, shape);
        if (rigidbody) {
            rigidbody->colliders_.push_back(&collider);
            ApplyMass(*rigidbody);
        }
    }

    void CreateFixtures(Collider2D& collider, b2Body& body, const b2Transform& local, Vector2 scale,
                        const Shape2D& shape) {
        b2FixtureDef def;
        def.friction = kFriction;
        def.isSensor = collider.isTrigger_;
        def.density = collider.isTrigger_ ? 0.0f : 1.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        auto place = [&](const Vector2& p) { return b2Mul(local, b2Vec2(p.x * scale.x, p.y * scale.y)); };
        auto add = [&](const b2Shape& s) {
            def.shape = &s;
            collider.fixtures_.push_back(body.CreateFixture(&def));
        };
        switch (shape.kind) {
            case Shape2D::Kind::Box: {
                b2PolygonShape box;
                const float hx = std::max(0.5f * std::fabs(shape.size.x) * scale.x, kMinExtent);
                const float hy = std::max(0.5f * std::fabs(shape.size.y) * scale.y, kMinExtent);
                box.SetAsBox(hx, hy, place(shape.center), local.q.GetAngle() + shape.angle * Mathf::Deg2Rad);
                add(box);
                break;
            }
            case Shape2D::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = place(shape.center);
                circle.m_radius = std::max(std::fabs(shape.radius) * std::max(scale.x, scale.y), kMinExtent);
                add(circle);
                break;
            }
            case Shape2D::Kind::Polyline: {
                if (shape.points.empty()) break;
                b2Vec2 from = place(shape.points[0]);
                for (std::size_t i = 1; i < shape.points.size(); ++i) {
                    const b2Vec2 to = place(shape.points[i]);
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
        if (collider.ownBody_) {
            world.DestroyBody(collider.ownBody_);
            collider.ownBody_ = nullptr;
        } else if (Rigidbody2D* rigidbody = collider.rigidbody_) {
            for (b2Fixture* fixture : collider.fixtures_) rigidbody->body_->DestroyFixture(fixture);
            auto& list = rigidbody->colliders_;
            list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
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
        body->ResetMassData();
        if (body->GetType() != b2_dynamicBody) return;
        b2MassData data;
        body->GetMassData(&data);
        const float mass = std::max(rigidbody.mass, kMinMass);
        data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
        data.mass = mass;
        body->SetMassData(&data);
    }

    void ApplySettings(Rigidbody2D& rigidbody) {
        b2Body* body = rigidbody.body_;
        Rigidbody2D::AppliedSettings& applied = rigidbody.applied_;
        bool massChanged = rigidbody.mass != applied.mass;
        if (rigidbody.bodyType != applied.bodyType) {
            applied.bodyType = rigidbody.bodyType;
            body->SetType(ToB2(rigidbody.bodyType));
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

    void WakeOverlapping(const Collider2D& collider) {
        struct Waker final : b2QueryCallback {
            bool ReportFixture(b2Fixture* fixture) override {
                fixture->GetBody()->SetAwake(true);
                return true;
            }
        } waker;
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
            if (!Same(position, rigidbody->syncedPosition_) || !Same(rotation, rigidbody->syncedRotation_)) {
                const float angle = AngleOf(rotation);
                body->SetTransform(b2Vec2(position.x, position.y), angle);
                body->SetAwake(true);
                rigidbody->syncedPosition_ = position;
                rigidbody->syncedRotation_ = rotation;
                rigidbody->syncedAngle_ = angle;
            }
            if (rigidbody->hasMove_) {
                // The solver moves a body at most b2_maxTranslation per step; a longer move is a
                // placement.
                const b2Vec2 target = ToB2(rigidbody->moveTarget_);
                const b2Vec2 move = target - body->GetPosition();
                if (body->GetType() == b2_staticBody) {
                    body->SetTransform(target, body->GetAngle());
                    rigidbody->hasMove_ = false;
                } else {
                    const b2Vec2 current = body->GetLinearVelocity();
                    rigidbody->moveRestoreVelocity_ = {current.x, current.y};
                    if (move.LengthSquared() > 0.8f * b2_maxTranslationSquared) {
                        body->SetTransform(target, body->GetAngle());
                        body->SetLinearVelocity(b2Vec2_zero);
                    } else {
                        body->SetLinearVelocity((1.0f / dt) * move);
                    }
                    body->SetAwake(true);
                }
            }
        }
        for (Collider2D* collider : colliders) {
            const int layer = collider->gameObject()->layer();
            if (layer != collider->appliedLayer_) {
                collider->appliedLayer_ = layer;
                for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
            }
            const Transform* transform = collider->transform();
            if (collider->ShapeKey() != collider->appliedShapeKey_ ||
                !Same(transform->lossyScale(), collider->appliedScale_)) {
                WakeAround(*collider);
                DetachFixtures(*collider);
                AttachFixtures(*collider);
                WakeOverlapping(*collider);
            }
            if (!collider->ownBody_) continue;
            const Vector3 position = transform->position();
            const Quaternion rotation = transform->rotation();
            if (Same(position, collider->syncedPosition_) && Same(rotation, collider->syncedRotation_)) continue;
            WakeAround(*collider);
            collider->ownBody_->SetTransform(b2Vec2(position.x, position.y), AngleOf(rotation));
            collider->syncedPosition_ = position;
            collider->syncedRotation_ = rotation;
            WakeOverlapping(*collider);
        }
    }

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
            const Vector3& synced = rigidbody->syncedPosition_;
            if (p.x == synced.x && p.y == synced.y && angle == rigidbody->syncedAngle_) continue;
            Transform* transform = rigidbody->transform();
            transform->position(Vector3(p.x, p.y, synced.z));
            if (angle != rigidbody->syncedAngle_) {
                // A turn about Z alone: the quaternion Euler(0, 0, angle) without its general path.
                const float half = 0.5f * angle;
                transform->rotation(Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)));
            }
            rigidbody->syncedPosition_ = transform->position();
            rigidbody->syncedRotation_ = transform->rotation();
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
                if (otherBody == self->GetBody() || otherBody->GetType() == b2_dynamicBody) return true;
                if (!self->IsSensor() && !other->IsSensor()) return true;
                if (!impl->ShouldCollide(self, other)) return true;
                if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                                   otherBody->GetTransform()))
                    return true;
                impl->touching.push_back(MakePair(ColliderOf(self), ColliderOf(other)));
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

    void CollectTouching() {
        touching.clear();
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            if (!contact->IsTouching()) continue;
            b2Fixture* a = contact->GetFixtureA();
            b2Fixture* b = contact->GetFixtureB();
            if (!a->IsSensor() && !b->IsSensor()) continue;
            touching.push_back(MakePair(ColliderOf(a), ColliderOf(b)));
        }
        CollectKinematicOverlaps();
        std::sort(touching.begin(), touching.end(), PairLess);
        touching.erase(std::unique(touching.begin(), touching.end(), SamePair), touching.end());
    }

    void BuildEvents() {
        events.clear();
        std::size_t i = 0, j = 0;
        while (i < pairs.size() || j < touching.size()) {
            if (j == touching.size() || (i < pairs.size() && PairLess(pairs[i], touching[j]))) {
                events.push_back({TriggerKind::Exit, pairs[i].a, pairs[i].b, false, false});
                ++i;
            } else if (i == pairs.size() || PairLess(touching[j], pairs[i])) {
                events.push_back({TriggerKind::Enter, touching[j].a, touching[j].b, false, false});
                ++j;
            } else {
                events.push_back({TriggerKind::Stay, touching[j].a, touching[j].b, false, false});
                ++i;
                ++j;
            }
        }
        pairs.swap(touching);
    }

    void DeliverEvents() {
        delivering = true;
        for (std::size_t i = 0; i < events.size(); ++i) DeliverEvent(i);
        events.clear();
        delivering = false;
    }

    // Sends what event `index` still owes either side. Each side is marked before its message
    // goes out, so a message that stops a collider (and flushes its events) never repeats it.
    void DeliverEvent(std::size_t index) {
        for (int side = 0; side < 2; ++side) {
            TriggerEvent& event = events[index];
            bool& sent = side == 0 ? event.sentA : event.sentB;
            if (sent) continue;
            sent = true;
            const Ref<Collider2D> self(side == 0 ? event.a : event.b);
            const Ref<Collider2D> other(side == 0 ? event.b : event.a);
            Send(self, other, event.kind);
        }
    }

    // One message on its way to the components of one object.
    struct Sending {
        Ref<Collider2D> self;
        Ref<Collider2D> other;
        TriggerKind kind;
        InlineVector<Ref<Component>, 8> receivers;
        std::size_t next = 0;
    };

    // Calls the moment on the components of `self`'s object. Receivers may destroy anything,
    // including both colliders: everything is re-checked through handles before each call.
    void Send(const Ref<Collider2D>& self, const Ref<Collider2D>& other, TriggerKind kind) {
        Collider2D* collider = self.Get();
        if (!collider || !other.IsLive()) return;
        GameObject* object = collider->gameObject();
        if (!object->activeInHierarchy()) return;
        const Moment moment = kind == TriggerKind::Enter  ? Moment::OnTriggerEnter2D
                              : kind == TriggerKind::Stay ? Moment::OnTriggerStay2D
                                                          : Moment::OnTriggerExit2D;
        Sending message{self, other, kind, {}, 0};
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            if (component->IsAlive() && component->HasMoment(moment))
                message.receivers.push_back(Ref<Component>(component));
        }
        if (message.receivers.empty()) return;
        sending.push_back(&message);
        Continue(message);
        sending.pop_back();
    }

    static void Continue(Sending& message) {
        while (message.next < message.receivers.size()) {
            const Ref<Component> handle = message.receivers[message.next++];
            Collider2D* other = message.other.Get();
            if (!other) {
                message.next = message.receivers.size();
                return;
            }
            Component* component = handle.Get();
            if (!component || !IsReceiving(*component)) continue;
            switch (message.kind) {
                case TriggerKind::Enter:
                    component->OnTriggerEnter2D(other);
                    break;
                case TriggerKind::Stay:
                    component->OnTriggerStay2D(other);
                    break;
                case TriggerKind::Exit:
                    component->OnTriggerExit2D(other);
                    break;
            }
        }
    }

    // Ends every pair of a collider that has stopped: first whatever this step still owes it,
    // then the exits of the pairs it was in.
    void EndPairsOf(Collider2D& collider, bool sendMessages) {
        // Messages about this collider that are half way through their receivers finish first,
        // so that each receiver hears of the pair before it hears of its end.
        if (sendMessages)
            for (std::size_t i = 0; i < sending.size(); ++i)
                if (sending[i]->self.Get() == &collider || sending[i]->other.Get() == &collider) Continue(*sending[i]);
        const bool involved = std::any_of(pairs.begin(), pairs.end(), [&collider](const TriggerPair& p) {
            return p.a == &collider || p.b == &collider;
        });
        for (std::size_t i = 0; i < events.size(); ++i) {
            TriggerEvent& event = events[i];
            if (event.a != &collider && event.b != &collider) continue;
            if (sendMessages)
                DeliverEvent(i);
            else
                event.sentA = event.sentB = true;
        }
        if (!involved) return;
        std::vector<TriggerPair> ended;
        auto split = std::stable_partition(pairs.begin(), pairs.end(), [&collider](const TriggerPair& p) {
            return p.a != &collider && p.b != &collider;
        });
        ended.assign(split, pairs.end());
        pairs.erase(split, pairs.end());
        if (!sendMessages) return;
        for (const TriggerPair& pair : ended) {
            const Ref<Collider2D> a(pair.a);
            const Ref<Collider2D> b(pair.b);
            Send(a, b, TriggerKind::Exit);
            Send(b, a, TriggerKind::Exit);
        }
    }

    // --- queries ---

    // Whether the point lies inside one of the collider's pieces.
    static bool Contains(const Collider2D& collider, const b2Vec2& point) {
        return std::any_of(collider.fixtures_.begin(), collider.fixtures_.end(),
                           [&point](const b2Fixture* f) { return f->TestPoint(point); });
    }

    bool CastRay(const b2Vec2& from, const b2Vec2& to, int32_t mask, RaycastHit2D& hit, float& fraction) const {
        struct Nearest final : b2RayCastCallback {
            int32_t mask = 0;
            bool hitTriggers = true;
            b2Vec2 origin;
            b2Fixture* best = nullptr;
            b2Vec2 point, normal;
            float fraction = 1.0f;
            // Reports come in no particular order; returning the fraction clips the ray there.
            float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
                const Collider2D* collider = ColliderOf(fixture);
                if (!InLayerMask(*collider, mask)) return -1.0f;
                if (fixture->IsSensor() && !hitTriggers) return -1.0f;
                if (Contains(*collider, origin)) return -1.0f;
                best = fixture;
                point = p;
                normal = n;
                fraction = f;
                return f;
            }
        } nearest;
        nearest.mask = mask;
        nearest.hitTriggers = queriesHitTriggers;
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
    std::array<uint32_t, 32> matrix{};
    bool queriesHitTriggers = true;
    bool shuttingDown = false;
    bool delivering = false;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<TriggerPair> pairs;     // touching after the last step, sorted
    std::vector<TriggerPair> touching;  // being collected for this step
    std::vector<TriggerEvent> events;
    std::vector<Sending*> sending;  // messages being sent, outermost first
    std::vector<Shape2D> shapes;
};

// -------------------------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld() {
    PhysicsSettings settings;
    if (const AssetDatabase* assets = World::FindSystem<AssetDatabase>()) settings = assets->settings().physics;
    impl_ = std::make_unique<Impl>(settings);
}

Physics2DWorld::~Physics2DWorld() = default;

Vector2 Physics2DWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void Physics2DWorld::gravity(const Vector2& value) {
    impl_->world.SetGravity(ToB2(value));
    for (Rigidbody2D* rigidbody : impl_->bodies) rigidbody->body_->SetAwake(true);
}

bool Physics2DWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void Physics2DWorld::queriesHitTriggers(bool value) { impl_->queriesHitTriggers = value; }

bool Physics2DWorld::LayersCollide(int layer1, int layer2) const { return impl_->LayersCollide(layer1, layer2); }

void Physics2DWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer2 < 0 || layer1 >= 32 || layer2 >= 32) return;
    auto set = [&](int row, int bit) {
        uint32_t& mask = impl_->matrix[static_cast<std::size_t>(row)];
        if (ignore)
            mask &= ~(1u << bit);
        else
            mask |= 1u << bit;
    };
    set(layer1, layer2);
    set(layer2, layer1);
    for (Collider2D* collider : impl_->colliders)
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
}

bool Physics2DWorld::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                             RaycastHit2D& hit) const {
    hit = RaycastHit2D{};
    const Vector2 unit = direction.normalized();
    if (!(distance > 0.0f) || unit == Vector2::zero()) return false;
    const float length = std::min(distance, Physics2D::kMaxRayDistance);
    const b2Vec2 from = ToB2(origin);
    float fraction = 1.0f;
    if (!impl_->CastRay(from, from + length * ToB2(unit), layerMask, hit, fraction)) return false;
    float reach = fraction * length;
    if (length > kRefineRayLength) {
        const float shorter = std::min(reach + 1.0f, length);
        RaycastHit2D exact;
        float exactFraction = 1.0f;
        if (impl_->CastRay(from, from + shorter * ToB2(unit), layerMask, exact, exactFraction)) {
            hit = exact;
            reach = exactFraction * shorter;
        }
    }
    hit.distance = reach;
    hit.fraction = distance == Mathf::Infinity ? 0.0f : reach / distance;
    return true;
}

Collider2D* Physics2DWorld::OverlapCircle(const Vector2& point, float radius, int32_t layerMask) const {
    if (!(radius >= 0.0f)) return nullptr;
    struct Finder final : b2QueryCallback {
        const Impl* impl = nullptr;
        b2CircleShape circle;
        b2Transform pose;
        int32_t mask = 0;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* collider = ColliderOf(fixture);
            if (!InLayerMask(*collider, mask)) return true;
            if (fixture->IsSensor() && !impl->queriesHitTriggers) return true;
            if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, pose, fixture->GetBody()->GetTransform()))
                return true;
            found = collider;
            return false;
        }
    } finder;
    finder.impl = impl_.get();
    finder.circle.m_radius = radius;
    finder.pose = b2Transform(ToB2(point), b2Rot(0.0f));
    finder.mask = layerMask;
    b2AABB box;
    finder.circle.ComputeAABB(&box, finder.pose, 0);
    impl_->world.QueryAABB(&finder, box);
    return finder.found;
}

int Physics2DWorld::BodyCount() const { return impl_->world.GetBodyCount(); }

float Physics2DWorld::AngleOf(const Quaternion& rotation) {
    const Vector3 right = rotation * Vector3::right();
    return std::atan2(right.y, right.x);
}

void Physics2DWorld::OnFixedStep(float fixedDeltaTime) {
    if (impl_->shuttingDown || !(fixedDeltaTime > 0.0f)) return;
    impl_->PushTransforms(fixedDeltaTime);
    impl_->world.Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    impl_->PullTransforms();
    impl_->CollectTouching();
    impl_->BuildEvents();
    impl_->DeliverEvents();
}

void Physics2DWorld::OnWorldShutdown() { impl_->shuttingDown = true; }

void Physics2DWorld::AddCollider(Collider2D& collider) {
    ENGINE_ASSERT(!impl_->world.IsLocked(), "2D colliders cannot start while the physics world steps");
    collider.physics_ = this;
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
    impl_->EndPairsOf(collider, !impl_->shuttingDown);
}

void Physics2DWorld::ForgetCollider(Collider2D& collider) {
    impl_->DetachFixtures(collider);
    auto& list = impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
    collider.physics_ = nullptr;
    impl_->EndPairsOf(collider, false);
}

void Physics2DWorld::ApplyTrigger(Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) {
        fixture->SetSensor(collider.isTrigger_);
        fixture->SetDensity(collider.isTrigger_ ? 0.0f : 1.0f);
    }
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
    def.linearVelocity = ToB2(rigidbody.pendingVelocity_);
    def.angularVelocity = rigidbody.pendingAngularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rigidbody.drag;
    def.angularDamping = rigidbody.angularDrag;
    def.gravityScale = rigidbody.gravityScale;
    def.fixedRotation = rigidbody.freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
    rigidbody.physics_ = this;
    rigidbody.body_ = impl_->world.CreateBody(&def);
    rigidbody.applied_ = {rigidbody.bodyType, rigidbody.mass,        rigidbody.gravityScale,
                          rigidbody.drag,     rigidbody.angularDrag, rigidbody.freezeRotation};
    rigidbody.syncedPosition_ = transform->position();
    rigidbody.syncedRotation_ = transform->rotation();
    rigidbody.syncedAngle_ = def.angle;
    impl_->bodies.push_back(&rigidbody);

    // Colliders that started before this body belong to it now.
    for (Collider2D* collider : rigidbody.gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (collider->physics_ != this || collider->rigidbody_ == &rigidbody) continue;
        if (impl_->BodyFor(*collider) != &rigidbody) continue;
        impl_->DetachFixtures(*collider);
        impl_->AttachFixtures(*collider);
    }
    impl_->ApplyMass(rigidbody);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& rigidbody) {
    ENGINE_ASSERT(!impl_->world.IsLocked(), "2D bodies cannot stop while the physics world steps");
    std::vector<Collider2D*> attached;
    attached.swap(rigidbody.colliders_);
    for (Collider2D* collider : attached) {
        collider->fixtures_.clear();  // they go with the body
        collider->rigidbody_ = nullptr;
    }
    impl_->world.DestroyBody(rigidbody.body_);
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

}  // namespace engine
