/*
 * Drives a player with 10 health through its hurt and heal interfaces and checks health, raised
 * events, floating heal texts and the cool-down between hits. Tests build the player with the
 * cool-down on or off, act on it, then compare its health and the recorded lines. Time moves only
 * through ticks of a quarter second, so the cool-down and the texts' lifetime are counted in whole
 * frames.
 */
#include <gtest/gtest.h>

#include "CharactersTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "kit/characters/IDamageble.h"
#include "kit/characters/IHealable.h"
#include "kit/characters/IHurtable.h"
#include "kit/characters/Player.h"

namespace QuorvelGameKit::testing {
namespace {

// What one landed hit records, in this order; the player is still alive at both points.
const Lines kDamaged{"DamageAction alive", "DamageEvent alive"};

// Looks the interface up on the object, as a damage source would, instead of calling Player
// directly. The result is not checked, so the object must carry a matching component.
void Hurt(Player* player, float value) { player->gameObject()->GetComponent<IHurtable>()->Hurt(value); }
void Heal(Player* player, float value) { player->gameObject()->GetComponent<IHealable>()->Heal(value); }

class PlayerTest : public CharactersTest {
protected:
    // Frames of a quarter second: the 2 s window is eight of them, and its time-out the ninth.
    PlayerTest() { context.frameTime = 0.25f; }

    Player* MakePlayer(bool iFrames) {
        Player* player = MakeCharacter<Player>(10, "Player");
        // Set before activation, so the player is already configured when it starts.
        player->_IFrameCoolDown.Constance = iFrames;
        Activate(player);
        Watch(player);
        return player;
    }
};

// Player-side sources find the player; enemy-side ones do not.
TEST_F(PlayerTest, HealingThroughTheContractClampsAtTheMaximum) {
    Player* player = MakePlayer(false);
    EXPECT_EQ(player->gameObject()->GetComponent<IDamageble>(), nullptr);
    Hurt(player, 6);
    // 10 - 6 + 2.5 = 6.5, below the maximum; the heal of 100 that follows is the one that gets
    // clamped.
    Heal(player, 2.5f);
    EXPECT_EQ(player->Health.Value(), 6.5f);
    Heal(player, 100);
    EXPECT_EQ(player->Health.Value(), 10.0f);
    EXPECT_EQ(Take(), kDamaged) << "a heal raises nothing";
}

TEST_F(PlayerTest, ADeadPlayerIsNotHealedAndShowsNoText) {
    MakeScreen();
    Player* player = MakePlayer(false);
    Hurt(player, 10);
    // Drops what the fatal hit recorded, so the later check sees only what the heal raises.
    Take();
    Heal(player, 5);
    EXPECT_EQ(player->Health.Value(), 0.0f);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(Take(), Lines{});
    EXPECT_TRUE(Pops().empty());
}

// The number is what was asked for, even where the maximum cut the gain.
TEST_F(PlayerTest, AHealShowsTheRequestedAmountRisingInGreen) {
    engine::Camera* camera = MakeScreen();
    Player* player = MakePlayer(false);
    player->transform()->position(engine::Vector3(3, 0, 0));
    Hurt(player, 1);
    EXPECT_TRUE(Pops().empty()) << "the damage step shows no number";
    // Health is 9, so this heal gains only 1 and the next one nothing, yet the texts must still
    // read +2.5 and +5.
    Heal(player, 2.5f);
    Heal(player, 5);
    EXPECT_EQ(player->Health.Value(), 10.0f);
    const std::vector<engine::Text*> pops = Pops();
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_EQ(pops[1]->text, "+5 HP");
    // A Ref turns false once its object is destroyed, which the last check relies on; a raw
    // pointer would dangle there.
    const engine::Ref<engine::Text> pop = pops[0];
    EXPECT_EQ(pop->text, "+2.5 HP");
    EXPECT_EQ(pop->fontSize, 20);
    EXPECT_EQ(pop->color.r, 0.0f);
    EXPECT_EQ(pop->color.g, 1.0f);
    EXPECT_EQ(pop->color.b, 0.0f);
    EXPECT_NE(pop->GetComponent<engine::Shadow>(), nullptr);

    context.Tick();  // drifts a quarter unit from 1.5 units above the player
    EXPECT_TRUE(pop->transform()->position() == camera->WorldToScreenPoint(engine::Vector3(3, 1.75f, 0)))
        << pop->transform()->position().y;
    // Three frames make 0.75 s in all, well beyond the text's lifetime.
    context.Tick(2);  // its 0.3 s are up
    EXPECT_FALSE(pop);
}

TEST_F(PlayerTest, WithoutTheCoolDownEveryHurtApplies) {
    Player* player = MakePlayer(false);
    for (int i = 0; i < 3; ++i) Hurt(player, 1);
    EXPECT_EQ(player->Health.Value(), 7.0f);
    EXPECT_TRUE(player->_canHurt);
    // With the cool-down off, no timer object may be left in the scene.
    EXPECT_EQ(engine::GameObject::Find("WaitTimer"), nullptr);
}

TEST_F(PlayerTest, AHurtInsideTheTwoSecondWindowIsIgnoredEntirely) {
    Player* player = MakePlayer(true);
    // Knock-back is switched on so that an ignored hit which still pushed the player would show up
    // as a changed position.
    player->_KnockBack.Constance = true;
    Hurt(player, 1);
    EXPECT_FALSE(player->_canHurt);
    context.Tick(7);  // 1.75 s
    // Taken after the first hit has had seven frames to play out, so only the ignored hits could
    // move the player from here.
    const engine::Vector3 where = player->transform()->position();
    Take();
    Hurt(player, 1);
    EXPECT_EQ(player->Health.Value(), 9.0f);
    EXPECT_EQ(Take(), Lines{});
    context.Tick(1);  // 2 s: the window's timer is full, its time-out comes next frame
    Hurt(player, 1);
    EXPECT_EQ(player->Health.Value(), 9.0f);
    EXPECT_TRUE(player->transform()->position() == where) << "no knock-back either";

    // The ninth frame since the hit: the window closes and the next hit lands, 9 - 1 = 8.
    context.Tick(1);
    EXPECT_TRUE(player->_canHurt);
    Hurt(player, 1);
    EXPECT_EQ(player->Health.Value(), 8.0f);
    EXPECT_EQ(Take(), kDamaged);
    Hurt(player, 1);
    EXPECT_EQ(player->Health.Value(), 8.0f) << "the landed hit opened a new window";
}

// The window runs on its own timer object, and activation does not reset it.
TEST_F(PlayerTest, TheWindowEndsOnTimeWhileThePlayerIsInactive) {
    Player* player = MakePlayer(true);
    Hurt(player, 1);
    player->gameObject()->SetActive(false);
    // Two frames here and seven below make the nine the window needs. Had reactivation restarted
    // it, seven would be too few and the last check would fail.
    context.Tick(2);
    player->gameObject()->SetActive(true);
    EXPECT_FALSE(player->_canHurt);
    player->gameObject()->SetActive(false);
    context.Tick(7);
    EXPECT_TRUE(player->_canHurt);
}

TEST_F(PlayerTest, WarnsWithoutItsCoolDownFlag) {
    Player* player = MakeCharacter<Player>(10);
    EXPECT_EQ(Warnings(*player), Lines{});
    // Makes the flag read from a variable, and none has been assigned.
    player->_IFrameCoolDown.IsConstant = false;
    EXPECT_EQ(Warnings(*player), Lines{"_IFrameCoolDown reads a BoolVariable that is not set"});
}

}  // namespace
}  // namespace QuorvelGameKit::testing
