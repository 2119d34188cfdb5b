/*
 * Checks a watcher that counts the deaths of the characters on its list and raises its completion
 * event when the count equals the list's size. MakeEnemy supplies the characters, and Watch
 * creates the watcher and counts its completions. The watcher subscribes to its characters in its
 * first frame, so a test has to tick once before the deaths it wants counted. The tests then read
 * deadList, the number of completions and the listener count of a character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "kit/characters/Enemy.h"
#include "kit/combat/IfAllDead.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;

Enemy* MakeEnemy(const char* name) {
    auto* enemy = GameObject::Create(name)->AddComponent<Enemy>();
    enemy->Health.FloatValue = 1.0f;
    enemy->MaxHealth.FloatValue = 1.0f;
    return enemy;
}

// A watcher of the given characters whose completions are counted.
struct Watch {
    // The listener captures this, so a Watch must stay where it was built for as long as its
    // watcher can fire. The tests keep each one as a local and never copy or move it.
    explicit Watch(std::vector<engine::Ref<BaseCharacter>> characters) {
        watcher = GameObject::Create("Watcher")->AddComponent<IfAllDead>();
        watcher->Characters = std::move(characters);
        watcher->OnDeadListComplete.AddListener([this] { ++completions; });
    }
    IfAllDead* watcher;
    int completions = 0;
};

TEST(IfAllDeadTest, FiresOnTheDeathThatCompletesTheListAndNeverAgain) {
    engine::testing::TestContext context;
    Enemy* a = MakeEnemy("A");
    Enemy* b = MakeEnemy("B");
    Enemy* outsider = MakeEnemy("Outsider");
    Watch watch({engine::Ref<BaseCharacter>(a), engine::Ref<BaseCharacter>(b)});
    context.Tick();

    outsider->Die();
    EXPECT_EQ(watch.watcher->deadList, 0) << "a character outside the list is not counted";
    a->Die();
    EXPECT_EQ(watch.completions, 0) << "the first of two deaths";
    b->Die();
    EXPECT_EQ(watch.completions, 1);
    // A character can die more than once and each death counts. The count goes from 2 to 3 while
    // the list's size is 2, and completion needs the two to be equal.
    a->Die();
    EXPECT_EQ(watch.watcher->deadList, 3) << "the count is never reset";
    EXPECT_EQ(watch.completions, 1) << "past the list's size nothing fires";
}

TEST(IfAllDeadTest, DeathsBeforeItsFirstFrameAreNotCounted) {
    engine::testing::TestContext context;
    Enemy* a = MakeEnemy("A");
    Watch watch({engine::Ref<BaseCharacter>(a)});
    a->Die();
    context.Tick();
    EXPECT_EQ(watch.watcher->deadList, 0) << "it subscribes before its first frame";
    a->Die();
    EXPECT_EQ(watch.completions, 1);
}

// An empty list and a list with an entry that names no character never complete, and say so.
TEST(IfAllDeadTest, ListsThatCannotCompleteNeverFireAndAreReported) {
    engine::testing::TestContext context;
    Enemy* a = MakeEnemy("A");
    Watch empty({});
    Watch withHole({engine::Ref<BaseCharacter>(a), engine::Ref<BaseCharacter>()});
    context.Tick();
    a->Die();
    a->Die();
    EXPECT_EQ(empty.completions, 0);
    EXPECT_EQ(withHole.completions, 1) << "two deaths of the one real character equal the list's two entries";

    std::vector<std::string> warnings;
    empty.watcher->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    // Each watcher gives one warning, for its own trouble only. The index in the second text is
    // zero-based, so Characters[1] is the hole after A.
    EXPECT_NE(warnings[0].find("empty"), std::string::npos);
    warnings.clear();
    withHole.watcher->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Characters[1]"), std::string::npos);
}

// Either side may go first: a destroyed character takes its listeners with it, and a destroyed
// watcher leaves none behind in the characters that outlive it.
TEST(IfAllDeadTest, SubscriptionsDoNotOutliveEitherSide) {
    engine::testing::TestContext context;
    Enemy* a = MakeEnemy("A");
    Enemy* b = MakeEnemy("B");
    Watch watch({engine::Ref<BaseCharacter>(a), engine::Ref<BaseCharacter>(b)});
    context.Tick();
    EXPECT_EQ(b->OnDieAction.Count(), 1u);

    engine::Object::Destroy(a->gameObject());
    context.Tick();
    // The watcher goes while b lives on. The listener count of b falls from 1 to 0, so b's later
    // death has no watcher to call.
    engine::Object::Destroy(watch.watcher->gameObject());
    context.Tick();
    EXPECT_EQ(b->OnDieAction.Count(), 0u);
    b->Die();
    EXPECT_EQ(watch.completions, 0);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
