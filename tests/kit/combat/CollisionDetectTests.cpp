#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "engine/physics3d/Collision.h"
#include "kit/combat/CollisionDetect.h"
#include "kit/combat/ICollisionEnter.h"
#include "kit/combat/ICollisionExit.h"

namespace combat_testing {
namespace {

using namespace QuorvelGameKit;
using Filters = CollisionDetect::CollisionFilters;
using Types = CollisionDetect::CollisionTypes;

// Another component of the detector's object that hears the contacts through both contracts.
class ContactListener : public engine::Behaviour, public ICollisionEnter, public ICollisionExit {
public:
    std::vector<std::string>* lines = nullptr;
    int triggerContacts = 0;
    void OnTriggerEnter(engine::Collider3D*) override { ++triggerContacts; }
    void CollisionEnter(GameObject* _gameObject) override { lines->push_back("contract enter " + _gameObject->name()); }
    void CollisionExit(GameObject* _gameObject) override { lines->push_back("contract exit " + _gameObject->name()); }
};

class CollisionDetectTest : public ::testing::Test {
protected:
    // A solid box on a kinematic body with a listener beside it, then the detector: the detector
    // finds the listener when it is created.
    CollisionDetect* MakeDetector(Types type, Filters filter) {
        GameObject* pad = Body("Pad", Vector3(), Dim::Three);
        pad->AddComponent<ContactListener>()->lines = &lines;
        auto* detect = pad->AddComponent<CollisionDetect>();
        detect->_CollisionType = type;
        detect->_CollisionFilter = filter;
        detect->_TagName = "Player";
        detect->_WiredEventEnter.AddListener([this] { lines.push_back("event enter"); });
        detect->_WiredEvenyExit.AddListener([this] { lines.push_back("event exit"); });
        return detect;
    }
    // A visitor with a solid collider, and the contact its collider makes.
    engine::Collision Touch(const char* name, const char* tag) {
        GameObject* visitor = Place(name, Vector3(5, 0, 0));
        visitor->tag(tag);
        engine::Collision collision;
        collision.collider = visitor->AddComponent<engine::BoxCollider3D>();
        return collision;
    }
    std::string Held(const CollisionDetect& detect) const {
        return detect.HitObject.Value() ? detect.HitObject.Value()->name() : "none";
    }

    engine::testing::TestContext context;
    std::vector<std::string> lines;
};

// Solid contacts reach a Collider detector through the solid-contact moments, with the same
// filter as trigger contacts: here the "Player" tag, which an untagged object lacks.
TEST_F(CollisionDetectTest, AColliderDetectorFiltersSolidContactsInEnterExitPairs) {
    CollisionDetect* detect = MakeDetector(Types::Collider, Filters::ByTag);
    const engine::Collision player = Touch("Hero", "Player");
    const engine::Collision stranger = Touch("Stranger", "Untagged");

    detect->OnCollisionEnter(stranger);
    EXPECT_TRUE(lines.empty()) << "an untagged object does not pass";
    detect->OnCollisionEnter(player);
    EXPECT_EQ(Held(*detect), "Hero");
    detect->OnCollisionExit(stranger);
    detect->OnCollisionExit(player);
    EXPECT_EQ(Held(*detect), "none");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"contract enter Hero", "event enter", "contract exit Hero", "event exit"}));
}

// Each kind listens to its own moments only: a Trigger detector ignores solid contacts, and a
// Collider detector ignores the trigger contacts of its object.
TEST_F(CollisionDetectTest, EachKindIgnoresTheOtherKindsContacts) {
    CollisionDetect* trigger = MakeDetector(Types::Trigger, Filters::All);
    const engine::Collision contact = Touch("Hero", "Player");
    trigger->OnCollisionEnter(contact);
    trigger->OnCollisionExit(contact);
    EXPECT_TRUE(lines.empty());

    CollisionDetect* solid = MakeDetector(Types::Collider, Filters::All);
    solid->transform()->position(Vector3(20, 0, 0));
    GameObject* zone = Place("Zone", Vector3(20, 0, 0));
    AddCollider(zone, Dim::Three, true, 3.0f);
    context.Tick(3);
    solid->transform()->position(Vector3(40, 0, 0));
    context.Tick(2);
    EXPECT_EQ(solid->GetComponent<ContactListener>()->triggerContacts, 1) << "the pad's object heard the zone";
    EXPECT_TRUE(lines.empty()) << "the trigger zone's contact with the pad is not a solid contact";
}

// The last object to enter is held until that same object leaves; the detector keeps no stale
// listener: one destroyed meanwhile is simply not told.
TEST_F(CollisionDetectTest, HoldsTheLastToEnterAndOutlivesItsListener) {
    CollisionDetect* detect = MakeDetector(Types::Collider, Filters::All);
    const engine::Collision a = Touch("A", "Untagged");
    const engine::Collision b = Touch("B", "Untagged");
    detect->OnCollisionEnter(a);
    detect->OnCollisionEnter(b);
    detect->OnCollisionExit(a);
    EXPECT_EQ(Held(*detect), "B");

    engine::Object::DestroyImmediate(detect->GetComponent<ContactListener>());
    lines.clear();
    detect->OnCollisionExit(b);
    EXPECT_EQ(Held(*detect), "none");
    EXPECT_EQ(lines, std::vector<std::string>{"event exit"});
}

}  // namespace
}  // namespace combat_testing
