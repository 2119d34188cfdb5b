#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "engine/core/DataAsset.h"
#include "kit/combat/TriggerTypeReturn3D.h"
#include "kit/variables/GameObjectVariable.h"

namespace combat_testing {
namespace {

using namespace QuorvelGameKit;

class TriggerTypeReturn3DTest : public ::testing::Test {
protected:
    TriggerTypeReturn3D* MakeZone() {
        GameObject* zone = Place("Zone", Vector3());
        AddCollider(zone, Dim::Three, true, 3.0f);
        auto* trigger = zone->AddComponent<TriggerTypeReturn3D>();
        trigger->_TargetType = TriggerTypeReturn3D::TargetType::Enemy;
        return trigger;
    }
    static void MoveTo(engine::Component* who, const Vector3& position) { who->transform()->position(position); }
    static std::string NameOf(const engine::Ref<GameObject>& object) { return object ? object->name() : "none"; }

    static inline const Vector3 kAway{9, 0, 0};
    engine::testing::TestContext context;
    Calls calls;
};

// A enters, then B: B is held. A leaves: still B. B leaves: nothing. The listeners get each object
// as it comes and goes, and see `_Resault` as it was before the contact.
TEST_F(TriggerTypeReturn3DTest, HoldsTheLastToEnterUntilThatOneLeaves) {
    TriggerTypeReturn3D* trigger = MakeZone();
    EnemyTarget* a = Enemy("A", kAway, Dim::Three, calls);
    EnemyTarget* b = Enemy("B", -kAway, Dim::Three, calls);
    std::vector<std::string> seen;
    trigger->_OnTrggierEnter.AddListener([&](GameObject* object) {
        seen.push_back("enter " + object->name() + " held " + NameOf(trigger->_Resault.Value()));
    });
    trigger->_OnTriggerExit.AddListener([&](GameObject* object) {
        seen.push_back("exit " + object->name() + " held " + NameOf(trigger->_Resault.Value()));
    });
    context.Tick(2);

    MoveTo(a, Vector3(0.5f, 0, 0));
    context.Tick(2);
    EXPECT_EQ(NameOf(trigger->_Resault.Value()), "A");
    MoveTo(b, Vector3(-0.5f, 0, 0));
    context.Tick(2);
    EXPECT_EQ(NameOf(trigger->_Resault.Value()), "B");
    MoveTo(a, kAway);
    context.Tick(2);
    EXPECT_EQ(NameOf(trigger->_Resault.Value()), "B") << "an earlier visitor leaving keeps the last one";
    MoveTo(b, -kAway);
    context.Tick(2);
    EXPECT_EQ(NameOf(trigger->_Resault.Value()), "none");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"enter A held none", "enter B held A", "exit A held B", "exit B held B"}));
}

// The kept object can live in a shared value, where other components read it; a shared value
// that is not set is left alone while the events still come.
TEST_F(TriggerTypeReturn3DTest, WritesASharedValueAndSkipsOneThatIsNotSet) {
    TriggerTypeReturn3D* shared = MakeZone();
    auto* variable = engine::DataAsset::CreateInstance<GameObjectVariable>();
    shared->_Resault.Mode = 1;
    shared->_Resault.Variable = variable;
    TriggerTypeReturn3D* unset = MakeZone();
    unset->_Resault.Mode = 1;
    int unsetEvents = 0;
    unset->_OnTrggierEnter.AddListener([&](GameObject*) { ++unsetEvents; });
    unset->_OnTriggerExit.AddListener([&](GameObject*) { ++unsetEvents; });
    EnemyTarget* a = Enemy("A", kAway, Dim::Three, calls);
    context.Tick(2);

    MoveTo(a, Vector3(0.5f, 0, 0));
    context.Tick(2);
    EXPECT_EQ(variable->Value.Get(), a->gameObject());
    MoveTo(a, kAway);
    context.Tick(2);
    EXPECT_FALSE(variable->Value);
    EXPECT_EQ(unsetEvents, 2);
}

// A visitor destroyed inside still leaves: its exit clears the kept object.
TEST_F(TriggerTypeReturn3DTest, AVisitorDestroyedInsideLeavesWithItsExit) {
    TriggerTypeReturn3D* trigger = MakeZone();
    EnemyTarget* a = Enemy("A", Vector3(), Dim::Three, calls);
    std::vector<std::string> exits;
    trigger->_OnTriggerExit.AddListener([&](GameObject* object) { exits.push_back(object->name()); });
    context.Tick(2);
    ASSERT_EQ(NameOf(trigger->_Resault.Value()), "A");

    engine::Object::Destroy(a->gameObject());
    context.Tick(2);
    EXPECT_EQ(exits, std::vector<std::string>{"A"});
    EXPECT_EQ(NameOf(trigger->_Resault.Value()), "none");
}

}  // namespace
}  // namespace combat_testing
