/*
 * Runs one set of contact tests over the damage, hurt and heal boxes, in 2D and 3D. Each table row
 * supplies functions that add a box and reach its hit event, so the tests handle every box as a
 * plain Component. A test places a trigger zone, moves enemy and player targets in and out of it
 * by setting positions, and ticks so that contacts begin or end. The targets write what is done to
 * them into a shared list of calls, which is compared with the row's expected text.
 */
#include <gtest/gtest.h>

#include <string>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "kit/combat/DamageBox2D.h"
#include "kit/combat/DamageBox3D.h"
#include "kit/combat/HealBox2D.h"
#include "kit/combat/HurtBox2D.h"
#include "kit/combat/HurtBox3D.h"

namespace combat_testing {
namespace {

using namespace QuorvelGameKit;

struct BoxCase {
    const char* name;
    Dim dim;
    // Adds the box, dealing `value`, to a trigger object.
    engine::Component* (*add)(GameObject* object, float value);
    // The one call a contact of both an enemy and a player makes.
    const char* call;
    // The box's hit event; the damage boxes, which have one, come first.
    engine::Event<>* (*onHit)(engine::Component* box);
};

// Serves damage and hurt boxes alike, since both keep their amount in _damageValue. The heal box
// names its field differently and has its own function below.
template <typename T>
engine::Component* AddDamaging(GameObject* object, float value) {
    auto* box = object->AddComponent<T>();
    box->_damageValue = Constant(value);
    return box;
}

engine::Component* AddHealing(GameObject* object, float value) {
    auto* box = object->AddComponent<HealBox2D>();
    box->_healValue = Constant(value);
    return box;
}

template <typename T>
engine::Event<>* HitEventOf(engine::Component* box) {
    // The cast holds only for a box added as the same T, so a row must name one type in both its
    // add and onHit functions. The pointer leads into the box and lives no longer than it.
    return &static_cast<T*>(box)->_OnHit;
}

// The two rows with a hit event must stay first: the damage box tests take exactly those and call
// onHit without a null check.
const BoxCase kBoxes[] = {
    {"DamageBox2D", Dim::Two, AddDamaging<DamageBox2D>, "Enemy Damage 5", HitEventOf<DamageBox2D>},
    {"DamageBox3D", Dim::Three, AddDamaging<DamageBox3D>, "Enemy Damage 5", HitEventOf<DamageBox3D>},
    {"HurtBox2D", Dim::Two, AddDamaging<HurtBox2D>, "Player Hurt 5", nullptr},
    {"HurtBox3D", Dim::Three, AddDamaging<HurtBox3D>, "Player Hurt 5", nullptr},
    {"HealBox2D", Dim::Two, AddHealing, "Player Heal 5", nullptr},
};

class HitBoxTest : public ::testing::TestWithParam<BoxCase> {
protected:
    // A 2-unit trigger zone at the origin carrying the box under test.
    engine::Component* MakeBox() {
        GameObject* zone = Place("Zone", Vector3());
        AddCollider(zone, GetParam().dim, true, 2.0f);
        return GetParam().add(zone, 5.0f);
    }
    static void MoveTo(engine::Component* target, const Vector3& position) { target->transform()->position(position); }

