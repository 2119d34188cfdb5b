// One table of cases for the rules both physics worlds share: trigger moments (order, stops,
// stops in the middle of a delivery), the layer collision matrix and its validation, and the
// filtering of ray casts. Every case runs against the 2D and the 3D world through a small adapter
// and writes a transcript (trigger moments, notes of its own), compared line for line.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"

namespace engine::testing {
namespace {

using Transcript = std::vector<std::string>;

// What one world offers the cases. Positions are 3D; the 2D world uses x and y.
class WorldAdapter {
public:
    virtual ~WorldAdapter() = default;
    virtual const char* Name() const = 0;
    // A square (2D) or cube (3D) collider with edges of `size`, static unless the object has a body.
    virtual Behaviour* AddBox(GameObject& object, float size, bool trigger) const = 0;
    // A moving body without gravity, with a round collider of radius 0.25.
    virtual Behaviour* AddBall(GameObject& object) const = 0;
    virtual Behaviour* ColliderOf(GameObject& object) const = 0;
    virtual Component* BodyOf(GameObject& object) const = 0;
    // The collider must come from this same adapter: the implementations cast it to their own
    // world's type without a check.
    virtual void SetTrigger(Behaviour& collider, bool trigger) const = 0;
    // The object must already have a body; AddKinematicBody is for those without one.
    virtual void MakeKinematic(GameObject& object) const = 0;
    // A kinematic body for an object whose colliders are already in place.
    virtual void AddKinematicBody(GameObject& object) const = 0;
    virtual bool IsSleeping(GameObject& object) const = 0;
    // The name of the object the ray hits first, or "nothing".
    virtual std::string Raycast(const Vector3& origin, const Vector3& direction, float distance,
                                int32_t mask) const = 0;
    // This mask leaves out layer 2, "Ignore Raycast", as the ray cases below show.
    virtual int32_t DefaultRaycastLayers() const = 0;
    virtual void QueriesHitTriggers(bool value) const = 0;
    virtual void IgnoreLayerCollision(int layer1, int layer2, bool ignore) const = 0;
    virtual bool GetIgnoreLayerCollision(int layer1, int layer2) const = 0;
};

// Maps the cases onto the 2D world. The z of positions and directions is dropped, so the cases lay
// out their scenes in x and y only.
class World2D final : public WorldAdapter {
public:
    const char* Name() const override { return "Physics2D"; }
    Behaviour* AddBox(GameObject& object, float size, bool trigger) const override {
        auto* box = object.AddComponent<BoxCollider2D>();
        box->size = {size, size};
        box->isTrigger(trigger);
        return box;
    }
    Behaviour* AddBall(GameObject& object) const override {
        // The body comes before the collider here and after it in the 3D adapter; the transcripts
        // have to be the same either way.
        object.AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
        auto* circle = object.AddComponent<CircleCollider2D>();
        circle->radius = 0.25f;
        return circle;
    }
    Behaviour* ColliderOf(GameObject& object) const override { return object.GetComponent<Collider2D>(); }
    Component* BodyOf(GameObject& object) const override { return object.GetComponent<Rigidbody2D>(); }
    void SetTrigger(Behaviour& collider, bool trigger) const override {
        // In 2D the trigger flag is set through a method, in 3D it is a plain field, which is why
        // the cases go through the adapter.
        static_cast<Collider2D&>(collider).isTrigger(trigger);
    }
    void MakeKinematic(GameObject& object) const override {
        object.GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    }
    void AddKinematicBody(GameObject& object) const override {
        object.AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    }
    // The 2D body reports being awake, so the answer is turned round to match the 3D one.
    bool IsSleeping(GameObject& object) const override { return !object.GetComponent<Rigidbody2D>()->IsAwake(); }
    std::string Raycast(const Vector3& origin, const Vector3& direction, float distance, int32_t mask) const override {
        RaycastHit2D hit;
        // The hit is read only when the cast reports one; otherwise it has no collider to name.
        if (!Physics2D::Raycast({origin.x, origin.y}, {direction.x, direction.y}, distance, mask, hit))
            return "nothing";
        return hit.collider->name();
    }
    int32_t DefaultRaycastLayers() const override { return Physics2D::DefaultRaycastLayers; }
    void QueriesHitTriggers(bool value) const override { Physics2D::queriesHitTriggers(value); }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore) const override {
        Physics2D::IgnoreLayerCollision(layer1, layer2, ignore);
    }
    bool GetIgnoreLayerCollision(int layer1, int layer2) const override {
        return Physics2D::GetIgnoreLayerCollision(layer1, layer2);
    }
};

// Maps the cases onto the 3D world, where boxes become cubes and balls become spheres. Names and
// answers follow the same form as in 2D, so one expected transcript serves both.
class World3D final : public WorldAdapter {
public:
    const char* Name() const override { return "Physics3D"; }
    Behaviour* AddBox(GameObject& object, float size, bool trigger) const override {
        auto* box = object.AddComponent<BoxCollider3D>();
        box->size = Vector3(size, size, size);
        box->isTrigger = trigger;
        return box;
    }
    Behaviour* AddBall(GameObject& object) const override {
        auto* sphere = object.AddComponent<SphereCollider3D>();
        sphere->radius = 0.25f;
        object.AddComponent<Rigidbody3D>()->useGravity = false;
        return sphere;
    }
    Behaviour* ColliderOf(GameObject& object) const override { return object.GetComponent<Collider3D>(); }
    Component* BodyOf(GameObject& object) const override { return object.GetComponent<Rigidbody3D>(); }
    void SetTrigger(Behaviour& collider, bool trigger) const override {
        static_cast<Collider3D&>(collider).isTrigger = trigger;
    }
    void MakeKinematic(GameObject& object) const override { object.GetComponent<Rigidbody3D>()->isKinematic = true; }
    void AddKinematicBody(GameObject& object) const override { object.AddComponent<Rigidbody3D>()->isKinematic = true; }
    bool IsSleeping(GameObject& object) const override { return object.GetComponent<Rigidbody3D>()->IsSleeping(); }
    std::string Raycast(const Vector3& origin, const Vector3& direction, float distance, int32_t mask) const override {
        RaycastHit3D hit;
        if (!Physics3D::Raycast(origin, direction, distance, mask, hit)) return "nothing";
        return hit.collider->name();
    }
    int32_t DefaultRaycastLayers() const override { return Physics3D::DefaultRaycastLayers; }
    void QueriesHitTriggers(bool value) const override { Physics3D::queriesHitTriggers(value); }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore) const override {
        Physics3D::IgnoreLayerCollision(layer1, layer2, ignore);
    }
    bool GetIgnoreLayerCollision(int layer1, int layer2) const override {
        return Physics3D::GetIgnoreLayerCollision(layer1, layer2);
    }
};

