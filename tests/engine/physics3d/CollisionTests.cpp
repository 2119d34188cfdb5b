/*
 * Tests the collision moments of 3D bodies: who hears enter, stay and exit, in which order, and
 * what the collision tells. Recorders turn each moment into a note with a short text and a copy of
 * the contact data, and the tests compare these lists, in full or with repeats folded. A typical
 * test lets the crate land, clears the notes, makes one change and ticks again. Reactions run
 * inside a moment, to show what happens when a listener destroys or disables a member of the pair
 * being reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine::testing {
namespace {

using Texts_ = std::vector<std::string>;

// One solid or trigger moment as a component saw it, with what the collision told.
struct ContactNote {
    std::string text;  // "<receiver> <moment> <other>"; trigger moments read "Trigger<moment>"
    // Copied out of the collision, so that the points can be checked after the moment has passed.
    std::vector<ContactPoint> contacts;
    // The body of the other side, null when that side has none: the floor sees the crate's body,
    // the crate sees null.
    Rigidbody3D* rigidbody = nullptr;
    // The other side's motion as seen by the receiver, so the two sides of a pair get opposite
    // signs.
    Vector3 relativeVelocity;
};

// Records every solid moment (and, when asked, every trigger moment) its object receives.
class ContactRecorder : public Behaviour {
public:
    std::vector<ContactNote>* notes = nullptr;
    bool triggersToo = false;
    // Optional. Runs inside the moment and may destroy or disable objects, including those of the
    // pair.
    std::function<void(const std::string& moment, const Collision& collision)> reaction;

    void OnCollisionEnter(const Collision& collision) override { Note("Enter", collision); }
    void OnCollisionStay(const Collision& collision) override { Note("Stay", collision); }
    void OnCollisionExit(const Collision& collision) override { Note("Exit", collision); }
    void OnTriggerEnter(Collider3D* other) override { NoteTrigger("TriggerEnter", other); }
    void OnTriggerStay(Collider3D* other) override { NoteTrigger("TriggerStay", other); }
    void OnTriggerExit(Collider3D* other) override { NoteTrigger("TriggerExit", other); }

private:
    void Note(const char* moment, const Collision& collision) {
        notes->push_back({gameObject()->name() + " " + moment + " " + collision.gameObject()->name(),
                          {collision.contacts.begin(), collision.contacts.end()},
                          collision.rigidbody,
                          collision.relativeVelocity});
        // The note is stored first. A reaction that ends the contact causes exits at once, and
        // these then follow the moment that led to them.
        if (reaction) reaction(moment, collision);
    }
    void NoteTrigger(const char* moment, Collider3D* other) {
        // Trigger moments are dropped unless asked for, so an empty list from a plain recorder
        // says nothing about triggers.
        if (triggersToo)
            notes->push_back(
                {gameObject()->name() + " " + moment + " " + other->gameObject()->name(), {}, nullptr, {}});
    }
};

ContactRecorder* Listen(GameObject* object, std::vector<ContactNote>& notes) {
    // Calling this twice on one object gives two recorders, and both note the same text for each
    // moment.
    auto* recorder = object->AddComponent<ContactRecorder>();
    recorder->notes = &notes;
    return recorder;
}

Texts_ TextsOf(const std::vector<ContactNote>& notes) {
    Texts_ texts;
    for (const ContactNote& note : notes) texts.push_back(note.text);
    return texts;
}

// What one object received, with repeats folded.
Texts_ FoldedFor(const std::vector<ContactNote>& notes, const std::string& receiver) {
    // Others' notes are skipped before repeats are compared, so "Crate Stay Floor" folds even with
    // the floor's lines in between. The space after the receiver's name keeps a name from matching
    // a longer one that starts alike. Only neighbours fold: Enter, Stay, Stay, Exit, Enter becomes
    // Enter, Stay, Exit, Enter.
    Texts_ texts;
    for (const ContactNote& note : notes)
        if (note.text.starts_with(receiver + " ") && (texts.empty() || texts.back() != note.text))
            texts.push_back(note.text);
    return texts;
}

int CountOf(const std::vector<ContactNote>& notes, const std::string& text) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const ContactNote& note : notes) count += note.text == text;
    return count;
}

// A 1 m crate dropped from 0.3 m above the floor (the plane y = 0): it lands within a few steps.
class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of creation matters, because ids count down and decide the order of the
        // moments. With the floor made before the crate, the crate's side is told first, and the
        // expected lists rely on that.
        floor = MakeFloor();
        crate = MakeObject("Crate", Vector3(0, 0.8f, 0));
        crateCollider = AddBox(crate, Vector3::one());
        crateBody = AddBody(crate);
        floorRecorder = Listen(floor, notes);
        crateRecorder = Listen(crate, notes);
    }

    void Land() {
        context.Tick(60);
        // Exactly one enter means that the crate has landed and has not bounced off again, which
        // is the state the tests build on.
        ASSERT_EQ(CountOf(notes, "Crate Enter Floor"), 1);
    }

    TestContext context;
    std::vector<ContactNote> notes;
    GameObject* floor = nullptr;
    GameObject* crate = nullptr;
    BoxCollider3D* crateCollider = nullptr;
    Rigidbody3D* crateBody = nullptr;
    ContactRecorder* floorRecorder = nullptr;
    ContactRecorder* crateRecorder = nullptr;
};

TEST_F(CollisionTest, ARestingCrateEntersOnceThenStaysWithUpwardNormalsForItAndDownwardForTheFloor) {
    context.Tick(60);
    EXPECT_EQ(FoldedFor(notes, "Crate"), (Texts_{"Crate Enter Floor", "Crate Stay Floor"}));
    EXPECT_EQ(FoldedFor(notes, "Floor"), (Texts_{"Floor Enter Crate", "Floor Stay Crate"}));
    // Each stay is told to both sides, so the counts match.
    EXPECT_EQ(CountOf(notes, "Crate Stay Floor"), CountOf(notes, "Floor Stay Crate"));
    // The fall takes up part of the 60 ticks; the rest have to bring a stay each, without gaps.
    EXPECT_GE(CountOf(notes, "Crate Stay Floor"), 45);
    // The floor (made first) has the larger id: the crate's side of the pair goes first.
    EXPECT_EQ(notes.front().text, "Crate Enter Floor");
    for (const ContactNote& note : notes) {
        ASSERT_FALSE(note.contacts.empty()) << note.text;
        EXPECT_LE(note.contacts.size(), 4u);
        // A normal points towards the receiver: up for the crate that is held, down for the floor
        // that is pressed on.
        const float up = note.text.starts_with("Crate") ? 1.0f : -1.0f;
        for (const ContactPoint& contact : note.contacts) {
            EXPECT_NEAR(contact.normal.y, up, 1e-3f) << note.text;
            EXPECT_NEAR(contact.point.y, 0.0f, 0.05f) << note.text;
            // The crate reaches 0.5 to each side of x 0, and the floor far beyond, so contacts
            // have to lie under the crate.
            EXPECT_LE(std::abs(contact.point.x), 0.51f) << note.text;
            EXPECT_LE(contact.separation, 0.0f) << note.text;
        }
        EXPECT_EQ(note.rigidbody, note.text.starts_with("Floor") ? crateBody : nullptr) << note.text;
    }
    // At the landing the crate falls at about 2.4 m/s: the floor sees it come down.
    EXPECT_LT(notes[1].relativeVelocity.y, -1.5f);
    EXPECT_GT(notes[0].relativeVelocity.y, 1.5f) << "the floor, from the crate, comes up";
}

TEST_F(CollisionTest, SeparationSendsOneExitWithoutContactsAndTheNextLandingEntersAgain) {
    Land();
    // Thrown up at 6 m/s, the crate is in the air for a little over a second and lands again well
    // within the 120 ticks.
    crateBody->velocity(Vector3(0, 6, 0));
    notes.clear();
    // The libraries find contacts before they move the bodies: the step that throws the crate
    // up still finds it touching, the next one does not.
    context.Tick(120);
    EXPECT_EQ(CountOf(notes, "Crate Exit Floor"), 1);
    EXPECT_EQ(FoldedFor(notes, "Crate"),
              (Texts_{"Crate Stay Floor", "Crate Exit Floor", "Crate Enter Floor", "Crate Stay Floor"}));
    EXPECT_EQ(FoldedFor(notes, "Floor"),
              (Texts_{"Floor Stay Crate", "Floor Exit Crate", "Floor Enter Crate", "Floor Stay Crate"}));
    for (const ContactNote& note : notes)
        if (note.text.find(" Exit ") != std::string::npos) {
            // By the time of an exit the two no longer touch, so there are no points to tell of.
            EXPECT_TRUE(note.contacts.empty()) << note.text;
        }
}

TEST_F(CollisionTest, DisablingAColliderEndsItsContactsAtOnceForBothObjects) {
    Land();
    notes.clear();
    crateCollider->enabled(false);
    // Compared before any tick: the exits come from the call that disables the collider.
    EXPECT_EQ(TextsOf(notes), (Texts_{"Crate Exit Floor", "Floor Exit Crate"}));
    context.Tick(5);
    EXPECT_EQ(notes.size(), 2u) << "the crate falls through without contacts";
}

TEST_F(CollisionTest, AMomentThatDestroysTheOtherObjectEndsThePairWithNothingOwedToIt) {
    Land();
    // The reaction sits on the crate, whose side is told first, so the floor is gone before its
    // own stay is due.
    crateRecorder->reaction = [](const std::string& moment, const Collision& collision) {
        if (moment == "Stay") Object::DestroyImmediate(collision.gameObject());
    };
    notes.clear();
    context.Tick(1);
    // The crate's side goes first; the floor it destroys there hears neither its stay nor an exit.
    EXPECT_EQ(TextsOf(notes), (Texts_{"Crate Stay Floor", "Crate Exit Floor"}));
    context.Tick(3);
    EXPECT_EQ(notes.size(), 2u);
    // Only the crate's collider is left, so the floor has gone from the physics world as well.
    EXPECT_EQ(World::Current().GetOrAddSystem<Physics3DWorld>().colliderCount(), 1u);
}

TEST_F(CollisionTest, AMomentThatDisablesItsOwnColliderHearsTheRestOfItsMomentThenTheExit) {
    Land();
    // A second listener on the crate, after the first one.
    Listen(crate, notes);
    // Both objects outlive this reaction, unlike the one that destroys the floor. The stay under
    // way is therefore still delivered to the second listener and to the floor, and the exits
    // follow for all three.
    crateRecorder->reaction = [this](const std::string& moment, const Collision&) {
        if (moment == "Stay") crateCollider->enabled(false);
    };
    notes.clear();
    context.Tick(1);
    EXPECT_EQ(TextsOf(notes), (Texts_{"Crate Stay Floor", "Crate Stay Floor", "Floor Stay Crate", "Crate Exit Floor",
                                      "Crate Exit Floor", "Floor Exit Crate"}));
}

TEST_F(CollisionTest, AListenerAddedWhileTouchingHearsAnEnterFirst) {
    // Both recorders go before the crate lands, so the contact begins and lasts with nobody
    // listening.
    Object::DestroyImmediate(floorRecorder);
    Object::DestroyImmediate(crateRecorder);
    context.Tick(60);
    ASSERT_TRUE(notes.empty());
    Listen(crate, notes);
    // The contact is old, but to the new listener it starts now: the first tick gives the enter
    // and the second the stay.
    context.Tick(2);
    EXPECT_EQ(TextsOf(notes), (Texts_{"Crate Enter Floor", "Crate Stay Floor"}))
        << "a pair nobody listened to was never tracked";
}

// Solid and trigger pairs share one order: by their colliders' ids, whatever their kind.
TEST(CollisionOrderTest, SolidAndTriggerMomentsInterleaveByPairOrder) {
    struct Case {
        bool zoneFirst;  // the zone made before the floor, so with the larger id
        Texts_ expected;
    };
    // The crate is the oldest of the three and has the largest id, so it is always the second of
    // its pair. Which pair goes first depends on whether floor or zone was made last: with the
    // zone first, the floor has the smallest id and its pair leads.
    const Case cases[] = {
        {true, {"Floor Stay Crate", "Crate Stay Floor", "Zone TriggerStay Crate", "Crate TriggerStay Zone"}},
        {false, {"Zone TriggerStay Crate", "Crate TriggerStay Zone", "Floor Stay Crate", "Crate Stay Floor"}},
    };
    for (const Case& c : cases) {
        TestContext context;
        std::vector<ContactNote> notes;
        GameObject* crate = MakeObject("Crate", Vector3(0, 0.5f, 0));
        AddBox(crate, Vector3::one());
        AddBody(crate);
        GameObject* zone = nullptr;
        auto makeZone = [&] {
            // The zone surrounds the crate and also overlaps the floor, but neither of those two
            // has a body, so no moments between them are expected.
            zone = MakeObject("Zone", Vector3(0, 0.5f, 0));
            AddBox(zone, Vector3(3, 3, 3), true);
        };
        if (c.zoneFirst) makeZone();
        GameObject* floor = MakeFloor();
        if (!c.zoneFirst) makeZone();
        for (GameObject* object : {crate, zone, floor}) Listen(object, notes)->triggersToo = true;
        // Gets the enters over with, so that the single tick after clearing holds nothing but
        // stays.
        context.Tick(5);
        notes.clear();
        context.Tick(1);
        EXPECT_EQ(TextsOf(notes), c.expected) << "zone first: " << c.zoneFirst;
    }
}

TEST(CollisionOrderTest, APairTurnedFromSolidToTriggerExitsBeforeItEnters) {
    TestContext context;
    std::vector<ContactNote> notes;
    GameObject* floor = MakeFloor();
    GameObject* crate = MakeObject("Crate", Vector3(0, 0.5f, 0));
    AddBox(crate, Vector3::one());
    AddBody(crate);
    Listen(crate, notes)->triggersToo = true;
    context.Tick(5);
    notes.clear();
    // Both moments come from the next step. The solid pair has to end before the trigger pair
    // begins, or the listener would be in two kinds of contact at once.
    floor->GetComponent<BoxCollider3D>()->isTrigger = true;
    context.Tick(1);
    EXPECT_EQ(TextsOf(notes), (Texts_{"Crate Exit Floor", "Crate TriggerEnter Floor"}));
}

TEST(CollisionRulesTest, OnlySolidPairsWithADynamicBodyWhoseLayersMeetTouch) {
    struct Case {
        const char* name;
        std::function<void(GameObject* crate, Rigidbody3D* body, Physics3DWorld& physics)> setUp;
    };
    // Each case breaks one condition for a solid contact and leaves the others in place. The
    // trigger case may still form a trigger pair, which the recorders do not note because
    // triggersToo is off.
    const Case cases[] = {
        {"kinematic on static", [](GameObject*, Rigidbody3D* body, Physics3DWorld&) { body->isKinematic = true; }},
        {"trigger crate", [](GameObject* crate, Rigidbody3D*,
                             Physics3DWorld&) { crate->GetComponent<BoxCollider3D>()->isTrigger = true; }},
        {"layers apart",
         [](GameObject* crate, Rigidbody3D*, Physics3DWorld& physics) {
             crate->layer(8);
             physics.IgnoreLayerCollision(8, 0, true);
         }},
        {"static crate", [](GameObject* crate, Rigidbody3D*,
                            Physics3DWorld&) { Object::DestroyImmediate(crate->GetComponent<Rigidbody3D>()); }},
    };
    for (const Case& c : cases) {
        TestContext context;
        std::vector<ContactNote> notes;
        GameObject* floor = MakeFloor();
        // The crate starts 0.05 deep in the floor, so an allowed pair would report in the very
        // first steps and an empty list cannot come from a crate that never arrived.
        GameObject* crate = MakeObject("Crate", Vector3(0, 0.45f, 0));
        AddBox(crate, Vector3::one());
        Rigidbody3D* body = AddBody(crate);
        Listen(floor, notes);
        Listen(crate, notes);
        // Applied after everything is built but before the first tick, so no step runs under the
        // normal rules.
        c.setUp(crate, body, World::Current().GetOrAddSystem<Physics3DWorld>());
        context.Tick(10);
        EXPECT_TRUE(notes.empty()) << c.name << ": " << (notes.empty() ? "" : notes.front().text);
    }
}

TEST(CollisionRulesTest, EachPartOfACompoundBodyTouchesOnItsOwn) {
    TestContext context;
    std::vector<ContactNote> notes;
    MakeFloor();
    // A dumbbell: two boxes on children of one body, each resting on the floor.
    GameObject* bell = MakeObject("Bell", Vector3(0, 0.6f, 0));
    // The only body is on the parent. The ends have just colliders, and contacts are told to the
    // object with the touching collider.
    AddBody(bell);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = MakeObject(x < 0 ? "Left" : "Right", Vector3(x, 0.6f, 0));
        end->transform()->SetParent(bell->transform());
        AddBox(end, Vector3::one());
        // Each end listens for itself, so a contact told to the wrong end would appear under the
        // wrong name.
        Listen(end, notes);
    }
    context.Tick(60);
    EXPECT_EQ(FoldedFor(notes, "Left"), (Texts_{"Left Enter Floor", "Left Stay Floor"}));
    EXPECT_EQ(FoldedFor(notes, "Right"), (Texts_{"Right Enter Floor", "Right Stay Floor"}));
    // The left box spans x -1.5 to -0.5 and the right one 0.5 to 1.5. The sign of a point's x
    // therefore tells which end it belongs to, and points of both ends merged into one note would
    // fail.
    for (const ContactNote& note : notes)
        for (const ContactPoint& contact : note.contacts)
            EXPECT_EQ(contact.point.x < 0, note.text.starts_with("Left")) << note.text << " at " << contact.point.x;
}

}  // namespace
}  // namespace engine::testing