    engine::testing::TestContext context;
    Calls calls;
};

TEST_P(HitBoxTest, AppliesItsContractOnceAtEveryContactBegin) {
    engine::Component* box = MakeBox();
    EnemyTarget* enemy = Enemy("Enemy", Vector3(5, 0, 0), GetParam().dim, calls);
    PlayerTarget* player = Player("Player", Vector3(-5, 0, 0), GetParam().dim, calls);
    // Both targets are 5 units away, outside the zone, so nothing may be called yet.
    context.Tick(2);
    EXPECT_TRUE(calls.empty());

    MoveTo(enemy, Vector3(0.3f, 0, 0));
    MoveTo(player, Vector3(-0.3f, 0, 0));
    // Several frames inside, so a box that applied its value every frame would add more calls.
    context.Tick(4);
    // Both targets have entered, yet the whole list must be one call. A call on the wrong target
    // would make it longer.
    EXPECT_EQ(calls, Calls{GetParam().call}) << "staying inside does nothing more; the other camp is ignored";

    MoveTo(enemy, Vector3(5, 0, 0));
    MoveTo(player, Vector3(-5, 0, 0));
    // The targets must be seen outside for the contacts to end; without these frames the next move
    // would not be a new begin.
    context.Tick(2);
    MoveTo(enemy, Vector3(0.3f, 0, 0));
    MoveTo(player, Vector3(-0.3f, 0, 0));
    context.Tick(2);
    EXPECT_EQ(calls, (Calls{GetParam().call, GetParam().call})) << "a new contact begin applies again";
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_TRUE(static_cast<engine::Behaviour*>(box)->enabled()) << "a hit box never switches itself off";
}

TEST_P(HitBoxTest, LooksTheContractUpOnTheTouchedCollidersOwnObjectOnly) {
    MakeBox();
    // Both camps' contracts sit on a parent whose child carries the collider.
    GameObject* parent = Place("Parent", Vector3(0.2f, 0, 0));
    // The parent has the contracts but no collider of its own, so a lookup that climbed from the
    // child would show up in calls.
    parent->AddComponent<EnemyTarget>()->calls = &calls;
    parent->AddComponent<PlayerTarget>()->calls = &calls;
    GameObject* child = Body("Child", Vector3(0.2f, 0, 0), GetParam().dim);
    child->transform()->SetParent(parent->transform());
    Body("Plain", Vector3(-0.2f, 0, 0), GetParam().dim);
    context.Tick(3);
    EXPECT_TRUE(calls.empty());
}

TEST_P(HitBoxTest, WarnsWithoutACollider) {
    engine::Component* box = GetParam().add(Place("Bare", Vector3()), 1.0f);
    std::vector<std::string> warnings;
    box->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 1u);
    warnings.clear();
    // The same box on a zone with a collider must give no warning at all.
    MakeBox()->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());
}

// The boxes with a hit event: the first two rows.
class DamageBoxTest : public HitBoxTest {};

TEST_P(DamageBoxTest, RaisesItsHitEventAfterEachDamageAndOnlyWithATarget) {
    engine::Component* box = MakeBox();
    Calls seenAtHit;
    // Notes the latest call at the moment of the event. An event raised before its damage would
    // record "none" the first time.
    GetParam().onHit(box)->AddListener([&] { seenAtHit.push_back(calls.empty() ? "none" : calls.back()); });
    Body("Plain", Vector3(0.2f, 0, 0), GetParam().dim);
    Player("Player", Vector3(-0.2f, 0, 0), GetParam().dim, calls);
    context.Tick(2);
    EXPECT_TRUE(seenAtHit.empty()) << "contacts without an IDamageble raise nothing";

    // Created inside the zone, so its first contact begins without a move; leaving and returning
    // gives the second.
    EnemyTarget* enemy = Enemy("Enemy", Vector3(0.4f, 0.4f, 0), GetParam().dim, calls);
    context.Tick(2);
    MoveTo(enemy, Vector3(5, 0, 0));
    context.Tick(1);
    MoveTo(enemy, Vector3(0.4f, 0.4f, 0));
    context.Tick(1);
    EXPECT_EQ(seenAtHit, (Calls{"Enemy Damage 5", "Enemy Damage 5"})) << "raised once per damage, after it";
}

// Ends each test's name with the box's name. GoogleTest needs these to be unique and free of
// spaces and punctuation.
std::string BoxName(const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Boxes, HitBoxTest, ::testing::ValuesIn(kBoxes), BoxName);
// The end pointer is exclusive, so this covers rows 0 and 1. The tests of HitBoxTest are not
// repeated for the derived fixture.
INSTANTIATE_TEST_SUITE_P(Boxes, DamageBoxTest, ::testing::ValuesIn(kBoxes, kBoxes + 2), BoxName);

}  // namespace
}  // namespace combat_testing