// The adapters hold no state, so one constant instance of each serves all cases. They live at
// namespace scope because the test parameters keep pointers to them.
const World2D k2D;
const World3D k3D;

// Writes "<own object><tag> enter|stay|exit <other object>" for every trigger moment of either
// world; `reaction` runs after the line is written.
class Recorder final : public Behaviour {
public:
    // Points to the stage's transcript and is not owned. Stage::Listen sets it, together with
    // recordStays, before a moment can arrive; Note uses both without a null check.
    Transcript* lines = nullptr;
    std::string tag;
    // A pointer and not a copy, so that a script can switch stays off halfway and the recorders
    // already attached follow.
    const bool* recordStays = nullptr;
    std::function<void(Recorder& self, const std::string& moment, Component& other)> reaction;

    // One recorder listens to both worlds: the 2D and the 3D callbacks lead to the same Note,
    // which leaves no trace of the world in the transcript.
    void OnTriggerEnter(Collider3D* other) override { Note("enter", *other); }
    void OnTriggerStay(Collider3D* other) override { Note("stay", *other); }
    void OnTriggerExit(Collider3D* other) override { Note("exit", *other); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", *other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", *other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", *other); }

private:
    // Leaving stays out concerns the transcript only: the reaction still runs for a stay that is
    // not written. An empty reaction is skipped.
    void Note(const std::string& moment, Component& other) {
        if (moment != "stay" || *recordStays) lines->push_back(name() + tag + " " + moment + " " + other.name());
        if (reaction) reaction(*this, moment, other);
    }
};

// A case's world: the test context, the adapter, and the transcript.
class Stage {
public:
    explicit Stage(const WorldAdapter& adapter) : world(adapter) {}

    // A static trigger box of edge 2 (or `size`), with a recorder.
    GameObject* Zone(const char* name, const Vector3& at, int layer = 0, float size = 2.0f, bool trigger = true) {
        // The object gets its layer and position before its collider, so the shape does not start
        // out at the origin or on another layer.
        GameObject* object = Place(name, at, layer);
        world.AddBox(*object, size, trigger);
        Listen(*object);
        return object;
    }
    // A static solid box of edge 1, without a recorder.
    GameObject* Wall(const char* name, const Vector3& at, int layer = 0, bool trigger = false) {
        // With `trigger` set this makes a zone nobody listens to, which some cases need.
        GameObject* object = Place(name, at, layer);
        world.AddBox(*object, 1.0f, trigger);
        return object;
    }
    // A kinematic box of edge 1, with a recorder.
    GameObject* Mover(const char* name, const Vector3& at) {
        GameObject* object = Place(name, at, 0);
        world.AddBox(*object, 1.0f, false);
        // The box is attached first and the body second, as AddKinematicBody expects.
        world.AddKinematicBody(*object);
        Listen(*object);
        return object;
    }
    // A floating ball on a body, with a recorder.
    GameObject* Ball(const char* name, const Vector3& at, int layer = 0) {
        GameObject* object = Place(name, at, layer);
        world.AddBall(*object);
        Listen(*object);
        return object;
    }
    // Can be called several times for one object. Recorders hear in the order they were added, and
    // the tag, such as "#2", tells their lines apart.
    Recorder* Listen(GameObject& object, std::string tag = "") {
        auto* recorder = object.AddComponent<Recorder>();
        recorder->lines = &lines;
        recorder->tag = std::move(tag);
        recorder->recordStays = &recordStays;
        return recorder;
    }
    Behaviour& ColliderOf(GameObject* object) const { return *world.ColliderOf(*object); }

