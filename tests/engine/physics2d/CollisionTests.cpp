/*
 * Runs small physics scenes and checks which collision messages the two objects of a touching pair
 * receive, in what order and with what contact data. Recorder components on the objects append to
 * one shared vector during a tick, so the order of that vector is the order of delivery across
 * objects. The tests then compare the texts exactly, fold repeated lines or count them. Several
 * clear the vector once the scene has settled, so that what follows holds just the messages of the
 * step or call under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collision2D.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The contact points are copied into a vector of the note's own, so a test can read them after the
// callback has returned.
struct ContactNote2D {
    std::string text;  // "<receiver> <moment> <other>"
    std::vector<ContactPoint2D> contacts;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 relativeVelocity;
};

// Turns callbacks into notes. The three collision moments go through Note and may run a reaction,
// while trigger stays are written directly, without contacts, and run none.
class ContactRecorder2D : public Behaviour {
public:
    std::vector<ContactNote2D>* notes = nullptr;
    // Lets a test act from inside a callback, for example destroy the other object while the
    // message is being delivered.
    std::function<void(const std::string& moment, const Collision2D& collision)> reaction;
    bool triggersToo = false;

    void OnTriggerStay2D(Collider2D* other) override {
        if (triggersToo)
            notes->push_back({gameObject()->name() + " TriggerStay " + other->gameObject()->name(), {}, nullptr, {}});
    }
    void OnCollisionEnter2D(const Collision2D& collision) override { Note("Enter", collision); }
    void OnCollisionStay2D(const Collision2D& collision) override { Note("Stay", collision); }
    void OnCollisionExit2D(const Collision2D& collision) override { Note("Exit", collision); }

private:
    // Both names are read while the moment is delivered and stored as text, so a note stays
    // readable after either object is destroyed.
    void Note(const char* moment, const Collision2D& collision) {
        notes->push_back({gameObject()->name() + " " + moment + " " + collision.gameObject()->name(),
                          {collision.contacts.begin(), collision.contacts.end()},
                          collision.rigidbody,
                          collision.relativeVelocity});
        // Runs after the note is stored: a reaction that destroys an object can cause further
        // messages, and these must land behind the one that caused them.
        if (reaction) reaction(moment, collision);
    }
};

// The recorder writes through this pointer without a null check, so it has to be set before the
// first tick that can bring a message.
ContactRecorder2D* Listen(GameObject* object, std::vector<ContactNote2D>& notes) {
    auto* recorder = object->AddComponent<ContactRecorder2D>();
    recorder->notes = &notes;
    return recorder;
}

Lines TextsOf(const std::vector<ContactNote2D>& notes) {
    Lines texts;
    for (const ContactNote2D& note : notes) texts.push_back(note.text);
    return texts;
}

// Keeps one receiver's lines and drops a line equal to the last one kept: Enter, Stay, Stay, Exit
// becomes Enter, Stay, Exit. Just neighbouring repeats fold, so a second landing still shows up as
// new lines. The space after the receiver keeps a longer name with the same beginning from
// matching.
Lines FoldedFor(const std::vector<ContactNote2D>& notes, const std::string& receiver) {
    Lines texts;
    for (const ContactNote2D& note : notes)
        if (note.text.starts_with(receiver + " ") && (texts.empty() || texts.back() != note.text))
            texts.push_back(note.text);
    return texts;
}

int CountOf(const std::vector<ContactNote2D>& notes, const std::string& text) {
    int count = 0;
    for (const ContactNote2D& note : notes) count += note.text == text;
    return count;
}

// A 1 x 1 crate dropped from 0.3 above the floor (top at y = 0).
class Collision2DTest : public ::testing::Test {
protected:
    // The floor must be made before the crate: the first test expects the crate to be told first,
    // and that order comes from the ids the objects get.
    void SetUp() override {
        floor = Floor()->gameObject();
        crateBody = DynamicBox("Crate", {0.0f, 0.8f});
        crate = crateBody->gameObject();
        floorRecorder = Listen(floor, notes);
        crateRecorder = Listen(crate, notes);
    }

    // Brings the crate to rest on the floor and leaves the landing messages in notes, so callers
    // clear them before they check their own.
    void Land() {
        context.Tick(60);
        ASSERT_EQ(CountOf(notes, "Crate Enter Floor"), 1);
    }

    TestContext context;
    std::vector<ContactNote2D> notes;
    GameObject* floor = nullptr;
    GameObject* crate = nullptr;
    Rigidbody2D* crateBody = nullptr;
    ContactRecorder2D* floorRecorder = nullptr;
    ContactRecorder2D* crateRecorder = nullptr;
};

TEST_F(Collision2DTest, ARestingCrateEntersOnceThenStaysWithUpwardNormalsForItAndDownwardForTheFloor) {
    context.Tick(60);
    EXPECT_EQ(FoldedFor(notes, "Crate"), (Lines{"Crate Enter Floor", "Crate Stay Floor"}));
    EXPECT_EQ(FoldedFor(notes, "Floor"), (Lines{"Floor Enter Crate", "Floor Stay Crate"}));
    // A pair tells both its objects about a step, so the two counts must match exactly, however
    // many steps the fall took.
    EXPECT_EQ(CountOf(notes, "Crate Stay Floor"), CountOf(notes, "Floor Stay Crate"));
    // With one Stay a tick, this leaves 15 of the 60 ticks for the fall and the Enter.
    EXPECT_GE(CountOf(notes, "Crate Stay Floor"), 45);
    EXPECT_EQ(notes.front().text, "Crate Enter Floor") << "the floor, made first, has the larger id";
    for (const ContactNote2D& note : notes) {
        ASSERT_EQ(note.contacts.size(), 2u) << note.text << ": a face on a face, its two corners";
        // The normal points towards the receiver: up for the crate, down for the floor.
        const float up = note.text.starts_with("Crate") ? 1.0f : -1.0f;
        for (const ContactPoint2D& contact : note.contacts) {
            EXPECT_NEAR(contact.normal.y, up, 1e-3f) << note.text;
            EXPECT_NEAR(contact.point.y, 0.0f, 0.05f) << note.text;
            // The crate is 1 wide and centred on x = 0, so its corners lie at -0.5 and 0.5; the
            // absolute value accepts either.
            EXPECT_NEAR(std::abs(contact.point.x), 0.5f, 0.05f) << note.text;
            EXPECT_LE(contact.separation, 0.0f) << note.text;
        }
        // The note carries the other object's body: the floor hears of the crate's, the crate gets
        // null because the floor has none.
        EXPECT_EQ(note.rigidbody, note.text.starts_with("Floor") ? crateBody : nullptr) << note.text;
    }
    // The second note is the floor's Enter. The limit is loose: with gravity near 10, a drop of
    // 0.3 ends at about 2.4.
    EXPECT_LT(notes[1].relativeVelocity.y, -1.5f) << "the floor sees the crate come down";
}

TEST_F(Collision2DTest, SeparationSendsOneExitAndTheNextLandingEntersAgain) {
    Land();
    crateBody->velocity(Vector2(0.0f, 6.0f));
    // Cleared after the launch but before any tick, so the first line expected below is the Stay
    // of the launching step and not one left from the landing.
    notes.clear();
    // The libraries find contacts before they move the bodies: the step that throws the crate
    // up still finds it touching, the next one does not.
    context.Tick(120);
    EXPECT_EQ(CountOf(notes, "Crate Exit Floor"), 1);
    EXPECT_EQ(FoldedFor(notes, "Crate"),
              (Lines{"Crate Stay Floor", "Crate Exit Floor", "Crate Enter Floor", "Crate Stay Floor"}));
    EXPECT_EQ(FoldedFor(notes, "Floor"),
              (Lines{"Floor Stay Crate", "Floor Exit Crate", "Floor Enter Crate", "Floor Stay Crate"}));
    for (const ContactNote2D& note : notes)
        if (note.text.find(" Exit ") != std::string::npos) {
            // An Exit has no touching points left to report, unlike the Enter and Stay notes,
            // which carry two.
            EXPECT_TRUE(note.contacts.empty()) << note.text;
        }
}

TEST_F(Collision2DTest, DisablingAColliderEndsItsContactsAtOnceForBothObjects) {
    Land();
    notes.clear();
    floor->GetComponent<BoxCollider2D>()->enabled(false);
    // Checked before any tick: both Exits must arrive within the call that disables the collider.
    // The ticks that follow prove that they are not sent a second time.
    EXPECT_EQ(TextsOf(notes), (Lines{"Crate Exit Floor", "Floor Exit Crate"}));
    context.Tick(5);
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(Collision2DTest, AMomentThatDestroysTheOtherObjectEndsThePairWithNothingOwedToIt) {
    Land();
    // Set after Land, because the Stays during landing would already destroy the floor. The test
    // on the moment keeps the Exit that follows from destroying it again.
    crateRecorder->reaction = [](const std::string& moment, const Collision2D& collision) {
        if (moment == "Stay") Object::DestroyImmediate(collision.gameObject());
    };
    notes.clear();
    context.Tick(3);
    // The crate is told first, so the floor is gone before its own Stay is due: it gets neither
    // that nor an Exit, and the later ticks add nothing.
    EXPECT_EQ(TextsOf(notes), (Lines{"Crate Stay Floor", "Crate Exit Floor"}));
}

// Solid and trigger pairs share one order, by their colliders' ids whatever their kind.
TEST(CollisionOrder2DTest, SolidAndTriggerMomentsInterleaveByPairOrder) {
    // Swapping the creation order of zone and floor swaps their ids, and with them the order of
    // the two pairs. Passing both ways rules out a fixed rule such as solids before triggers.
    for (bool zoneFirst : {true, false}) {
        TestContext context;
        std::vector<ContactNote2D> notes;
        // Starts exactly on the floor and inside the zone, so both pairs exist from the start
        // without a fall.
        Rigidbody2D* crate = DynamicBox("Crate", {0.0f, 0.5f});
        BoxCollider2D* zone = nullptr;
        if (zoneFirst) zone = StaticBox("Zone", {0.0f, 0.5f}, {3.0f, 3.0f}, true);
        GameObject* floor = Floor()->gameObject();
        if (!zoneFirst) zone = StaticBox("Zone", {0.0f, 0.5f}, {3.0f, 3.0f}, true);
        for (GameObject* object : {crate->gameObject(), zone->gameObject(), floor})
            Listen(object, notes)->triggersToo = true;
        // These ticks use up the Enter moments; the single tick after the clear then yields one
        // Stay for each side of each pair.
        context.Tick(5);
        notes.clear();
        context.Tick(1);
        const Lines solid{"Floor Stay Crate", "Crate Stay Floor"};
        const Lines trigger{"Zone TriggerStay Crate", "Crate TriggerStay Zone"};
        // With the zone made first the floor has the smaller id, so the solid pair leads;
        // otherwise the zone has it and the trigger pair leads.
        Lines expected = zoneFirst ? solid : trigger;
        for (const std::string& line : zoneFirst ? trigger : solid) expected.push_back(line);
        EXPECT_EQ(TextsOf(notes), expected) << "zone first: " << zoneFirst;
    }
}

// A one-way platform whose top is at y = 3.1 above the floor, and a character jumping from the
// floor up through it: while it passes nothing touches; it lands on the platform once.
TEST(OneWayCollision2DTest, PassingThroughAOneWayColliderTouchesNothingUntilItLands) {
    TestContext context;
    std::vector<ContactNote2D> notes;
    Floor();
    BoxCollider2D* platform = StaticBox("Platform", {0.0f, 3.0f}, {6.0f, 0.2f});
    platform->oneWay = true;
    Rigidbody2D* character = DynamicBox("Character", {0.0f, 0.5f});
    // An upright box keeps its half height of 0.5, which the landing height checked below relies
    // on.
    character->freezeRotation = true;
    Listen(character->gameObject(), notes);
    Listen(platform->gameObject(), notes);
    // Lets the crate-sized character settle, so that its Enter and Stay on the floor are recorded
    // before the jump.
    context.Tick(5);
    character->velocity(Vector2(0.0f, 10.0f));
    bool passed = false;
    for (int frame = 0; frame < 200; ++frame) {
        context.Tick(1);
        // Sampled after each tick because the end position cannot show the jump. Standing on the
        // platform puts the centre at 3.1 + 0.5 = 3.6, so a height above 4 means that it really
        // cleared the top.
        passed = passed || PositionOf(character).y > 4.0f;
    }
    ASSERT_TRUE(passed);
    ASSERT_NEAR(PositionOf(character).y, 3.6f, 0.05f) << "it landed on the platform";
    // No platform line may stand between leaving the floor and the landing: an Enter or Exit on
    // the way up would break this list.
    EXPECT_EQ(FoldedFor(notes, "Character"),
              (Lines{"Character Enter Floor", "Character Stay Floor", "Character Exit Floor",
                     "Character Enter Platform", "Character Stay Platform"}));
    EXPECT_EQ(CountOf(notes, "Platform Enter Character"), 1);
}

}  // namespace
}  // namespace engine::testing
