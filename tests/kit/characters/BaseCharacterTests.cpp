/*
 * Checks how a character takes damage, dies, is knocked back and revives, using Enemy objects in
 * simulated frames. A test builds the character inactive, sets its references and activates it,
 * which fills Health from MaxHealth. Where notifications matter it then calls Watch, so that
 * Take() returns only what the following hits or calls caused. The remaining tests cover the
 * floating damage number, the call of Die by name and the warnings about references without a
 * source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharactersTest.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "kit/characters/BaseCharacter.h"
#include "kit/characters/Enemy.h"
#include "kit/characters/IDamageble.h"
#include "kit/variables/BoolVariable.h"
#include "kit/variables/FloatVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;

// The order counts: the action is raised before the event. Both lines of kDied say alive because
// the character is marked dead only after its notifications.
const Lines kDamaged{"DamageAction alive", "DamageEvent alive"};
const Lines kDied{"DieAction alive", "DieEvent alive"};

// Sources reach an enemy the way the game does: through the contract on the object they touched.
void Hit(BaseCharacter* character, float value) { character->gameObject()->GetComponent<IDamageble>()->Damage(value); }

// A derived character's set-up, noting what it finds.
class SetUpProbe : public Enemy {
public:
    struct Seen {
        float health;
        bool alive;
    };
    // One entry per activation, so index 1 is the reactivation.
    std::vector<Seen> seen;
    void AfterOnEnable() override { seen.push_back({Health.Value(), IsAlive()}); }
};

// A character that shows damage numbers, which the damage step itself does not.
class DamageNumbers : public Enemy {
public:
    using BaseCharacter::ShowDamagePopText;
};

// One row of the damage table: armorValue is a percentage that counts only when armor is set, and
// health and notes are the expected outcome.
struct DamageCase {
    const char* name;
    bool armor;
    float armorValue;
    float startHealth;
    float hit;
    float health;
    Lines notes;
};

TEST_F(CharactersTest, TheDamageStepAppliesArmourClampsAndNotifiesByOutcome) {
    // Armour v lets hit * (100 - v) / 100 through, and the health left is kept between 0 and the
    // maximum of 10. Armour 150 turns a hit of 8 into -4, so 5 becomes 9; armour 200 turns it into
    // -8, so 9 would become 17 and stops at 10. Armour 50 lets 15 of 30 through, which stops at 0
    // and counts as a death.
    const DamageCase cases[] = {
        {"plain hit", false, 25, 10, 4, 6, kDamaged},
        {"armour off ignores its value", false, 25, 10, 8, 2, kDamaged},
        {"armour 25 of 8 removes 6", true, 25, 10, 8, 4, kDamaged},
        {"armour 100 absorbs all, still a damage", true, 100, 10, 8, 10, kDamaged},
        {"armour above 100 heals", true, 150, 5, 8, 9, kDamaged},
        {"armour above 100 heals up to the maximum", true, 200, 9, 8, 10, kDamaged},
        {"exactly lethal", false, 0, 10, 10, 0, kDied},
        {"overkill through armour stops at 0", true, 50, 10, 30, 0, kDied},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* enemy = MakeCharacter<Enemy>(10);
        enemy->_Armor.Constance = c.armor;
        enemy->_ArmorValue.FloatValue = c.armorValue;
        Activate(enemy);
        // Has to follow the activation, which refills health to 10 and would overwrite the case's
        // own value.
        enemy->Health.Value(c.startHealth);
        Watch(enemy);
        Hit(enemy, c.hit);
        EXPECT_EQ(enemy->Health.Value(), c.health);
        EXPECT_EQ(Take(), c.notes);
        EXPECT_EQ(enemy->IsAlive(), c.health > 0);
    }
}

// The death notifications see a living character; knock-back follows even the lethal hit.
TEST_F(CharactersTest, ALethalHitDiesAfterBothNotificationsAndStillKnocksBack) {
    // Fractions of 32 add up exactly in binary, so the number of sliding frames does not hang on
    // rounding: 6/32 = 0.1875 s is short of the 0.2 s wait and 7/32 = 0.21875 s is past it.
    context.frameTime = 1.0f / 32.0f;
    Enemy* enemy = MakeCharacter<Enemy>(10);
    enemy->_KnockBack.Constance = true;
    Activate(enemy);
    Watch(enemy);
    Hit(enemy, 25);
    EXPECT_EQ(enemy->Health.Value(), 0.0f);
    EXPECT_EQ(Take(), kDied);
    EXPECT_FALSE(enemy->IsAlive());
    // Ten frames outlast the slide of seven, so the position checked next is the final one.
    context.Tick(10);
    // Seven frames of 1/32 s run before the 0.2 s wait is up.
    EXPECT_NEAR(enemy->transform()->position().z, -10.0f * 7.0f / 32.0f, 1e-4f);
}

TEST_F(CharactersTest, ADeadCharacterIgnoresDamageButDiesAgainWhenTold) {
    Enemy* enemy = MakeCharacter<Enemy>(10);
    enemy->_KnockBack.Constance = true;
    Activate(enemy);
    Hit(enemy, 10);
    // Lets the slide of the lethal hit run out, so that any later movement could only come from
    // the hits below.
    context.Tick(20);
    const Vector3 where = enemy->transform()->position();
    Watch(enemy);

    Hit(enemy, 5);
    // A negative hit must not bring health back to a dead character either.
    Hit(enemy, -5);
    // A running knock-back shows as an object of this name, so its absence is checked before any
    // frame passes.
    EXPECT_EQ(engine::GameObject::Find("WaitTimer"), nullptr) << "no knock-back";
    context.Tick(20);
    EXPECT_EQ(enemy->Health.Value(), 0.0f);
    EXPECT_TRUE(enemy->transform()->position() == where);
    EXPECT_EQ(Take(), Lines{});

    // Unlike Damage, a direct call does not ask whether the character lives, so both notifications
    // come again, now noted as dead.
    enemy->Die();
    EXPECT_EQ(Take(), (Lines{"DieAction dead", "DieEvent dead"}));
}

// Knock-back moves the transform backwards along the character's own forward axis, and each hit
// starts a slide of its own.
TEST_F(CharactersTest, KnockBacksSlideAlongTheCharactersOwnAxesAndAddUp) {
    context.frameTime = 1.0f / 32.0f;
    Enemy* enemy = MakeCharacter<Enemy>(10);
    enemy->transform()->rotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
    enemy->_KnockBack.Constance = true;
    Activate(enemy);
    Hit(enemy, 1);
    Hit(enemy, 1);
    context.Tick(10);
    // Each slide covers 10 * 7 / 32 = 2.1875 units, and the two run side by side to -4.375 on x.
    // Nothing on z shows that the world's forward axis plays no part.
    EXPECT_NEAR(enemy->transform()->position().x, -2.0f * 10.0f * 7.0f / 32.0f, 1e-4f);
    EXPECT_NEAR(enemy->transform()->position().z, 0.0f, 1e-4f);

    enemy->_KnockBack.Constance = false;
    const Vector3 where = enemy->transform()->position();
    Hit(enemy, 1);
    EXPECT_EQ(engine::GameObject::Find("WaitTimer"), nullptr);
    context.Tick(10);
    EXPECT_TRUE(enemy->transform()->position() == where);
}

// The pool revives a dead character by deactivating and reactivating it; a shared variable
// behind Health is refilled too.
TEST_F(CharactersTest, ReactivationRefillsHealthAndRevivesBeforeTheSetUpHook) {
    auto* shared = engine::DataAsset::CreateInstance<FloatVariable>();
    SetUpProbe* probe = MakeCharacter<SetUpProbe>(10);
    // Mode 1 makes Health read and write the shared variable. It is set before the activation so
    // that the first refill already goes there.
    probe->Health.Mode = 1;
    probe->Health.FloatObject = shared;
    Activate(probe);
    Hit(probe, 4);
    EXPECT_EQ(shared->Value, 6.0f);
    // The first hit left 6, so this one is exactly lethal.
    Hit(probe, 6);
    ASSERT_FALSE(probe->IsAlive());

    probe->gameObject()->SetActive(false);
    // A new maximum while inactive tells a refill from MaxHealth apart from a return to the old
    // value of 10.
    probe->MaxHealth.FloatValue = 12;
    probe->gameObject()->SetActive(true);
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[1].health, 12.0f);
    EXPECT_TRUE(probe->seen[1].alive);
    EXPECT_EQ(shared->Value, 12.0f);
}

TEST_F(CharactersTest, TheDamageNumberIsRedAndRisesFromOneUnitAbove) {
    engine::Camera* camera = MakeScreen();
    DamageNumbers* enemy = MakeCharacter<DamageNumbers>(10);
    enemy->transform()->position(Vector3(0, 2, 0));
    Activate(enemy);
    Hit(enemy, 8);
    EXPECT_TRUE(Pops().empty()) << "the damage step shows none";

    enemy->ShowDamagePopText(8);
    const std::vector<engine::Text*> pops = Pops();
    ASSERT_EQ(pops.size(), 1u);
    engine::Text* pop = pops[0];
    EXPECT_EQ(pop->text, "-8 DM");
    EXPECT_EQ(pop->fontSize, 20);
    EXPECT_EQ(pop->color.r, 1.0f);
    EXPECT_EQ(pop->color.g, 0.0f);
    EXPECT_EQ(pop->color.b, 0.0f);
    EXPECT_NE(pop->GetComponent<engine::Shadow>(), nullptr);
    context.Tick();
    // The number starts at y = 2 + 1 = 3 and rises one unit a second, so a single frame adds its
    // own length in seconds.
    const float drift = context.frameTime;
    EXPECT_TRUE(pop->transform()->position() == camera->WorldToScreenPoint(Vector3(0, 3 + drift, 0)));
}

// What editor-wired events call by name.
TEST_F(CharactersTest, DieIsCallableByName) {
    Enemy* enemy = MakeCharacter<Enemy>(10);
    Activate(enemy);
    Watch(enemy);
    // Finds the method through the type registry, which the fixture's constructor fills with the
    // character types.
    EXPECT_TRUE(engine::TypeRegistry::SendMessage(*enemy->gameObject(), "Die"));
    EXPECT_EQ(Take(), kDied);
    EXPECT_FALSE(enemy->IsAlive());
}

TEST_F(CharactersTest, WarnsOfReferencesThatNameNoVariable) {
    Enemy* enemy = MakeCharacter<Enemy>(10);
    EXPECT_EQ(Warnings(*enemy), Lines{});

    enemy->Health.Mode = 1;
    enemy->MaxHealth.Mode = 2;
    enemy->_Armor.IsConstant = false;
    enemy->_KnockBack.IsConstant = false;
    enemy->_ArmorValue.Mode = 1;
    EXPECT_EQ(Warnings(*enemy),
              (Lines{"Health reads a FloatVariable that is not set",
                     "MaxHealth has no source (Mode 2): it reads 0 and ignores writes",
                     "_Armor reads a BoolVariable that is not set", "_ArmorValue reads a FloatVariable that is not set",
                     "_KnockBack reads a BoolVariable that is not set"}))
        << "_ArmorValue counts while a shared flag may turn armour on";

    // Each reference is put right in a different way: a variable is supplied, the mode goes back
    // to a constant, or the flag becomes constant. _ArmorValue stays unset on purpose.
    enemy->Health.FloatObject = engine::DataAsset::CreateInstance<FloatVariable>();
    enemy->MaxHealth.Mode = 0;
    enemy->_Armor.IsConstant = true;  // armour off: its value is never read
    enemy->_KnockBack.Variable = engine::DataAsset::CreateInstance<BoolVariable>();
    EXPECT_EQ(Warnings(*enemy), Lines{});

    // Computed sources: only the operands the chosen computation reads.
    enemy->MaxHealth.Advanced = true;
    enemy->MaxHealth.Type = FloatReference::MathTypeEnum::Add;
    enemy->MaxHealth.AddList.resize(2);
    // With Type false an operand reads a variable, and none is set here. Max is given the same
    // gap, but Add does not read it, so only the list entry is reported.
    enemy->MaxHealth.AddList[1].Type = false;
    enemy->MaxHealth.Max.Type = false;
    EXPECT_EQ(Warnings(*enemy), Lines{"MaxHealth.AddList[1] reads a FloatVariable that is not set"});
    // Random reads Max and not the list, so the warning moves to Max although AddList[1] is still
    // unset.
    enemy->MaxHealth.Type = FloatReference::MathTypeEnum::Random;
    EXPECT_EQ(Warnings(*enemy), Lines{"MaxHealth.Max reads a FloatVariable that is not set"});
}

}  // namespace
}  // namespace QuorvelGameKit::testing