    // The transcripts count one physics step to a frame: Tick(2) on a new overlap gives the enter
    // in the first and the stay in the second.
    void Tick(int frames = 1) { context.Tick(frames); }
    void Note(std::string line) { lines.push_back(std::move(line)); }
    // Notes every error logged since the last call.
    void NoteErrors() {
        const std::vector<LogLine>& logged = context.log().Lines();
        // The index also moves past lines that are not errors, and it is kept between calls, so an
        // error is noted once and lands at the place in the transcript where the script asked for
        // it.
        for (; errorsSeen < logged.size(); ++errorsSeen)
            if (logged[errorsSeen].level == LogLevel::Error) Note("error: " + logged[errorsSeen].text);
    }
    void Ray(const char* label, const Vector3& origin, const Vector3& direction, float distance, int32_t mask) {
        Note(std::string(label) + ": " + world.Raycast(origin, direction, distance, mask));
    }

    TestContext context;
    const WorldAdapter& world;
    Transcript lines;
    // Stays are recorded unless a script turns them off, which it does where they would only
    // repeat themselves.
    bool recordStays = true;

private:
    GameObject* Place(const char* name, const Vector3& at, int layer) {
        GameObject* object = GameObject::Create(name);
        object->layer(layer);
        object->transform()->position(at);
        return object;
    }
    std::size_t errorsSeen = 0;
};

// One row of the table: a script that acts on a stage and the lines it must leave there. The name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct RuleCase {
    const char* name;
    std::function<void(Stage&)> script;
    Transcript expected;
};

// Zone, then Ball inside it: the ball's ids are smaller (run-time ids count down), so the pair
// is (Ball, Zone) and the ball's side hears each moment first.
void BallInZone(Stage& stage) {
    stage.Zone("Zone", Vector3::zero());
    stage.Ball("Ball", Vector3::zero());
}

// Ball and zone meet in one step; `stop` runs between the notes "stop" and "later".
std::function<void(Stage&)> StopAfterEnter(std::function<void(Stage&, GameObject& zone, GameObject& ball)> stop) {
    // `stop` is captured by value, because the returned function sits in the table long after the
    // argument is gone.
    return [stop](Stage& stage) {
        GameObject* zone = stage.Zone("Zone", Vector3::zero());
        GameObject* ball = stage.Ball("Ball", Vector3::zero());
        stage.Tick();
        stage.Note("stop");
        stop(stage, *zone, *ball);
        // The two notes show when a moment came: lines between "stop" and "later" were delivered
        // within the stop itself, lines after "later" by the following steps.
        stage.Note("later");
        // Two steps and not one, so that an exit delivered twice would show up.
        stage.Tick(2);
    };
}

// Defined above kCases on purpose: objects in one source file are initialized in order, and the
// table copies this transcript while it is being built.
const Transcript kEnter{"Ball enter Zone", "Zone enter Ball"};

