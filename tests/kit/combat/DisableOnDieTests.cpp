/*
 * Checks that DisableOnDie deactivates its character on death, either within the death call or
 * after a delay run by a WaitTimer object. OnEnemy prepares an enemy that is already hooked, and
 * the tests then kill it with Hurt and watch its active flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedbackTest.h"
#include "kit/combat/DisableOnDie.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;

class DisableOnDieTest : public FeedbackTest {
protected:
    // The delay is set while the enemy is still inactive, so it is in place before activation and
    // the first frame.
    DisableOnDie* OnEnemy(float delay) {
        Enemy* enemy = InactiveEnemy();
        auto* disable = enemy->gameObject()->AddComponent<DisableOnDie>();
        disable->_Delay.FloatValue = delay;
        enemy->gameObject()->SetActive(true);
        context.Tick();  // hooked before the first frame
        return disable;
    }
};

// The death event is raised after the death callbacks, within the same Die call.
TEST_F(DisableOnDieTest, WithNoDelayTheCharacterIsInactiveWithinItsDeathCall) {
    DisableOnDie* disable = OnEnemy(0.0f);
    auto* enemy = disable->GetComponent<Enemy>();
    // Starts as true so that the test also fails if the event is never raised.
    bool activeAtEvent = true;
    enemy->OnDieEvent.AddListener([&] { activeAtEvent = enemy->gameObject()->activeSelf(); });
    Hurt(enemy, 10.0f);
    EXPECT_FALSE(activeAtEvent);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
}

// Reused from a pool several times, the character is hooked once: one timer per death.
TEST_F(DisableOnDieTest, WithADelayItGoesAfterThatTimeAndEachReuseDiesAgain) {
    DisableOnDie* disable = OnEnemy(0.09f);
    auto* enemy = disable->GetComponent<Enemy>();
    for (int life = 0; life < 3; ++life) {
        enemy->gameObject()->SetActive(true);
        Hurt(enemy, 10.0f);
        // A second hook left by reactivation would start a second timer here.
        EXPECT_EQ(CountRoots("WaitTimer"), 1) << "life " << life;
        // At 0.02 s a frame the fifth step passes 0.09 s and is clamped; the time-out comes on the
        // sixth frame.
        context.Tick(5);
        EXPECT_TRUE(enemy->gameObject()->activeSelf());
        context.Tick();
        EXPECT_FALSE(enemy->gameObject()->activeSelf());
        // The finished timer must be gone before the next life counts its own.
        context.Tick();
    }
    EXPECT_EQ(enemy->OnDieAction.Count(), 1u);
}

TEST_F(DisableOnDieTest, WithoutACharacterNothingIsHookedAndTheCheckSaysSo) {
    auto* disable = GameObject::Create("Prop")->AddComponent<DisableOnDie>();
    context.Tick(2);
    std::vector<std::string> warnings;
    disable->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"the object has no BaseCharacter: nothing deactivates it on death"});
    EXPECT_TRUE(disable->gameObject()->activeSelf());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
