#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/characters/Enemy.h"
#include "kit/combat/EnemyCombo.h"
#include "kit/combat/EnemyComboManager.h"
#include "kit/variables/FloatVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;

constexpr float kFrameTime = 0.1f;  // s: the one-second wait is ten frames

// A manager over `groups` children, each a group of `perGroup` enemies below it.
class EnemyComboTest : public ::testing::Test {
protected:
    void Build(int groups, int perGroup, float startIndex = 0.0f) {
        root = GameObject::Create("Waves");
        root->SetActive(false);
        manager = root->AddComponent<EnemyComboManager>();
        manager->Index.FloatValue = startIndex;
        manager->ComboComplete.AddListener([this] { ++completions; });
        for (int g = 0; g < groups; ++g) {
            GameObject* group = GameObject::Create("Group " + std::to_string(g));
            group->transform()->SetParent(root->transform());
            auto* combo = group->AddComponent<EnemyCombo>();
            std::vector<Enemy*> members;
            for (int e = 0; e < perGroup; ++e) {
                auto* enemy = GameObject::Create("Enemy")->AddComponent<Enemy>();
                enemy->transform()->SetParent(group->transform());
                enemy->MaxHealth.FloatValue = 1.0f;
                combo->Characters.emplace_back(enemy);
                members.push_back(enemy);
            }
            combos.push_back(combo);
            enemies.push_back(members);
        }
        root->SetActive(true);
    }
    // Which groups are active, as a string of 0 and 1 in child order.
    std::string Shown() const {
        std::string shown;
        for (const EnemyCombo* combo : combos) shown += combo->gameObject()->activeSelf() ? '1' : '0';
        return shown;
    }
    void Clear(int group) {
        for (Enemy* enemy : enemies[group]) enemy->Die();
    }

    engine::testing::TestContext context{kFrameTime};
    GameObject* root = nullptr;
    EnemyComboManager* manager = nullptr;
    std::vector<EnemyCombo*> combos;
    std::vector<std::vector<Enemy*>> enemies;
    int completions = 0;
};

TEST_F(EnemyComboTest, AClearedGroupGivesWayToTheNextOneSecondLaterAndTheLastCompletesAtOnce) {
    Build(3, 2);
    EXPECT_EQ(Shown(), "100") << "shown at activation";
    context.Tick();
    enemies[0][0]->Die();
    context.Tick(20);
    EXPECT_EQ(Shown(), "100") << "half a group is not a clear";
    enemies[0][1]->Die();
    context.Tick(8);
    EXPECT_EQ(Shown(), "100") << "still waiting";
    context.Tick(4);
    EXPECT_EQ(Shown(), "010");
    EXPECT_FLOAT_EQ(manager->Index.Value(), 1.0f);

    Clear(1);
    context.Tick(12);
    EXPECT_EQ(Shown(), "001");
    EXPECT_EQ(completions, 0);
    Clear(2);
    EXPECT_EQ(completions, 1) << "the last group completes with no wait";
    EXPECT_EQ(Shown(), "001") << "and stays shown";
    context.Tick(20);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(manager->Index.Value(), 2.0f);
}

TEST_F(EnemyComboTest, StartingAtTheLastGroupShowsOnlyIt) {
    Build(3, 1, 2.0f);
    EXPECT_EQ(Shown(), "001");
    context.Tick();
    Clear(2);
    EXPECT_EQ(completions, 1);
}

// Index held in a shared variable: a HUD reading it sees the group number, and the manager reads
// the variable's changes.
TEST_F(EnemyComboTest, AnIndexInASharedVariableAdvancesTheVariable) {
    auto* shared = engine::DataAsset::CreateInstance<FloatVariable>();
    Build(2, 1);
    root->SetActive(false);
    manager->Index.Mode = 1;
    manager->Index.FloatObject = shared;
    root->SetActive(true);
    context.Tick();
    Clear(0);
    context.Tick(12);
    EXPECT_FLOAT_EQ(shared->Value, 1.0f);
    EXPECT_EQ(Shown(), "01");
}

// A group whose characters die before it is first shown has not subscribed yet: those deaths are
// not counted, and the manager does not skip ahead.
TEST_F(EnemyComboTest, GroupsCountOnlyDeathsFromTheirFirstShowingOn) {
    Build(2, 1);
    context.Tick();
    Clear(1);
    context.Tick(12);
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(combos[1]->deadList, 0);
}

TEST_F(EnemyComboTest, AManagerDestroyedDuringTheWaitIsNotCalled) {
    Build(2, 1);
    context.Tick();
    Clear(0);
    engine::Object::Destroy(root);
    context.Tick(12);
    EXPECT_EQ(completions, 0);
}

// Settings that cannot work show as warnings, and at run time do nothing.
TEST_F(EnemyComboTest, BrokenSettingsAreReportedAndHarmless) {
    auto* orphan = GameObject::Create("Orphan")->AddComponent<EnemyCombo>();
    auto* victim = GameObject::Create("Victim")->AddComponent<Enemy>();
    orphan->Characters.emplace_back(victim);
    auto* unset = GameObject::Create("Unset")->AddComponent<EnemyComboManager>();
    unset->Index.Mode = 1;  // a variable, not set
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(unset->transform());
    context.Tick();

    std::vector<std::string> warnings;
    orphan->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("EnemyComboManager"), std::string::npos);
    victim->Die();  // the cleared group has no manager to tell

    warnings.clear();
    unset->CollectWarnings(warnings);
    EXPECT_FALSE(warnings.empty());
    unset->ActiveCurrentCombo();
    unset->ActiveNextEnemyCombo();
    context.Tick(12);
    EXPECT_TRUE(child->activeSelf()) << "an unreadable Index shows and hides nothing";

    warnings.clear();
    GameObject::Create("Lonely")->AddComponent<EnemyComboManager>()->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no children"), std::string::npos);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
