/*
 * Sends physics bodies through a healing station and checks who is healed, how often, and which
 * settings draw warnings. The fixture builds one trigger box with a Medic at the origin that heals
 * 3 and logs OnEnter into the shared lines. Each flight test launches bodies along x, ticks until
 * they are past the station, then reads health and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "CharactersTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "kit/characters/Medic.h"
#include "kit/characters/Player.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;

class MedicTest : public CharactersTest {
protected:
    MedicTest() {
        engine::GameObject* station = engine::GameObject::Create("Medic");
        trigger = station->AddComponent<engine::BoxCollider3D>();
        trigger->isTrigger = true;
        medic = station->AddComponent<Medic>();
        medic->_HealValue.FloatValue = 3;
        medic->OnEnter.AddListener([this] { lines.push_back("OnEnter"); });
    }

    // A body moving along x through the station, which stands at the origin.
    static engine::Rigidbody3D* Launch(engine::GameObject* object, float startX) {
        object->transform()->position(Vector3(startX, 0, 0));
        auto* body = object->AddComponent<engine::Rigidbody3D>();
        // Without gravity the body stays on the x axis and cannot drop below the station before
        // reaching it.
        body->useGravity = false;
        body->velocity(Vector3(10, 0, 0));
        return body;
    }
    static void AddBall(engine::GameObject* object) {
        object->AddComponent<engine::SphereCollider3D>()->radius = 0.25f;
    }

    engine::BoxCollider3D* trigger = nullptr;
    Medic* medic = nullptr;
};

TEST_F(MedicTest, HealsAHealableThingThatEntersAndRaisesOnEnter) {
    Player* player = MakeCharacter<Player>(10, "Player");
    Activate(player);
    // Starts low enough that the maximum of 10 hides nothing: one heal gives 5 + 3 = 8, while a
    // second would be seen as 10.
    player->Health.Value(5);
    AddBall(player->gameObject());
    Launch(player->gameObject(), -3);
    context.Tick(60);  // through the station and well past it
    ASSERT_GT(player->transform()->position().x, 2.0f);
    EXPECT_EQ(player->Health.Value(), 8.0f) << "healed once, on entering";
    EXPECT_EQ(Take(), Lines{"OnEnter"});
}

TEST_F(MedicTest, IgnoresWhatCannotBeHealed) {
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    AddBall(rock);
    Launch(rock, -3);
    // The healable thing must be on the collider's own object: a rider above its wheel is not.
    Player* rider = MakeCharacter<Player>(10, "Rider");
    Activate(rider);
    rider->Health.Value(5);
    engine::GameObject* wheel = engine::GameObject::Create("Wheel");
    // The wheel carries the only collider and the rider the Rigidbody3D, so what enters the
    // trigger is a child without any Player on it.
    wheel->transform()->SetParent(rider->transform(), false);
    AddBall(wheel);
    // Starts 3 units behind the rock at the same speed, so the two cross the station one after the
    // other without touching.
    Launch(rider->gameObject(), -6);
    context.Tick(80);
    // Both bodies must really have passed the station; otherwise the unchanged health and empty
    // log below would prove nothing.
    ASSERT_GT(wheel->transform()->position().x, 2.0f);
    ASSERT_GT(rock->transform()->position().x, 2.0f);
    EXPECT_EQ(rider->Health.Value(), 5.0f);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(MedicTest, WarnsWithoutATriggerColliderOrAHealValue) {
    EXPECT_EQ(Warnings(*medic), Lines{});
    trigger->isTrigger = false;
    medic->_HealValue.Mode = 1;
    // The parentheses keep the comma between the two strings from splitting the macro's arguments.
    EXPECT_EQ(Warnings(*medic), (Lines{"_HealValue reads a FloatVariable that is not set",
                                       "needs a trigger Collider3D on the same object: nothing enters it"}));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