// Takes the first part by value, so that extending it leaves shared constants such as kEnter as
// they were.
Transcript Then(Transcript first, const Transcript& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Two overlapping static trigger boxes of edge 3, Left at x 0 and Right at x 2, and a kinematic
// box far to their right; the box is then moved by code into both. The box's ids are the
// smallest, so it is side A of both pairs, and its pair with Right comes first.
GameObject* IntoTwoZones(Stage& stage) {
    // Left covers x -1.5 to 1.5 and Right 0.5 to 3.5.
    stage.Zone("Left", Vector3::zero(), 0, 3.0f);
    stage.Zone("Right", Vector3(2, 0, 0), 0, 3.0f);
    GameObject* box = stage.Mover("Box", Vector3(9, 0, 0));
    stage.recordStays = false;
    // A step with the box still at x = 9 comes first, so that the move is a change to colliders
    // already in the world. It adds no line.
    stage.Tick();
    // At the origin the box covers x -0.5 to 0.5: it lies within Left and just touches Right's
    // face at 0.5, which is enough for an enter.
    box->transform()->position(Vector3::zero());
    stage.Tick();
    stage.Note("inside");
    return box;
}

const Transcript kIntoTwoZones{"Box enter Right", "Right enter Box", "Box enter Left", "Left enter Box", "inside"};

// The box moved by code to `to`, then a few steps.
std::function<void(Stage&)> MoveOutOfTwoZones(Vector3 to) {
    return [to](Stage& stage) {
        // At x = 9 the box leaves both zones. At x = 3 it covers 2.5 to 3.5, clear of Left, which
        // ends at 1.5, but still within Right.
        IntoTwoZones(stage)->transform()->position(to);
        stage.Tick(3);
    };
}

// Four static boxes along +X: a trigger at x 2, one on "Ignore Raycast" at x 4, one on layer 8
// at x 6, a default wall at x 8; the faces facing the origin are at 1.5, 3.5, 5.5 and 7.5.
void RayRow(Stage& stage) {
    stage.Wall("Trigger", Vector3(2, 0, 0), 0, true);
    stage.Wall("Ignored", Vector3(4, 0, 0), 2);
    stage.Wall("Layer8", Vector3(6, 0, 0), 8);
    stage.Wall("Wall", Vector3(8, 0, 0));
    // A step runs with the whole row in place before a case casts its rays.
    stage.Tick();
}

const Vector3 kRight(1, 0, 0);
// All 32 bits are set, so the mask admits every layer, "Ignore Raycast" included.
constexpr int32_t kAll = -1;

// The error logged for a layer outside 0..31.
std::string NoLayers(int layer1, int layer2) {
    // Must match the logged text to the letter, with the layers in the order of the call, since
    // NoteErrors copies the log line into the transcript.
    return "The layer collision matrix has no layers " + std::to_string(layer1) + " and " + std::to_string(layer2) +
           ": layers lie in 0..31";
}

// Each row runs once per world. The rows rely on ids counting down: what is created later has the
// smaller id, so its pairs come earlier and its side hears first.
const RuleCase kCases[] = {
    // --- delivery order ---
    {"EnterStayExitOncePerStepInIdOrder",
     [](Stage& stage) {
         BallInZone(stage);
         stage.Tick(2);
         GameObject::Find("Ball")->transform()->position(Vector3(10, 0, 0));
         // The first step brings the exits; the second must add nothing.
         stage.Tick(2);
     },
     Then(kEnter, {"Ball stay Zone", "Zone stay Ball", "Ball exit Zone", "Zone exit Ball"})},
    {"PairsGoBySmallerIdThenLargerId",
     [](Stage& stage) {
         stage.Zone("Zone", Vector3::zero());
         // The balls cover x -0.75 to -0.25 and 0.25 to 0.75: both are inside the zone and neither
         // touches the other.
         stage.Ball("First", Vector3(-0.5f, 0, 0));
         stage.Ball("Second", Vector3(0.5f, 0, 0));
         stage.Tick();
     },
     {"Second enter Zone", "Zone enter Second", "First enter Zone", "Zone enter First"}},
    {"EveryListenerOfAnObjectHearsInComponentOrder",
     [](Stage& stage) {
         BallInZone(stage);
         stage.Listen(*GameObject::Find("Zone"), "#2");
         stage.recordStays = false;
         stage.Tick(2);
     },
     {"Ball enter Zone", "Zone enter Ball", "Zone#2 enter Ball"}},
    {"AListenerAddedToASilentZoneHearsTheNextStay",
     [](Stage& stage) {
         GameObject* zone = stage.Wall("Zone", Vector3::zero(), 0, true);
         stage.Ball("Ball", Vector3::zero());
         stage.Tick();
         // The enter has already been delivered by now and is not made up for: the new listener
         // starts with the stay.
         stage.Listen(*zone);
         stage.Tick();
     },
     {"Ball enter Zone", "Ball stay Zone", "Zone stay Ball"}},
    {"AListenerAddedByAnEarlierPairHearsALaterOneInTheSameStep",
     [](Stage& stage) {
         stage.Zone("Zone", Vector3::zero());
         GameObject* first = stage.Ball("First", Vector3(-0.5f, 0, 0));
         // First loses the recorder that Ball gave it, so at the start of the step nobody listens
         // on its side.
         Object::DestroyImmediate(first->GetComponent<Recorder>());
         stage.Ball("Second", Vector3(0.5f, 0, 0))->GetComponent<Recorder>()->reaction =
             [&stage, first](Recorder&, const std::string& moment, Component&) {
                 // Second's pair is delivered before First's, so the new recorder is in place when
                 // First's turn comes. Listeners must therefore be looked up pair by pair, not
                 // once at the start of the step.
                 if (moment == "enter") stage.Listen(*first, "#new");
             };
         stage.Tick();
     },
     {"Second enter Zone", "Zone enter Second", "First#new enter Zone", "Zone enter First"}},
    {"ADisabledListenerHearsNothing",
     [](Stage& stage) {
         BallInZone(stage);
         stage.Tick();
         GameObject::Find("Ball")->GetComponent<Recorder>()->enabled(false);
         stage.Tick();
     },
     Then(kEnter, {"Zone stay Ball"})},
    {"AStaticZoneMovedByCodeLeavesTheBall",
     [](Stage& stage) {
         BallInZone(stage);
         stage.Tick();
         GameObject::Find("Zone")->transform()->position(Vector3(0, 10, 0));
         stage.recordStays = false;
         stage.Tick(2);
     },
     Then(kEnter, {"Ball exit Zone", "Zone exit Ball"})},
    {"ATriggerOnTheMovingSideMeetsASolidZone",
     [](Stage& stage) {
         stage.Zone("Zone", Vector3::zero(), 0, 2.0f, false);
         GameObject* ball = stage.Ball("Ball", Vector3::zero());
         // The trigger is now the ball and the zone is solid, yet the order of the lines stays the
         // same: it follows the ids, not which side is the trigger.
         stage.world.SetTrigger(stage.ColliderOf(ball), true);
         stage.recordStays = false;
         stage.Tick(2);
     },
     kEnter},
    {"KinematicTriggerMeetsStaticAndKinematicColliders",
     [](Stage& stage) {
         stage.Zone("Rock", Vector3::zero(), 0, 2.0f, false);
         GameObject* probe = stage.Ball("Probe", Vector3(0, 0, 0));
         stage.world.SetTrigger(stage.ColliderOf(probe), true);
         stage.world.MakeKinematic(*probe);
         // Other covers x 0.05 to 0.55 and so overlaps Probe, which ends at 0.25; both lie within
         // Rock.
         GameObject* other = stage.Ball("Other", Vector3(0.3f, 0, 0));
         // Other and Rock overlap too, but neither is a trigger, so that pair gives no lines.
         stage.world.MakeKinematic(*other);
         stage.recordStays = false;
         stage.Tick(2);
     },
     {"Other enter Probe", "Probe enter Other", "Probe enter Rock", "Rock enter Probe"}},
    {"TwoStaticCollidersNeverMeet",
     [](Stage& stage) {
         stage.Zone("Zone", Vector3::zero());
         // Rock covers x 0 to 1 and lies inside the trigger zone, but neither object has a body,
         // and two static colliders form no pair.
         stage.Zone("Rock", Vector3(0.5f, 0, 0), 0, 1.0f, false);
         stage.Tick(2);
     },
     {}},

    // --- a pair ends because one of its colliders stops ---
    {"BallDeactivated", StopAfterEnter([](Stage&, GameObject&, GameObject& ball) { ball.SetActive(false); }),
     Then(kEnter, {"stop", "Zone exit Ball", "later"})},
    {"BallsParentDeactivated", StopAfterEnter([](Stage&, GameObject&, GameObject& ball) {
         GameObject* parent = GameObject::Create("Parent");
         ball.transform()->SetParent(parent->transform());
         // Switching off the parent has the same effect as switching off the ball: the ball is no
         // longer active, so only the zone hears the exit.
         parent->SetActive(false);
     }),
     Then(kEnter, {"stop", "Zone exit Ball", "later"})},
    {"BallColliderDisabled",
     StopAfterEnter([](Stage& stage, GameObject&, GameObject& ball) { stage.ColliderOf(&ball).enabled(false); }),
     Then(kEnter, {"stop", "Ball exit Zone", "Zone exit Ball", "later"})},
    {"BallColliderDestroyed", StopAfterEnter([](Stage& stage, GameObject&, GameObject& ball) {
         // Only the collider goes. The ball and its recorder live on, so both sides hear the exit,
         // unlike when the whole ball is destroyed.
         Object::DestroyImmediate(&stage.ColliderOf(&ball));
     }),
     Then(kEnter, {"stop", "Ball exit Zone", "Zone exit Ball", "later"})},
    {"BallDestroyed", StopAfterEnter([](Stage&, GameObject&, GameObject& ball) { Object::DestroyImmediate(&ball); }),
     Then(kEnter, {"stop", "Zone exit Ball", "later"})},
    {"BallDestroyedAtTheEndOfTheFrame",
     StopAfterEnter([](Stage&, GameObject&, GameObject& ball) { Object::Destroy(&ball); }),
     Then(kEnter, {"stop", "later", "Ball stay Zone", "Zone stay Ball", "Zone exit Ball"})},
    {"ZoneColliderDisabled",
     StopAfterEnter([](Stage& stage, GameObject& zone, GameObject&) { stage.ColliderOf(&zone).enabled(false); }),
     Then(kEnter, {"stop", "Ball exit Zone", "Zone exit Ball", "later"})},
    {"ZoneDeactivated", StopAfterEnter([](Stage&, GameObject& zone, GameObject&) { zone.SetActive(false); }),
     Then(kEnter, {"stop", "Ball exit Zone", "later"})},
    // Not a stop: the collider stays, the pair ends at the next step.
    {"ZoneTurnedSolid", StopAfterEnter([](Stage& stage, GameObject& zone, GameObject&) {
         stage.world.SetTrigger(stage.ColliderOf(&zone), false);
     }),
     Then(kEnter, {"stop", "later", "Ball exit Zone", "Zone exit Ball"})},
    {"BallLostItsBody", StopAfterEnter([](Stage& stage, GameObject&, GameObject& ball) {
         // Without its body the ball's collider is static like the zone's, so the next step ends
         // the pair.
         Object::DestroyImmediate(stage.world.BodyOf(ball));
     }),
     Then(kEnter, {"stop", "later", "Ball exit Zone", "Zone exit Ball"})},

    // --- stops in the middle of a step's moments: nobody hears an exit before its enter ---
    {"BallSwitchesItselfOffOnItsEnter",
     [](Stage& stage) {
         BallInZone(stage);
         GameObject::Find("Ball")->GetComponent<Recorder>()->reaction = [](Recorder& self, const std::string& moment,
                                                                           Component&) {
             // The ball goes inactive while its own pair is being delivered. The zone must still
             // get its enter, and the exit only after that.
             if (moment == "enter") self.gameObject()->SetActive(false);
         };
         stage.Tick(2);
     },
     {"Ball enter Zone", "Zone enter Ball", "Zone exit Ball"}},
    {"BallDisablesItsColliderBeforeItsSecondListener",
     [](Stage& stage) {
         BallInZone(stage);
         GameObject* ball = GameObject::Find("Ball");
         ball->GetComponent<Recorder>()->reaction = [&stage](Recorder& self, const std::string& moment, Component&) {
             // The collider stops between the first and the second listener of the ball. The exits
             // have to wait until the remaining enters are out; the ball itself stays active, so
             // both of its recorders hear them.
             if (moment == "enter") stage.ColliderOf(self.gameObject()).enabled(false);
         };
         stage.Listen(*ball, "#2");
         stage.Tick(2);
     },
     {"Ball enter Zone", "Ball#2 enter Zone", "Zone enter Ball", "Ball exit Zone", "Ball#2 exit Zone",
      "Zone exit Ball"}},
    {"ZoneDestroysBallBeforeItsSecondListener",
     [](Stage& stage) {
         BallInZone(stage);
         GameObject* zone = GameObject::Find("Zone");
         zone->GetComponent<Recorder>()->reaction = [](Recorder&, const std::string& moment, Component& other) {
             // The second recorder on the zone still writes "Zone#2 enter Ball" and the exits
             // after this, so the destroyed collider's name must remain readable until the pair is
             // finished.
             if (moment == "enter") Object::DestroyImmediate(other.gameObject());
         };
         stage.Listen(*zone, "#2");
         stage.Tick(2);
     },
     {"Ball enter Zone", "Zone enter Ball", "Zone#2 enter Ball", "Zone exit Ball", "Zone#2 exit Ball"}},
    {"AnEarlierPairStopsALaterOneWhichGetsWhatItWasOwedFirst",
     [](Stage& stage) {
         GameObject* zone = stage.Zone("Zone", Vector3::zero());
         GameObject* first = stage.Ball("First", Vector3(-0.5f, 0, 0));
         stage.Ball("Second", Vector3(0.5f, 0, 0));
         zone->GetComponent<Recorder>()->reaction = [first](Recorder&, const std::string& moment, Component& other) {
             // First's enter is still waiting when Second's pair switches First off. The zone then
             // hears First's enter and exit in a row, while First, now inactive, hears neither.
             if (moment == "enter" && other.name() == "Second") first->SetActive(false);
         };
         stage.Tick(2);
     },
     {"Second enter Zone", "Zone enter Second", "Zone enter First", "Zone exit First", "Second stay Zone",
      "Zone stay Second"}},

    // --- pairs end when their colliders come apart, however they were moved ---
    {"ABoxMovedIntoAndOutOfOneZone",
     [](Stage& stage) {
         stage.Zone("Zone", Vector3::zero(), 0, 3.0f);
         GameObject* box = stage.Mover("Box", Vector3(9, 0, 0));
         stage.recordStays = false;
         stage.Tick();
         box->transform()->position(Vector3::zero());
         stage.Tick();
         // The zone covers x -1.5 to 1.5, so at x = 9 the box is well clear of it again.
         box->transform()->position(Vector3(9, 0, 0));
         stage.Tick(3);
     },
     {"Box enter Zone", "Zone enter Box", "Box exit Zone", "Zone exit Box"}},
    {"ABoxMovedOutOfTwoOverlappingZones", MoveOutOfTwoZones(Vector3(9, 0, 0)),
     Then(kIntoTwoZones, {"Box exit Right", "Right exit Box", "Box exit Left", "Left exit Box"})},
    {"ABoxMovedOutOfOneOfTwoZones", MoveOutOfTwoZones(Vector3(3, 0, 0)),
     Then(kIntoTwoZones, {"Box exit Left", "Left exit Box"})},
    {"AZoneMovedAwayFromABox",
     [](Stage& stage) {
         IntoTwoZones(stage);
         // This time the zone moves and the box rests, which must end the pair just the same. The
         // pair with Right is untouched.
         GameObject::Find("Left")->transform()->position(Vector3(0, 9, 0));
         stage.Tick(3);
     },
     Then(kIntoTwoZones, {"Box exit Left", "Left exit Box"})},
    // Four overlapping zones around a resting ball: ten pairs of bounds, the zones' own included.
    {"AZoneMovedAwayFromASleepingBall",
     [](Stage& stage) {
         stage.Zone("Left", Vector3::zero(), 0, 3.0f);
         stage.Zone("Right", Vector3(2, 0, 0), 0, 3.0f);
         stage.Zone("Middle", Vector3(1, 0, 0), 0, 3.0f);
         stage.Zone("Top", Vector3(1, 1, 0), 0, 3.0f);
         // At x = 1 the ball lies within all four zones. They enter in reverse order of creation,
         // Top first and Left last, because ids count down.
         GameObject* ball = stage.Ball("Ball", Vector3(1, 0, 0));
         stage.recordStays = false;
         // Nothing moves the ball, so it gets 150 steps to fall asleep. The note below makes the
         // case fail if it has not, since the exit would then prove nothing about sleeping bodies.
         stage.Tick(150);
         stage.Note(stage.world.IsSleeping(*ball) ? "asleep" : "awake");
         GameObject::Find("Left")->transform()->position(Vector3(0, 9, 0));
         stage.Tick(3);
     },
     {"Ball enter Top", "Top enter Ball", "Ball enter Middle", "Middle enter Ball", "Ball enter Right",
      "Right enter Ball", "Ball enter Left", "Left enter Ball", "asleep", "Ball exit Left", "Left exit Ball"}},
    {"AZoneColliderDisabledThenTheBoxMovedOut",
     [](Stage& stage) {
         GameObject* box = IntoTwoZones(stage);
         // Disabling the collider ends the pair with Left at once, so its exits come before those
         // of Right, which would be first if both pairs ended in a step.
         stage.ColliderOf(GameObject::Find("Left")).enabled(false);
         // The box leaves before another step runs; the exits from Right follow in the next one.
         box->transform()->position(Vector3(9, 0, 0));
         stage.Tick(3);
     },
     Then(kIntoTwoZones, {"Box exit Left", "Left exit Box", "Box exit Right", "Right exit Box"})},
    {"ABoxDestroyedInsideTwoZones",
     [](Stage& stage) {
         // Both zones hear their exit inside this call, ahead of the note "destroyed", and the
         // box, being gone, hears nothing.
         Object::DestroyImmediate(IntoTwoZones(stage));
         stage.Note("destroyed");
         stage.Tick(3);
     },
     Then(kIntoTwoZones, {"Right exit Box", "Left exit Box", "destroyed"})},

    // --- the layer collision matrix ---
    {"IgnoredLayersMakeNoPairsUntilAllowedAgain",
     [](Stage& stage) {
         stage.world.IgnoreLayerCollision(8, 9, true);
         // Set as 8 and 9, read as 9 and 8: the order of the two layers must not matter.
         stage.Note(stage.world.GetIgnoreLayerCollision(9, 8) ? "9 and 8 ignored" : "9 and 8 collide");
         stage.Zone("Zone", Vector3::zero(), 9);
         stage.Ball("Ball", Vector3::zero(), 8);
         stage.recordStays = false;
         stage.Tick(2);
         stage.Note("allowed");
         // Ball and zone have overlapped all along, so lifting the rule is enough to bring the
         // enter; nobody has to move.
         stage.world.IgnoreLayerCollision(9, 8, false);
         stage.Tick(2);
     },
     Then({"9 and 8 ignored", "allowed"}, kEnter)},
    {"ALayerChangeRefiltersAPair",
     [](Stage& stage) {
         stage.world.IgnoreLayerCollision(8, 9, true);
         stage.Zone("Zone", Vector3::zero(), 9);
         // The ball starts on layer 0, which still meets layer 9, so the pair begins as usual.
         GameObject* ball = stage.Ball("Ball", Vector3::zero());
         stage.recordStays = false;
         stage.Tick();
         // On layer 8 the ball falls under the ignored pair, and the next step ends the contact
         // although nothing has moved.
         ball->layer(8);
         stage.Tick(2);
     },
     Then(kEnter, {"Ball exit Zone", "Zone exit Ball"})},
    {"OutOfRangeLayersAreLoggedAndChangeNothing",
     [](Stage& stage) {
         // 31 and 0 are the two ends of the valid range, so this call is accepted and logs no
         // error.
         stage.world.IgnoreLayerCollision(31, 0, true);
         stage.world.IgnoreLayerCollision(-1, 5, true);
         stage.NoteErrors();
         // A read out of range answers "not ignored" and logs an error, which the next NoteErrors
         // places after this line.
         stage.Note(stage.world.GetIgnoreLayerCollision(32, 0) ? "32 and 0 ignored" : "32 and 0 collide");
         stage.NoteErrors();
         // The refused call with -1 and 5 must not have ended up on some valid layer such as 0.
         stage.Note(stage.world.GetIgnoreLayerCollision(0, 5) ? "0 and 5 ignored" : "0 and 5 collide");
         stage.Note(stage.world.GetIgnoreLayerCollision(0, 31) ? "0 and 31 ignored" : "0 and 31 collide");
         // Reads within the range log nothing, so this adds no line.
         stage.NoteErrors();
     },
     {"error: " + NoLayers(-1, 5), "32 and 0 collide", "error: " + NoLayers(32, 0), "0 and 5 collide",
      "0 and 31 ignored"}},

    // --- ray casts ---
    {"RaysHitTriggersUnlessQueriesIgnoreThem",
     [](Stage& stage) {
         RayRow(stage);
         const int32_t mask = stage.world.DefaultRaycastLayers();
         stage.Ray("default", Vector3::zero(), kRight, 20, mask);
         stage.world.QueriesHitTriggers(false);
         stage.Ray("no triggers", Vector3::zero(), kRight, 20, mask);
         // With triggers left out, the mask decides what comes next: the default mask skips layer
         // 2 and gives Layer8, all layers give Ignored.
         stage.Ray("no triggers, all layers", Vector3::zero(), kRight, 20, kAll);
     },
     {"default: Trigger", "no triggers: Layer8", "no triggers, all layers: Ignored"}},
    {"RaysSeeOnlyTheLayersOfTheirMask",
     [](Stage& stage) {
         RayRow(stage);
         // Starting at x = 3 puts the trigger, which ends at 2.5, behind the ray.
         stage.Ray("default mask", Vector3(3, 0, 0), kRight, 20, stage.world.DefaultRaycastLayers());
         stage.Ray("all layers", Vector3(3, 0, 0), kRight, 20, kAll);
         stage.Ray("layer 8", Vector3::zero(), kRight, 20, 1 << 8);
         // Mask 1 is layer 0 alone, so the ray goes through Layer8 and reaches Wall.
         stage.Ray("layer 0", Vector3(5, 0, 0), kRight, 20, 1);
         stage.Ray("no layer", Vector3::zero(), kRight, 20, 0);
         // The matrix is for contacts: an ignored pair of layers does not hide anything from rays.
         stage.world.IgnoreLayerCollision(0, 8, true);
         stage.Ray("layer 8, ignored by layer 0", Vector3::zero(), kRight, 20, 1 << 8);
     },
     {"default mask: Layer8", "all layers: Ignored", "layer 8: Layer8", "layer 0: Wall", "no layer: nothing",
      "layer 8, ignored by layer 0: Layer8"}},
    {"ARayStartingInsideAColliderDoesNotHitIt",
     [](Stage& stage) {
         RayRow(stage);
         stage.Ray("inside the trigger", Vector3(2, 0, 0), kRight, 20, kAll);
         // Wall is the last box in the row, so there is nothing behind it to hit.
         stage.Ray("inside the wall", Vector3(8, 0, 0), kRight, 20, kAll);
         // Facing left out of Wall with a mask for layer 8, the ray meets the far face of Layer8
         // at x = 6.5.
         stage.Ray("back out of the wall", Vector3(8, 0, 0), Vector3(-1, 0, 0), 20, 1 << 8);
         // A ray starting on a surface counts as starting inside.
         stage.Ray("on the trigger's face", Vector3(1.5f, 0, 0), kRight, 20, kAll);
         // The ray skips Wall because it starts on its face at 8.5, passes Layer8 and Ignored
         // because of the mask, and ends at the trigger.
         stage.Ray("on the wall's far face", Vector3(8.5f, 0, 0), Vector3(-1, 0, 0), 20, 1);
     },
     {"inside the trigger: Ignored", "inside the wall: nothing", "back out of the wall: Layer8",
      "on the trigger's face: Ignored", "on the wall's far face: Trigger"}},
    {"RaysWithoutDirectionOrLengthFindNothing",
     [](Stage& stage) {
         RayRow(stage);
         stage.Ray("zero direction", Vector3::zero(), Vector3::zero(), 20, kAll);
         stage.Ray("zero distance", Vector3::zero(), kRight, 0, kAll);
         stage.Ray("negative distance", Vector3::zero(), kRight, -5, kAll);
         // NaN compares false with everything, so a test for distance <= 0 would not catch it.
         stage.Ray("NaN distance", Vector3::zero(), kRight, std::numeric_limits<float>::quiet_NaN(), kAll);
         // The nearest face is at 1.5, so a ray of 1.4 ends just before it.
         stage.Ray("too short", Vector3::zero(), kRight, 1.4f, kAll);
         // The face is 501.5 away, and an infinite length must work like a very long one.
         stage.Ray("infinite", Vector3(-500, 0, 0), kRight, std::numeric_limits<float>::infinity(), kAll);
     },
     {"zero direction: nothing", "zero distance: nothing", "negative distance: nothing", "NaN distance: nothing",
      "too short: nothing", "infinite: Trigger"}},
};

using Param = std::tuple<const WorldAdapter*, RuleCase>;

class PhysicsRulesTest : public ::testing::TestWithParam<Param> {};

TEST_P(PhysicsRulesTest, Transcript) {
    const auto& [world, rule] = GetParam();
    // A new stage for each run gives the case its own context, an empty transcript and an error
    // count from zero.
    Stage stage(*world);
    rule.script(stage);
    // Whole transcripts are compared, so a missing, extra or misplaced line fails the case.
    EXPECT_EQ(stage.lines, rule.expected);
}

// Pairs both adapters with all rows of kCases, so a new row is tested in 2D and 3D without further
// work.
INSTANTIATE_TEST_SUITE_P(Worlds, PhysicsRulesTest,
                         ::testing::Combine(::testing::Values<const WorldAdapter*>(&k2D, &k3D),
                                            ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             // Gives names such as Physics2D_BallDestroyed, which show at once
                             // which world broke a rule.
                             return std::string(std::get<0>(info.param)->Name()) + "_" + std::get<1>(info.param).name;
                         });

// Parameters print by name, not as bytes.
void PrintTo(const WorldAdapter* world, std::ostream* out) { *out << world->Name(); }
void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.name; }

}  // namespace
}  // namespace engine::testing
