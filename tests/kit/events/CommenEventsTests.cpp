/*
 * Checks which moments of an object's life run an action component's callbacks and its shared
 * work, and in which order. CountedAction puts its work on _OnAllAction, and Make hooks a note
 * onto the specific callbacks, so both end up in the fixture's lines and a test compares that one
 * sequence. Make returns an inactive object; the test activates it, then ticks, damages or touches
 * it. The derived fixtures add a character or a 2D trigger zone with a visitor, and the last test
 * reads the warnings without activating anything.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EventsTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "kit/characters/Enemy.h"
#include "kit/characters/IDamageble.h"
#include "kit/characters/Player.h"
#include "kit/events/CommenEvents.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An action component of the usual shape: its work goes on _OnAllAction in AfterAwake.
class CountedAction : public CommenEvents {
public:
    // Null for actions loaded from a scene, which have no fixture to write to; those are judged by
    // their work count alone.
    Lines* lines = nullptr;
    int work = 0;

    void AfterAwake() override {
        // Appended with +=, so anything already on the action stays.
        _OnAllAction += [this] {
            ++work;
            if (lines) lines->push_back("work");
        };
    }
};

class CommenEventsTest : public EventsTest {
protected:
    // A scene file can name CountedAction as a component type once it is registered.
    void SetUp() override { engine::TypeRegistry::Global().RegisterComponent<CountedAction>("CountedAction"); }

    // A CountedAction on a new object, set up by `configure` while the object is still inactive
    // (so before its creation moment), with every specific callback writing its moment's name.
    CountedAction* Make(const std::function<void(CountedAction&)>& configure, std::string_view name = "Action") {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Deactivated before the component is added, since adding it to an active object could let
        // its creation pass before the flags are set.
        object->SetActive(false);
        auto* action = object->AddComponent<CountedAction>();
        action->lines = &lines;
        // Runs before Make returns, so callers may capture their locals by reference. It may also
        // add further components to the object.
        configure(*action);
        // Pairs the address of each callback with the word it writes. The addresses point into the
        // action just created, which outlives this table.
        const std::pair<engine::Action<>*, const char*> callbacks[] = {
            {&action->_OnStarAction, "start"},
            {&action->_OnUpdateAction, "update"},
            {&action->_OnEnableAction, "enable"},
            {&action->_OnDisableAction, "disable"},
            {&action->_OnDamageAction, "damage"},
            {&action->_OnDieAction, "die"},
            {&action->_OnTrigger2DEnterAction, "enter"},
            {&action->_OnTrigger2DExitAction, "exit"},
            {&action->_OnTrigger2DStayAction, "stay"},
            {&action->_OnPlayerTrigger2DEnterAction, "player enter"},
            {&action->_OnPlayerTrigger2dExitAction, "player exit"},
        };
        // The word is copied into the lambda, because the table and the loop variable are gone
        // when the callback runs. The lambda keeps the fixture pointer as well and writes to its
        // lines.
        for (const auto& callback : callbacks)
            *callback.first += [this, moment = callback.second] { lines.push_back(moment); };
        return action;
    }
    static void Activate(engine::Component* component) { component->gameObject()->SetActive(true); }
};

// Created, two frames, deactivated, reactivated, one more frame.
TEST_F(CommenEventsTest, EachTickedMomentRunsItsCallbackThenTheWorkAndOnlyTheCreationSkipsTheWork) {
    struct Case {
        const char* what;
        std::function<void(CountedAction&)> flags;
        Lines expected;
    };
    // Trace of the last case: activation gives start, then enable and work; two ticks give update
    // and work twice; switching off gives disable and work; switching on gives enable and work
    // without a second start; the final tick gives update and work.
    const Case cases[] = {
        {"nothing ticked", [](CountedAction&) {}, {}},
        {"creation only: the work is never run", [](CountedAction& a) { a._OnStart = true; }, {"start"}},
        {"every frame",
         [](CountedAction& a) { a._OnUpdate = true; },
         {"update", "work", "update", "work", "update", "work"}},
        {"every activation, the first included",
         [](CountedAction& a) { a._OnEnable = true; },
         {"enable", "work", "enable", "work"}},
        {"every deactivation", [](CountedAction& a) { a._OnDisable = true; }, {"disable", "work"}},
        {"all four",
         [](CountedAction& a) { a._OnStart = a._OnUpdate = a._OnEnable = a._OnDisable = true; },
         {"start", "enable", "work", "update", "work", "update", "work", "disable", "work", "enable", "work", "update",
          "work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one list, so this also wipes whatever the destruction at the end of the
        // previous case wrote.
        lines.clear();
        CountedAction* action = Make(c.flags);
        Activate(action);
        context.Tick(2);
        action->gameObject()->SetActive(false);
        action->gameObject()->SetActive(true);
        context.Tick();
        EXPECT_EQ(lines, c.expected);
        // Without this, an action that runs every frame would keep writing during the ticks of
        // later cases.
        engine::Object::DestroyImmediate(action->gameObject());
    }
}

// The same rule for actions that come from a file instead of from Make: loading activates them,
// which counts as an activation for the work, while the creation moment does not.
TEST_F(CommenEventsTest, ActionsLoadedWithTheirSceneRunAtTheFirstActivationButNotAtCreation) {
    ASSERT_TRUE(LoadScene(R"({ "format": 1, "objects": [
        { "id": 1, "name": "Spawner", "components": [ { "type": "CountedAction", "fields": { "_OnEnable": true } } ] },
        { "id": 2, "name": "Starter", "components": [ { "type": "CountedAction", "fields": { "_OnStart": true } } ] } ] })"));
    auto* spawner = engine::GameObject::Find("Spawner")->GetComponent<CountedAction>();
    auto* starter = engine::GameObject::Find("Starter")->GetComponent<CountedAction>();
    // Read before any tick, so the work has to run during the load itself.
    EXPECT_EQ(spawner->work, 1) << "the activation at load counts";

    context.Tick();
    for (CountedAction* action : {spawner, starter}) {
        action->gameObject()->SetActive(false);
        action->gameObject()->SetActive(true);
    }
    context.Tick();
    // One activation at load and one after the switch make two. The starter stays at zero, since
    // creation runs no work and a second activation is no new creation.
    EXPECT_EQ(spawner->work, 2);
    EXPECT_EQ(starter->work, 0);
}

// Adds a character with 10 health to the object of the action, so that its damage and death can be
// used as moments.
class CommenEventsCharacterTest : public CommenEventsTest {
protected:
    Enemy* AddEnemy(engine::GameObject* object) {
        auto* enemy = object->AddComponent<Enemy>();
        enemy->MaxHealth.FloatValue = 10.0f;
        return enemy;
    }
    // Goes through the IDamageble interface, the way a damage dealer that does not know the
    // concrete type would.
    static void Damage(Enemy* enemy, float value) { static_cast<IDamageble*>(enemy)->Damage(value); }
};

TEST_F(CommenEventsCharacterTest, DamageAndDeathOfTheCharacterOnTheObjectRunTheirCallbackThenTheWork) {
    Enemy* enemy = nullptr;
    CountedAction* action = Make([&](CountedAction& a) {
        a._OnDamage = a._onDie = true;
        // Added while the object is inactive: the character is there when the action is created.
        enemy = AddEnemy(a.gameObject());
    });
    // Kept separately because the action is destroyed later while the object and its enemy live
    // on.
    engine::GameObject* object = action->gameObject();
    object->SetActive(true);
    Damage(enemy, 3.0f);
    EXPECT_THAT(lines, ElementsAre("damage", "work"));

    object->SetActive(false);
    object->SetActive(true);
    Damage(enemy, 3.0f);
    EXPECT_THAT(lines, ElementsAre("damage", "work", "damage", "work")) << "hooked once, at creation";

    // 20 is more than the full health of 10, so this kills whatever the earlier hits left. The
    // fatal hit writes die and work but no further damage entry.
    Damage(enemy, 20.0f);
    EXPECT_THAT(lines, ElementsAre("damage", "work", "damage", "work", "die", "work"));

    // Removes the component alone. The enemy stays and is still hit, so a leftover hook would now
    // run against a destroyed action.
    engine::Object::DestroyImmediate(action);
    lines.clear();
    object->SetActive(false);
    object->SetActive(true);
    Damage(enemy, 3.0f);
    // Called directly as well, so the death moment is reached without depending on how much health
    // remains.
    enemy->Die();
    EXPECT_THAT(lines, IsEmpty()) << "the hooks of a destroyed action stay harmless";
}

// The hooks are made at creation only: a character added later is not hooked, and without one
// the flags do nothing.
TEST_F(CommenEventsCharacterTest, WithoutACharacterAtCreationTheDamageFlagsDoNothing) {
    CountedAction* action = Make([](CountedAction& a) { a._OnDamage = a._onDie = true; });
    // The action's creation moment passes here, with no character on the object to hook.
    Activate(action);
    context.Tick();
    engine::GameObject* object = action->gameObject();
    object->SetActive(false);
    // The enemy joins before a reactivation, which shows that switching the object on again does
    // not repeat the search for a character.
    Enemy* enemy = AddEnemy(object);
    object->SetActive(true);
    Damage(enemy, 3.0f);
    Damage(enemy, 20.0f);
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_EQ(action->work, 0);
}

// A trigger zone with the action, and a body moved into it for three physics steps and out.
class CommenEventsTriggerTest : public CommenEventsTest {
protected:
    // Moves one visitor through a fresh zone and returns what the action wrote. The flags decide
    // which moments are ticked, and player decides whether the visitor carries a Player component.
    Lines Pass(const std::function<void(CountedAction&)>& flags, bool player) {
        CountedAction* zone = Make([&](CountedAction& a) {
            flags(a);
            auto* box = a.gameObject()->AddComponent<engine::BoxCollider2D>();
            // At the origin the box spans -1 to 1 on both axes. A circle of radius 0.25 is fully
            // inside at x = 0 and far outside at x = -10 and x = 10.
            box->size = {2.0f, 2.0f};
            box->isTrigger(true);
        });
        Activate(zone);
        engine::GameObject* visitor = engine::GameObject::Create(player ? "Player" : "Crate");
        visitor->transform()->position({-10.0f, 0.0f, 0.0f});
        // No gravity, so the body stays where the test puts it between ticks.
        visitor->AddComponent<engine::Rigidbody2D>()->gravityScale = 0.0f;
        visitor->AddComponent<engine::CircleCollider2D>()->radius = 0.25f;
        if (player) visitor->AddComponent<Player>();

        // One step outside first, so that the move to the centre counts as a new contact.
        context.Tick();
        visitor->transform()->position({0.0f, 0.0f, 0.0f});
        context.Tick(3);
        visitor->transform()->position({10.0f, 0.0f, 0.0f});
        context.Tick(2);
        // The zone goes before the visitor, so removing the visitor can no longer reach the
        // action.
        engine::Object::DestroyImmediate(zone->gameObject());
        engine::Object::DestroyImmediate(visitor);
        // Hands over the notes and leaves the list empty, which lets a test call Pass several
        // times in a row.
        return std::exchange(lines, {});
    }
};

TEST_F(CommenEventsTriggerTest, ContactsRunTheGeneralVariantsForAnyColliderAndThePlayerVariantsForAnIHurtable) {
    auto general = [](CountedAction& a) { a._onTrigger2DEnter = a._onTrigger2DExit = true; };
    auto playerOnly = [](CountedAction& a) { a._OnPlayerTrigger2DEnter = a._OnPlayerTrigger2dExit = true; };
    // With both sets ticked, each moment runs the general callback and its work before the player
    // callback and its work.
    auto both = [&](CountedAction& a) {
        general(a);
        playerOnly(a);
    };
    EXPECT_THAT(Pass(general, false), ElementsAre("enter", "work", "exit", "work"));
    EXPECT_THAT(Pass(general, true), ElementsAre("enter", "work", "exit", "work"));
    // The crate does touch the zone, as the first check shows, but it has no Player component, so
    // the player flags stay silent.
    EXPECT_THAT(Pass(playerOnly, false), IsEmpty());
    EXPECT_THAT(Pass(playerOnly, true), ElementsAre("player enter", "work", "player exit", "work"));
    EXPECT_THAT(Pass(both, true),
                ElementsAre("enter", "work", "player enter", "work", "exit", "work", "player exit", "work"))
        << "one contact with the player runs the work twice";
}

// Of the three steps inside, the first is the entry and the other two are stays, hence two pairs.
// The visitor is a player, and still no separate player entry appears.
TEST_F(CommenEventsTriggerTest, AContinuingContactRunsEachStepAndHasNoPlayerVariant) {
    EXPECT_THAT(Pass([](CountedAction& a) { a._onTrigger2DStay = true; }, true),
                ElementsAre("stay", "work", "stay", "work"));
}

TEST_F(CommenEventsTest, WarnsOfFlagsThatNothingOnTheObjectCanServe) {
    struct Case {
        const char* what;
        std::function<void(CountedAction&)> setUp;
        std::vector<std::string> expected;
    };
    // Whole messages are compared, so a change of wording in the component has to be repeated
    // here.
    const std::string noCharacter = "_OnDamage or _onDie is set but the object has no BaseCharacter: nothing is hooked";
    const std::string noCollider = "a 2D trigger flag is set but the object has no 2D collider: no contact reaches it";
    const Case cases[] = {
        {"no flags", [](CountedAction&) {}, {}},
        {"damage without a character", [](CountedAction& a) { a._OnDamage = true; }, {noCharacter}},
        {"death with a character",
         [](CountedAction& a) {
             a._onDie = true;
             a.gameObject()->AddComponent<Enemy>();
         },
         {}},
        {"player exit without a collider", [](CountedAction& a) { a._OnPlayerTrigger2dExit = true; }, {noCollider}},
        {"stay with a collider",
         [](CountedAction& a) {
             a._onTrigger2DStay = true;
             a.gameObject()->AddComponent<engine::BoxCollider2D>();
         },
         {}},
        {"both slips", [](CountedAction& a) { a._onDie = a._onTrigger2DEnter = true; }, {noCharacter, noCollider}},
    };
    // The actions are never activated: the warnings come from the flags and the components present
    // on the object. When both mistakes are made, the character message comes before the collider
    // message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedAction* action = Make(c.setUp);
        std::vector<std::string> warnings;
        action->CollectWarnings(warnings);
        EXPECT_EQ(warnings, c.expected);
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
