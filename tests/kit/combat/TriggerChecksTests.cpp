/*
 * Checks what trigger components say about their own incomplete settings, and that unreadable
 * settings really let nothing through. A table row gives the dimension, the colliders and a
 * function that adds the configured component; the parameterised test builds the object, asks the
 * component for its warnings and compares the full list. The last test reuses some of those
 * functions on one zone and brings in a visitor for a real contact.
 */
#include <gtest/gtest.h>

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
#include "kit/combat/TriggerTypeReturn3D.h"

namespace combat_testing {
namespace {

using namespace QuorvelGameKit;
using Warnings = std::vector<std::string>;
using Filters = CollisionDetect::CollisionFilters;
using Types = CollisionDetect::CollisionTypes;

// What the object carries before the component arrives: nothing, one solid collider, or one
// trigger collider.
enum class Colliders { None, Solid, Trigger };

struct WarningCase {
    // Becomes the last part of the test's name, so it has to be unique and made of characters
    // googletest accepts there, without spaces.
    const char* name;
    Dim dim;
    Colliders colliders;
    // Adds the component, set up as the case says, to an object with the colliders above.
    engine::Component* (*add)(GameObject* object);
    // The complete list in the order it is reported; empty means the set-up must draw no warning.
    Warnings expected;
};

// Leaves the component at its defaults. Being a template without captures, an instance fits the
// plain function pointer in the table.
template <typename T>
engine::Component* Plain(GameObject* object) {
    return object->AddComponent<T>();
}

engine::Component* TargetOf3D(GameObject* object) {
    auto* trigger = object->AddComponent<Trigger3D>();
    // The check only wants a scene object to be named, so the zone itself will do.
    trigger->_TargetObject.Constance = object;
    return trigger;
}

engine::Component* TargetVariableNotSet2D(GameObject* object) {
    auto* trigger = object->AddComponent<Trigger2D>();
    // Mode 1 makes the reference read a GameObjectVariable, and none is assigned. The expected
    // text quotes the field without an underscore, as this 2D component spells it.
    trigger->TargetObject.Mode = 1;
    return trigger;
}

engine::Component* TagVariableNotSet(GameObject* object) {
    auto* trigger = object->AddComponent<TriggerTag3D>();
    // Switches from the constant to a StringVariable that is not there, which is reported
    // differently from an empty constant.
    trigger->_TagName.IsConstant = false;
    return trigger;
}

engine::Component* LayerMaskOf8(GameObject* object) {
    auto* trigger = object->AddComponent<TriggerLayer2D>();
    trigger->_Mask = engine::LayerMask(1 << 8);
    return trigger;
}

engine::Component* ResultVariableNotSet(GameObject* object) {
    auto* trigger = object->AddComponent<TriggerTypeReturn3D>();
    trigger->_Resault.Mode = 1;
    return trigger;
}

// Type and filter are template arguments, so that a row can choose both and still store a plain
// function pointer.
template <Types type, Filters filter>
engine::Component* Detector(GameObject* object) {
    auto* detect = object->AddComponent<CollisionDetect>();
    detect->_CollisionType = type;
    detect->_CollisionFilter = filter;
    return detect;
}

// Compared character by character with the components' output, so a change of wording there has to
// be repeated here.
const char* const kNo2D = "has no 2D collider on its object: it never hears a contact";
const char* const kNo3D = "has no 3D collider on its object: it never hears a contact";
const char* const kSolid3D = "none of its object's 3D colliders is a trigger: it hears only other triggers touching it";

// Several rows are counterparts: an empty mask against one with layer 8, a missing target against
// a set one. TagMissing has two faults at once and expects the collider message before the tag
// message. For a detector the collider rule depends on its type: Trigger complains about solid
// colliders only, Collider about triggers only.
const WarningCase kCases[] = {
    {"AnyWithItsTrigger", Dim::Two, Colliders::Trigger, Plain<TriggerAny2D>, {}},
    {"AnyWithoutCollider2D", Dim::Two, Colliders::None, Plain<TriggerAny2D>, {kNo2D}},
    {"AnyWithoutCollider3D", Dim::Three, Colliders::None, Plain<TriggerAny3D>, {kNo3D}},
    {"AnyBesideSolidColliders",
     Dim::Two,
     Colliders::Solid,
     Plain<TriggerAny2D>,
     {"none of its object's 2D colliders is a trigger: it hears only other triggers touching it"}},
    {"TargetSet", Dim::Three, Colliders::Trigger, TargetOf3D, {}},
    {"TargetMissing", Dim::Three, Colliders::Trigger, Plain<Trigger3D>, {"_TargetObject names no scene object"}},
    {"TargetVariableNotSet",
     Dim::Two,
     Colliders::Trigger,
     TargetVariableNotSet2D,
     {"TargetObject reads a GameObjectVariable that is not set"}},
    {"TagMissing",
     Dim::Three,
     Colliders::Solid,
     Plain<TriggerTag3D>,
     {kSolid3D, "_TagName is empty: no object has an empty tag"}},
    {"TagVariableNotSet",
     Dim::Three,
     Colliders::Trigger,
     TagVariableNotSet,
     {"_TagName reads a StringVariable that is not set: no object passes"}},
    {"LayerMaskEmpty", Dim::Two, Colliders::Trigger, Plain<TriggerLayer2D>, {"_Mask holds no layer: no object passes"}},
    {"LayerMaskSet", Dim::Two, Colliders::Trigger, LayerMaskOf8, {}},
    {"ResultVariableNotSet",
     Dim::Three,
     Colliders::Trigger,
     ResultVariableNotSet,
     {"_Resault reads a GameObjectVariable that is not set"}},
    {"DetectorByGameObjectWithoutTarget",
     Dim::Three,
     Colliders::Trigger,
     Detector<Types::Trigger, Filters::ByGameObject>,
     {"_TargetGameObject names no scene object"}},
    {"DetectorByTagWithoutTag",
     Dim::Three,
     Colliders::Trigger,
     Detector<Types::Trigger, Filters::ByTag>,
     {"_TagName is empty while _CollisionFilter is ByTag: no object has an empty tag"}},
    {"DetectorTriggerBesideSolid", Dim::Three, Colliders::Solid, Detector<Types::Trigger, Filters::All>, {kSolid3D}},
    {"DetectorColliderBesideSolid", Dim::Three, Colliders::Solid, Detector<Types::Collider, Filters::All>, {}},
    {"DetectorColliderBesideTriggersOnly",
     Dim::Three,
     Colliders::Trigger,
     Detector<Types::Collider, Filters::All>,
     {"has no solid 3D collider on its object: it never hears a solid contact"}},
    {"DetectorWithoutCollider", Dim::Three, Colliders::None, Detector<Types::Trigger, Filters::Ihurtable>, {kNo3D}},
};

class TriggerWarningTest : public ::testing::TestWithParam<WarningCase> {
protected:
    engine::testing::TestContext context;
};

TEST_P(TriggerWarningTest, ReportsWhatItsSettingsLack) {
    GameObject* object = Place("Zone", Vector3());
    // The collider goes on before the component. For None the call is left out, since its flag can
    // only choose between trigger and solid.
    if (GetParam().colliders != Colliders::None)
        AddCollider(object, GetParam().dim, GetParam().colliders == Colliders::Trigger);
    Warnings warnings;
    // Asked straight after adding, without a tick: the warnings depend on the settings and
    // colliders alone.
    GetParam().add(object)->CollectWarnings(warnings);
    EXPECT_EQ(warnings, GetParam().expected);
}

std::string CaseName(const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; }

// Produces names such as Settings/TriggerWarningTest.ReportsWhatItsSettingsLack/TagMissing.
INSTANTIATE_TEST_SUITE_P(Settings, TriggerWarningTest, ::testing::ValuesIn(kCases), CaseName);

// What the warnings announce holds at run time: settings that cannot be read let nothing pass
// and stop nothing, through a real contact.
TEST(TriggerUnreadableSettingsTest, UnsetSharedValuesLetNothingPassAndNothingStops) {
    engine::testing::TestContext context;
    GameObject* zone = Place("Zone", Vector3());
    AddCollider(zone, Dim::Three, true, 2.0f);
    // One counter for the three components on the zone, so a single event from any of them fails
    // the test.
    int raised = 0;
    auto* tag = static_cast<TriggerTag3D*>(TagVariableNotSet(zone));
    tag->_OnTrggierEnter.AddListener([&] { ++raised; });
    auto* target = zone->AddComponent<Trigger3D>();
    // Not the mode 1 used for the detector below, but equally left without anything to read the
    // target from.
    target->_TargetObject.Mode = 2;
    target->_OnTrggierEnter.AddListener([&] { ++raised; });
    auto* detect = static_cast<CollisionDetect*>(Detector<Types::Trigger, Filters::ByGameObject>(zone));
    detect->_TargetGameObject.Mode = 1;
    detect->_WiredEventEnter.AddListener([&] { ++raised; });
    // Placed 0.3 from the zone's centre, so it overlaps the zone from the first step on.
    GameObject* visitor = Body("Visitor", Vector3(0.3f, 0, 0), Dim::Three);
    // With a real tag on the visitor, an absent tag cannot be the reason that the tag trigger
    // stays silent.
    visitor->tag("Player");
    context.Tick(3);
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace combat_testing
