/*
 * Runs trigger components through the same walk of five visitors and checks which of them each
 * filter lets pass. A table row supplies a function that adds the component to a zone and connects
 * its events to a probe; the test then moves the visitors in and out one after another and
 * compares the probe's lines with the expected names. Because events without an argument cannot
 * say who caused them, the test has to name the moving visitor to the probe before moving it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "kit/combat/CollisionDetect.h"
#include "kit/combat/Trigger2D.h"
#include "kit/combat/Trigger3D.h"
#include "kit/combat/TriggerAny2D.h"
#include "kit/combat/TriggerAny3D.h"
#include "kit/combat/TriggerLayer2D.h"
#include "kit/combat/TriggerTag3D.h"
#include "kit/combat/TriggerType2D.h"
#include "kit/combat/TriggerType3D.h"
#include "kit/combat/TriggerTypeReturn2D.h"
#include "kit/combat/TriggerTypeReturn3D.h"

namespace combat_testing {
namespace {

using namespace QuorvelGameKit;

// The visitors every case meets, one at a time, each on a kinematic body of its own: the two
// camps, an untagged object without contracts on the default layer, and objects on layers 8 and
// 31. The player carries the "Player" tag.
struct Visitors {
    GameObject* enemy;
    GameObject* player;
    GameObject* plain;
    GameObject* layer8;
    GameObject* layer31;

    // This is the visiting order, and the lists of expected names have to follow it.
    std::vector<GameObject*> All() const { return {enemy, player, plain, layer8, layer31}; }
};

// What a case's events saw, one line each: "enter <object>" or "exit <object>". Events without an
// argument are told which visitor is moving; events with one name their argument.
struct Probe {
    std::vector<std::string> lines;
    // Has to be set before an event without an argument can fire, as Note's callback reads its
    // name.
    const GameObject* moving = nullptr;

    // The callback keeps the probe's address and the text pointer, so the probe must stay where it
    // is while contacts can occur, and the text should be a literal.
    std::function<void()> Note(const char* what) {
        return [this, what] { lines.push_back(std::string(what) + " " + moving->name()); };
    }
    std::function<void(GameObject*)> NoteArgument(const char* what) {
        return [this, what](GameObject* object) {
            // An event that passes no object leaves the word "none" in the lines, so the
            // comparison fails with a readable text.
            lines.push_back(std::string(what) + " " + (object ? object->name() : "none"));
        };
    }
};

struct FilterCase {
    const char* name;
    Dim dim;
    // Puts the component under test on the trigger zone and connects its events to the probe.
    void (*add)(GameObject* zone, const Visitors& visitors, Probe& probe);
    // The visitors that pass, by name, in the order they visit.
    std::vector<std::string> passing;
};

template <typename T>
void Wire(T* component, Probe& probe) {
    // The components spell their event fields with or without a leading underscore. The choice is
    // made at compile time by asking whether the first spelling exists; the branch that does not
    // fit is never instantiated.
    if constexpr (requires { component->OnTrggierEnter; }) {
        component->OnTrggierEnter.AddListener(probe.Note("enter"));
        component->OnTriggerExit.AddListener(probe.Note("exit"));
    } else {
        component->_OnTrggierEnter.AddListener(probe.Note("enter"));
        component->_OnTriggerExit.AddListener(probe.Note("exit"));
    }
}

// Same choice of spelling as Wire, for events that hand over the object. The line then names what
// the component passed, not what the test was moving, so a wrong argument shows up.
template <typename T>
void WireArgument(T* component, Probe& probe) {
    if constexpr (requires { component->OnTrggierEnter; }) {
        component->OnTrggierEnter.AddListener(probe.NoteArgument("enter"));
        component->OnTriggerExit.AddListener(probe.NoteArgument("exit"));
    } else {
        component->_OnTrggierEnter.AddListener(probe.NoteArgument("enter"));
        component->_OnTriggerExit.AddListener(probe.NoteArgument("exit"));
    }
}

template <typename T>
void AddAny(GameObject* zone, const Visitors&, Probe& probe) {
    Wire(zone->AddComponent<T>(), probe);
}

void AddTarget2D(GameObject* zone, const Visitors& visitors, Probe& probe) {
    auto* trigger = zone->AddComponent<Trigger2D>();
    // The target belongs to neither camp and carries no tag, so it can pass only by being the
    // named object.
    trigger->TargetObject.Constance = visitors.layer8;
    Wire(trigger, probe);
}

void AddTarget3D(GameObject* zone, const Visitors& visitors, Probe& probe) {
    auto* trigger = zone->AddComponent<Trigger3D>();
    trigger->_TargetObject.Constance = visitors.plain;
    Wire(trigger, probe);
}

void AddLayers(GameObject* zone, const Visitors&, Probe& probe) {
    auto* trigger = zone->AddComponent<TriggerLayer2D>();
    // Shifting an unsigned 1 keeps bit 31 clear of signed overflow. The cast makes the mask
    // negative, and the visitor on layer 31 shows that this top bit still counts.
    trigger->_Mask = engine::LayerMask(static_cast<int32_t>((1u << 8) | (1u << 31)));
    Wire(trigger, probe);
}

void AddTag(GameObject* zone, const Visitors&, Probe& probe) {
    auto* trigger = zone->AddComponent<TriggerTag3D>();
    trigger->_TagName.Constance = "Player";
    Wire(trigger, probe);
}

// The side's type depends on the component, as each one declares its own TargetType.
template <typename T, typename T::TargetType side>
void AddType(GameObject* zone, const Visitors&, Probe& probe) {
    auto* trigger = zone->AddComponent<T>();
    trigger->_TargetType = side;
    // Only the two Return components hand over the object that passed; the others raise events
    // without an argument.
    if constexpr (std::is_same_v<T, TriggerTypeReturn2D> || std::is_same_v<T, TriggerTypeReturn3D>)
        WireArgument(trigger, probe);
    else
        Wire(trigger, probe);
}

// Fills in the tag and the target whatever the filter is, so a case also shows that unrelated
// settings are ignored: ByTag lets only the player pass although the target names the visitor on
// layer 31.
template <CollisionDetect::CollisionFilters filter>
void AddDetect(GameObject* zone, const Visitors& visitors, Probe& probe) {
    auto* detect = zone->AddComponent<CollisionDetect>();
    detect->_CollisionFilter = filter;
    detect->_TagName = "Player";
    detect->_TargetGameObject.Constance = visitors.layer31;
    detect->_WiredEventEnter.AddListener(probe.Note("enter"));
    detect->_WiredEvenyExit.AddListener(probe.Note("exit"));
}

using Filters = CollisionDetect::CollisionFilters;
// Same names and same order as Visitors::All().
const std::vector<std::string> kEveryone{"Enemy", "Player", "Plain", "Layer8", "Layer31"};

// The expected names tell the contracts apart: Idamageble lets only the enemy pass and Ihurtable
// only the player. Filters that exist for both sides or both dimensions have a row for each
// variant listed here.
const FilterCase kCases[] = {
    {"TriggerAny2D", Dim::Two, AddAny<TriggerAny2D>, kEveryone},
    {"TriggerAny3D", Dim::Three, AddAny<TriggerAny3D>, kEveryone},
    {"Trigger2D", Dim::Two, AddTarget2D, {"Layer8"}},
    {"Trigger3D", Dim::Three, AddTarget3D, {"Plain"}},
    {"TriggerLayer2D", Dim::Two, AddLayers, {"Layer8", "Layer31"}},
    {"TriggerTag3D", Dim::Three, AddTag, {"Player"}},
    {"TriggerType2DEnemy", Dim::Two, AddType<TriggerType2D, TriggerType2D::TargetType::Enemy>, {"Enemy"}},
    {"TriggerType2DPlayer", Dim::Two, AddType<TriggerType2D, TriggerType2D::TargetType::Player>, {"Player"}},
    {"TriggerType3DEnemy", Dim::Three, AddType<TriggerType3D, TriggerType3D::TargetType::Enemy>, {"Enemy"}},
    {"TriggerType3DPlayer", Dim::Three, AddType<TriggerType3D, TriggerType3D::TargetType::Player>, {"Player"}},
    {"TriggerTypeReturn2DEnemy",
     Dim::Two,
     AddType<TriggerTypeReturn2D, TriggerTypeReturn2D::TargetType::Enemy>,
     {"Enemy"}},
    {"TriggerTypeReturn3DPlayer",
     Dim::Three,
     AddType<TriggerTypeReturn3D, TriggerTypeReturn3D::TargetType::Player>,
     {"Player"}},
    {"CollisionDetectAll", Dim::Three, AddDetect<Filters::All>, kEveryone},
    {"CollisionDetectIdamageble", Dim::Three, AddDetect<Filters::Idamageble>, {"Enemy"}},
    {"CollisionDetectIhurtable", Dim::Three, AddDetect<Filters::Ihurtable>, {"Player"}},
    {"CollisionDetectByTag", Dim::Three, AddDetect<Filters::ByTag>, {"Player"}},
    {"CollisionDetectByGameObject", Dim::Three, AddDetect<Filters::ByGameObject>, {"Layer31"}},
};

class TriggerFilterTest : public ::testing::TestWithParam<FilterCase> {
protected:
    // All visitors start at the same spot outside the zone. Tags and layers are set here, before
    // the first tick, so no contact can be judged by the default ones.
    Visitors MakeVisitors() {
        const Dim dim = GetParam().dim;
        Visitors visitors{Enemy("Enemy", kAway, dim, calls)->gameObject(),
                          Player("Player", kAway, dim, calls)->gameObject(), Body("Plain", kAway, dim),
                          Body("Layer8", kAway, dim), Body("Layer31", kAway, dim)};
        visitors.player->tag("Player");
        visitors.layer8->layer(8);
        visitors.layer31->layer(31);
        return visitors;
    }

    // The zone lies at the origin with a size of 2, so 8 along x is well outside it.
    static inline const Vector3 kAway{8, 0, 0};
    engine::testing::TestContext context;
    // Handed to the enemy and the player to record calls of their contracts; it has to stay empty.
    Calls calls;
};

// Each visitor walks in, stays a few steps, and walks out again before the next one comes: the
// passing ones give one enter and one exit each, in pairs, and the others nothing at all.
TEST_P(TriggerFilterTest, PassesOnlyItsVisitorsWithAnEnterAndAnExitEach) {
    const Visitors visitors = MakeVisitors();
    GameObject* zone = Place("Zone", Vector3());
    AddCollider(zone, GetParam().dim, true, 2.0f);
    Probe probe;
    GetParam().add(zone, visitors, probe);
    // Lets the zone settle while nobody is near. No visitor has been named to the probe yet, so an
    // event at this point would have no name to read.
    context.Tick(2);

    for (GameObject* visitor : visitors.All()) {
        // Named before the move, and left in place through the ticks after leaving, so that enter
        // and exit are credited to the same visitor.
        probe.moving = visitor;
        visitor->transform()->position(Vector3(0.2f, 0.1f, 0));
        // Three ticks inside, so a component that repeated its enter event while the visitor stays
        // would add extra lines.
        context.Tick(3);
        visitor->transform()->position(kAway);
        context.Tick(2);
    }

    // A row passing Layer8 and Layer31 expects four lines: enter Layer8, exit Layer8, enter
    // Layer31, exit Layer31. Comparing the whole list also catches visitors that should not have
    // passed, double events and wrong order.
    std::vector<std::string> expected;
    for (const std::string& name : GetParam().passing) {
        expected.push_back("enter " + name);
        expected.push_back("exit " + name);
    }
    EXPECT_EQ(probe.lines, expected);
    EXPECT_TRUE(calls.empty()) << "the filters only look at contracts, they never call them";
}

std::string CaseName(const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Filters, TriggerFilterTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace combat_testing
