/*
 * Checks the rules that spawn calls share: how many passes a count allows, which templates a
 * reference can yield, and which warnings the settings earn before anything runs. A count is asked
 * again before each pass, with pass numbers rising from zero. The template tests take one
 * reference through its modes (constant, shared variable, local variable) and compare what it
 * reads as with what the warning says, so that the two agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "kit/combat/SpawnSettings.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/GameObjectVariableLocal.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;

class SpawnSettingsTest : public PoolTest {
protected:
    // How many passes a spawn call runs for a count that reads `count` every time.
    int32_t PassesFor(float count) {
        // The tally is also the pass number asked about. For 2.5, passes 0, 1 and 2 are allowed
        // and 3 is refused, so the result is 3.
        int32_t passes = 0;
        while (SpawnSettings::CountAllows(count, passes, *manager)) ++passes;
        return passes;
    }
};

TEST_F(SpawnSettingsTest, ACountRunsWhileItIsAboveThePassUpToTheCap) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // NaN and both infinities give no pass at all, whereas a finite count above the cap is cut
    // down to it, even 3e9, which does not fit in an int32_t.
    const struct {
        float count;
        int32_t passes;
    } cases[] = {
        {0.0f, 0},
        {-3.0f, 0},
        {1.0f, 1},
        {2.5f, 3},
        {3.0f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {kInfinity, 0},
        {-kInfinity, 0},
        {10000.0f, SpawnSettings::kMaxCountPerCall},
        {3.0e9f, SpawnSettings::kMaxCountPerCall},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a warning logged for an earlier count is not counted again.
        context.log().Clear();
        EXPECT_EQ(PassesFor(c.count), c.passes) << c.count;
        // One warning for the whole run of passes, not one per pass; a count equal to the cap
        // earns none.
        const bool capped = std::isfinite(c.count) && c.count > static_cast<float>(SpawnSettings::kMaxCountPerCall);
        EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), capped ? 1u : 0u) << c.count;
    }
}

TEST_F(SpawnSettingsTest, CountsKnownBeforeRunningAreChecked) {
    auto warningsFor = [](const FloatReference& count) {
        std::vector<std::string> warnings;
        SpawnSettings::WarnCount(count, "_Count", warnings);
        return warnings;
    };
    FloatReference count;
    count.FloatValue = 3.0f;
    EXPECT_TRUE(warningsFor(count).empty());
    count.FloatValue = 20000.0f;
    EXPECT_EQ(warningsFor(count), std::vector<std::string>{"_Count is 20000: one call spawns at most 10000 objects"});
    count.FloatValue = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(warningsFor(count), std::vector<std::string>{"_Count is not a finite number: nothing is spawned"});

    // FloatValue is still NaN, but in this mode it is not what gets read, so the missing variable
    // is the sole complaint.
    count.Mode = 1;
    EXPECT_EQ(warningsFor(count), std::vector<std::string>{"_Count names no variable: reading it stops the game"});
    auto* shared = engine::DataAsset::CreateInstance<FloatVariable>();
    shared->Value = 1e6f;
    count.FloatObject = shared;
    EXPECT_EQ(warningsFor(count).size(), 1u) << "a shared variable's stored value";
    // The stored value is still 1e6, above the cap, yet it no longer says what a read would give,
    // so the warning goes.
    count.Advanced = true;
    EXPECT_TRUE(warningsFor(count).empty()) << "a computed count is only known when read";
}

// A template read through a missing source gives none instead of stopping; the same sources are
// what the checks name.
TEST_F(SpawnSettingsTest, ATemplateWithAMissingSourceReadsAsNoneAndIsNamed) {
    GameObject* bullet = Template("Bullet");
    auto* local = GameObject::Create("Holder")->AddComponent<GameObjectVariableLocal>();
    local->_Object.Constance = bullet;

    GameObjectReference reference;
    auto warningsFor = [&reference] {
        std::vector<std::string> warnings;
        SpawnSettings::WarnTemplate(reference, "_Object", warnings);
        return warnings;
    };
    EXPECT_FALSE(SpawnSettings::TemplateOf(reference));
    EXPECT_EQ(warningsFor(), std::vector<std::string>{"_Object has no object: nothing is spawned"});
    reference.Mode = 1;
    EXPECT_FALSE(SpawnSettings::TemplateOf(reference));
    EXPECT_EQ(warningsFor(), std::vector<std::string>{"_Object names no variable: nothing is spawned"});
    reference.Mode = 2;
    EXPECT_FALSE(SpawnSettings::TemplateOf(reference));
    EXPECT_EQ(warningsFor(), std::vector<std::string>{"_Object names no local variable: nothing is spawned"});

    // Two steps lead to the template: the reference names the local variable, whose own constant
    // is the bullet.
    reference.LocalVariable = local;
    EXPECT_EQ(SpawnSettings::TemplateOf(reference).Get(), bullet);
    EXPECT_TRUE(warningsFor().empty());
    // The variable now refers to itself. Reading has to notice the circle and give none instead of
    // following it without end.
    local->_Object.Mode = 2;
    local->_Object.LocalVariable = local;
    EXPECT_FALSE(SpawnSettings::TemplateOf(reference)) << "a local variable that names itself leads nowhere";
}

TEST_F(SpawnSettingsTest, EveryCandidateOfAVariableIsATemplate) {
    GameObject* a = Template("A");
    GameObject* b = Template("B");
    GameObject* c = Template("C");
    auto* variable = engine::DataAsset::CreateInstance<GameObjectVariable>();
    variable->Value = a;
    variable->LocalList.resize(1);
    variable->LocalList[0].Constance = b;
    variable->PriorityList.resize(1);
    variable->PriorityList[0].Object.Constance = c;
    GameObjectReference reference;
    reference.Mode = 1;
    reference.Variable = variable;
    std::vector<GameObject*> templates;
    SpawnSettings::CollectTemplates(reference, templates);
    // All three candidates are collected, not just the one that a read would pick. The comparison
    // is ordered: Value, then LocalList, then PriorityList.
    EXPECT_EQ(templates, (std::vector<GameObject*>{a, b, c}));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
